// One 141-byte station block through the dispatch, all five group decoders
// (every reading and derived value as numbers, the windows told) and the
// per-block processing.
#include "core/ConfigLoad.h"
#include "app/Program.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Services.h"
#include "platform/TimeZone.h"
#include "station/Decoders.h"
#include "station/Dispatch.h"
#include "station/WireFormat.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A block with good checksums: nibble n of a group (1-based, high nibble
// first) set from a text of hexadecimal digits at the given positions.
class BlockBytes {
public:
    BlockBytes() : raw_(141, '\0')
    {
        raw_[0] = char(0x8F);
        raw_[35] = char(0x9F);
        raw_[69] = char(0xAF);
        raw_[100] = char(0xBF);
        raw_[114] = char(0xCF);
    }
    BlockBytes& set(int offset, std::initializer_list<int> positions, const char* hex)
    {
        const char* c = hex;
        for (int n : positions) {
            const int v = *c <= '9' ? *c - '0' : *c - 'A' + 10;
            ++c;
            const int k = offset + (n - 1) / 2;
            quint8 b = quint8(raw_[k]);
            b = n % 2 ? quint8((b & 0x0F) | (v << 4)) : quint8((b & 0xF0) | v);
            raw_[k] = char(b);
        }
        return *this;
    }
    QByteArray bytes() const
    {
        QByteArray out = raw_;
        for (auto [o, n] : {std::pair{0, 35}, std::pair{35, 34}, std::pair{69, 31}, std::pair{100, 14},
                            std::pair{114, 27}}) {
            unsigned s = 0;
            for (int i = o; i < o + n - 1; ++i)
                s += quint8(out[i]);
            out[o + n - 1] = char(s & 0xFF);
        }
        return out;
    }

private:
    QByteArray raw_;
};

// 14 December 12:00:ss, outdoor temperature, humidity, indoor values,
// pressure, trend, forecast, rain and wind.
QByteArray block(const char* seconds, const char* outTemp, const char* hum, const char* gust)
{
    BlockBytes b;
    b.set(0, {7, 8, 5, 6, 3, 4}, (std::string("1200") + seconds).c_str());
    b.set(0, {9, 10, 12}, "14C");
    b.set(0, {41, 42, 17, 18}, (std::string(hum) + "40").c_str());
    b.set(0, {43, 44, 47, 48, 45, 46, 49, 50, 52}, "851432121C");
    b.set(0, {54, 51, 58, 55, 56, 53, 60, 57, 59}, "30051011C");
    b.set(35, {36, 33, 34, 6, 3, 4}, (std::string(outTemp) + "203").c_str());
    b.set(35, {37, 38, 35, 41, 42, 39, 40, 43, 44, 46}, "2531432122C");
    b.set(35, {47, 48, 45, 51, 52, 49, 50, 53, 54, 56}, "0310645113");
    b.set(69, {12, 9, 10, 7, 13, 14}, "101328");
    b.set(100, {6, 3, 4, 13, 14, 11, 12, 17, 18, 15, 16, 19, 20, 22}, "01212340830073");
    b.set(114, {6, 3, 4, 7, 8, 5}, (std::string(gust) + "270").c_str());
    b.set(114, {12, 9, 10, 13, 14, 11}, "034265");
    b.set(114, {18, 15, 16, 19, 20, 17, 23, 24, 21, 22, 25, 26, 28}, "1232701405073");
    b.set(114, {33, 34}, "21");
    return b.bytes();
}

// The computer's clock at the blocks' time, so the station clock agrees with it.
class BlockTimeClock final : public platform::Clock {
public:
    QDateTime now() const override { return time_; }
    quint32 tickCount() const override { return real_.tickCount(); }
    void sleep(int ms) override { real_.sleep(ms); }

private:
    const QDateTime time_{QDate(2026, 12, 14), QTime(12, 0, 30)};
    platform::SystemClock real_;
};

// A program past start-up with two blocks to alternate between.
struct Fixture {
    QTemporaryDir home;
    BlockTimeClock clock;
    std::unique_ptr<platform::ServicesOverride> services;
    std::unique_ptr<Program> program;
    QByteArray blocks[2];

    // atBlockTime: the computer's clock set to the blocks' time (else the
    // real clock, as the decoders use it).
    explicit Fixture(bool atBlockTime)
    {
        qputenv("OSTREL_HOME", home.path().toLocal8Bit());
        if (atBlockTime) {
            platform::Services s = platform::services();
            s.clock = &clock;
            services = std::make_unique<platform::ServicesOverride>(s);
        }
        program = std::make_unique<Program>();
        Program& p = *program;
        // A program folder with its settings file, as the program has at
        // start-up: the uptime reads its start from there.
        p.IniFile.File = Program::file(QStringLiteral("Ostrel.ini"));
        p.IniFile.SaveSetting(QStringLiteral("Main"), QStringLiteral("UpTime"),
                              platform::generalDateText(platform::clock().now()));
        for (int m = 1; m <= 12; ++m)
            p.fields.MonthNames[m] = platform::monthName(m);
        UnitState& u = p.units;
        u.wind = WindUnit::kph, u.pressure = PressureUnit::mb, u.rain = RainUnit::mm, u.temp = TempUnit::C;
        deriveUnits(p.units);
        p.settings.units.newchill = true;
        AlarmSettings& a = p.alarmSettings;
        a.chkAOuTempHi = a.chkAOuHumHi = a.chkABarHi = a.chkADewHi = a.chkAWindHi = true;
        blocks[0] = block("10", "215", "45", "052");
        blocks[1] = block("20", "A34", "97", "187");
        feed(blocks[0]);  // start-up
        feed(blocks[1]);
    }
    void feed(const QByteArray& b)
    {
        Program& p = *program;
        p.stationLink.link.RawBlock = b;
        p.stationLink.link.startchars = QStringLiteral("8F");
        p.stationLink.link.dworkingb = true;
        domaingroup(p.station);
        p.stationLink.link.dworkingb = false;
    }
};

// One block through the whole processing, as information (there is no
// target: at a block every 10 s any figure here is far below what a user
// could notice): the checks, the decoded reading, the five decoders with the
// consumers of the station time, and the block pipeline the dispatcher runs
// after the wind group (day processing, saves, timers, watchdogs, uptime,
// caption, alarm mail).
void BM_BlockWithPerBlockProcessing(benchmark::State& state)
{
    Fixture f(true);
    Program& p = *f.program;
    const CurrentConditions& cc = p.stationLink.cc;
    if (!cc.outdoorTemp.hasValue() || !cc.gust.hasValue() || !p.stationLink.link.fulldataprocessed)
        state.SkipWithError("the block was not decoded");
    int i = 0;
    for (auto _ : state) {
        f.feed(f.blocks[i++ & 1]);
        benchmark::DoNotOptimize(&cc);
    }
    state.SetItemsProcessed(state.iterations());
}

// The block's checks, digit arrays, decoded reading and the five decoders,
// without the per-block processing (the wind group decoded as the wind
// record decoder does it, which differs from the block's only in that).
void BM_BlockThroughDecoders(benchmark::State& state)
{
    Fixture f(false);
    Program& p = *f.program;
    int i = 0;
    for (auto _ : state) {
        const QByteArray& raw = f.blocks[i++ & 1];
        GroupDigits d = p.stationLink.link.digits;
        bool good = wire::checksumOk(raw, wire::Off8F, wire::Len8F, 0x8F);
        for (auto [o, n] : {std::pair{wire::Off9F, wire::Len9F}, std::pair{wire::OffAF, wire::LenAF},
                            std::pair{wire::OffBF, wire::LenBF}, std::pair{wire::OffCF, wire::LenCF}})
            good = good && wire::checksumOk(raw, o, n, quint8(raw[o]));
        wire::fillDigits(d.g8F, raw, wire::Off8F, wire::Len8F);
        wire::fillDigits(d.g9F, raw, wire::Off9F, wire::Len9F);
        wire::fillDigits(d.gAF, raw, wire::OffAF, wire::LenAF);
        wire::fillDigits(d.gBF, raw, wire::OffBF, wire::LenBF);
        wire::fillDigits(d.gCF, raw, wire::OffCF, wire::LenCF);
        wire::fillDigits(d.gWR, raw, wire::OffCF, wire::LenCF);
        good = good && wire::blockMonthsValid(d);
        p.stationLink.link.digits = d;
        p.stationLink.link.digits.windRecordFilled = true;
        StationDecoding& decoding = p.station.decoding;
        StationDisplaySink& show = p.station.sink;
        DecodeGroupValues(decoding);
        Do8FGroup(decoding, show);
        Do8FHumidity(decoding, show);
        Do9FGroup(decoding, show);
        DoAFGroup(decoding, show);
        DoBFGroup(decoding, show);
        if (DoWGGroup(decoding, show) == WindRecordWind::Applied)
            DoWGChill(decoding, show);
        benchmark::DoNotOptimize(good);
        benchmark::DoNotOptimize(&p.stationLink.cc);
    }
    if (!p.stationLink.cc.gust.hasValue())
        state.SkipWithError("the block was not decoded");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BlockThroughDecoders)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockWithPerBlockProcessing)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    platform::readTimeZoneOnce();  // as the program's entry does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
