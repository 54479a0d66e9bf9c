// The monthly summary of one almanac: a full month of 31 records, and a
// hostile file of 10,000 lines that must be turned away quickly. Each both as
// the whole run (file read, report written) and in memory.
#include "core/Settings.h"
#include "core/Units.h"
#include "records/DayState.h"
#include "records/SummaryReport.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

// Every callback is empty, expandTemplate returns the template unchanged and chooseAlmanacFile
// returns an empty string, so the timing covers the summary itself and no window, log or tag
// expansion.
class QuietHost final : public summary::SummaryHost {
public:
    void notice(const QString&, const QString&, int) override {}
    void focusMainWindow() override {}
    void setMonthRain(const QString&, const QString&) override {}
    QByteArray expandTemplate(const QByteArray& t, const summary::TagResolver&) override { return t; }
    void log(const QString&) override {}
    QString chooseAlmanacFile(const QString&) override { return {}; }
    void setChooseFileEnabled(bool) override {}
};

// Builds the almanac of one March: the header lines of the format, then 31 comma-separated day
// rows of extremes with their times.
QByteArray monthAlmanac()
{
    QByteArray t = "This is the Ostrel raw almanac file of daily extremes.\r\n\r\n"
                   "This file used 9.00am changeover times\r\n"
                   "Each entry details the extreme conditions for the 24 hours ENDING at the changeover time on the "
                   "date shown for that entry.\r\n\r\n\r\n"
                   "DATE,MONTH,MAX TEMPERATURE,...\r\n\r\n";
    // A fixed seed gives the same bytes on every run, so results can be compared between runs.
    std::mt19937 rng(7);
    auto num = [&](int lo, int hi) { return QByteArray::number(lo + int(rng() % unsigned(hi - lo + 1)) / 10.0); };
    // Hours fall in 10 to 23 and minutes in 10 to 59, so both parts always have two digits without
    // any padding.
    auto time = [&] { return QByteArray::number(10 + rng() % 14) + ":" + QByteArray::number(10 + rng() % 50); };
    for (int d = 1; d <= 31; ++d) {
        // About one day in three gets rain; the same value fills the first and the last rain field
        // of the row.
        const QByteArray rain = rng() % 3 == 0 ? num(1, 200) : QByteArray("0");
        t += QByteArray::number(d) + ",March,+" + num(50, 250) + "," + time() + ",-" + num(0, 50) + "," + time() + ","
            + QByteArray::number(70 + rng() % 30) + "," + time() + "," + QByteArray::number(20 + rng() % 40) + ","
            + time() + ",+" + num(0, 100) + "," + time() + ",-" + num(0, 80) + "," + time() + ",+" + num(180, 240)
            + "," + time() + ",+" + num(150, 190) + "," + time() + ",-" + num(0, 120) + "," + time() + ",-999,00:00,"
            + num(0, 60) + "," + time() + "," + num(10100, 10300) + "," + time() + "," + num(9800, 10100) + ","
            + time() + "," + num(50, 800) + "," + time() + "," + QByteArray::number(rng() % 360) + "," + rain
            + ",0," + rain + "\r\n";
    }
    return t;
}

// Binary junk, truncated records, lines of extra fields: 10,000 lines.
QByteArray hostileFile()
{
    std::mt19937 rng(11);
    QByteArray t;
    for (int i = 0; i < 10000; ++i) {
        switch (rng() % 4) {
        case 0:
            // Between 0 and 79 random bytes make up a junk line.
            for (int k = rng() % 80; k > 0; --k)
                t += char(rng() % 256 == '\n' ? 'x' : rng() % 256);
            break;
        case 1: t += "12,March,+3"; break;
        // Two fields followed by 60 more, 62 in all.
        case 2: t += QByteArray("5,March") + QByteArray(",1").repeated(60); break;
        default: t += "This file used Midnight changeover times"; break;
        }
        t += "\r\n";
    }
    return t;
}

// Holds everything one summary run needs for its whole life; context() bundles the folder path,
// changeover settings, units and rain each time it is called.
struct Bench {
    Bench() { units.tunit = QStringLiteral(" \u00B0C"), units.wunit = QStringLiteral("km/h"), units.bunit = QStringLiteral("hPa"), units.runit = QStringLiteral("mm"); }
    summary::SummaryContext context() { return {dir.path(), changeover, units, rain}; }
    QTemporaryDir dir;
    ChangeoverSettings changeover;
    UnitState units;
    RainAccounting rain;
    summary::MonthlySummary s;
    QuietHost host;
};

// Writes the text once as alMarch25.csv, then each pass analyses that file through alanalyse with
// the quiet host; the first result other than the expected one stops the benchmark with an error.
void runFile(benchmark::State& state, const QByteArray& text, summary::SummaryResult expected)
{
    // A fixed default locale keeps anything formatted or parsed through the default QLocale
    // independent of the machine running the benchmark.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Bench b;
    const QString path = b.dir.filePath(QStringLiteral("alMarch25.csv"));
    QFile f(path);
    // A failed open or a short write skips the benchmark before any timed pass.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        state.SkipWithError("cannot write the almanac");
        return;
    }
    f.close();
    for (auto _ : state) {
        if (summary::alanalyse(b.s, b.context(), b.host, path, true) != expected) {
            state.SkipWithError("unexpected result");
            return;
        }
    }
}

// Same check as runFile but with no file: each pass wraps the bytes in a fresh read-only QBuffer
// and calls buildSummary with the file name passed in.
void runMemory(benchmark::State& state, const QByteArray& text, summary::SummaryResult expected)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Bench b;
    for (auto _ : state) {
        QBuffer in;
        in.setData(text);
        in.open(QIODevice::ReadOnly);
        const summary::SummaryText t = summary::buildSummary(in, QStringLiteral("alMarch25.csv"), 2025, b.context(), b.s);
        if (t.result != expected) {
            state.SkipWithError("unexpected result");
            return;
        }
        benchmark::DoNotOptimize(t.report.size());
    }
}

// A well-formed month must finish as Done; the hostile file must end as AlmanacError.
void BM_SummaryOfAMonth(benchmark::State& state) { runFile(state, monthAlmanac(), summary::SummaryResult::Done); }
void BM_SummaryOfAMonthInMemory(benchmark::State& state) { runMemory(state, monthAlmanac(), summary::SummaryResult::Done); }
void BM_SummaryOfAHostileFile(benchmark::State& state)
{
    runFile(state, hostileFile(), summary::SummaryResult::AlmanacError);
}
void BM_SummaryOfAHostileFileInMemory(benchmark::State& state)
{
    runMemory(state, hostileFile(), summary::SummaryResult::AlmanacError);
}

BENCHMARK(BM_SummaryOfAMonth)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryOfAMonthInMemory)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryOfAHostileFile)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryOfAHostileFileInMemory)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
