// The configuration load with a damaged address count: numofentries at the
// largest 32-bit number, with no address keys or with a full list of them.
#include "app/ConfigLoad.h"
#include "app/Program.h"
#include "platform/Clock.h"
#include "platform/CommPort.h"
#include "platform/Services.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A port that always opens and never holds bytes.
class IdlePort final : public platform::CommPort {
public:
    void open(int) override { open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int bufferedCount() override { return 0; }
    QByteArray readAll() override { return {}; }
    void discard() override {}

private:
    bool open_ = false;
};

// The opening's 500 ms pause passes without sleeping.
class InstantClock final : public platform::Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    quint32 tickCount() const override { return ticks_; }
    void sleep(int ms) override { ticks_ += quint32(ms); }

private:
    quint32 ticks_ = 0;
};

void BM_ConfigLoadWithHugeAddressCount(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("OSTREL_HOME", home.path().toLocal8Bit());
    InstantClock clock;
    platform::Services s = platform::services();
    s.clock = &clock;
    platform::ServicesOverride services(s);

    QByteArray ini = "[Main]\r\nHasRun=True\r\nnumofentries=2147483647\r\n";
    for (int i = 0; i < state.range(0); ++i)
        ini += "iplist(" + QByteArray::number(i) + ")=10.0." + QByteArray::number(i / 256 % 256) + "."
               + QByteArray::number(i % 256) + "\r\n";
    QFile f(home.filePath("Ostrel.ini"));
    if (!f.open(QIODevice::WriteOnly) || f.write(ini) != ini.size()) {
        state.SkipWithError("no settings file");
        return;
    }
    f.close();

    Program p(nullptr, std::make_unique<IdlePort>());
    p.IniFile.File = home.filePath("Ostrel.ini");
    p.stationLink.TimComFail.setInterval(60000);  // as the main window's load sets it
    for (auto _ : state) {
        initprog(p);
        benchmark::DoNotOptimize(p.settings.comms.iplist.size());
    }
    if (p.settings.comms.iplist.size() != 32767 || !p.stationLink.MSComm1->isOpen())
        state.SkipWithError("the load did not complete");
}

BENCHMARK(BM_ConfigLoadWithHugeAddressCount)->Arg(0)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
