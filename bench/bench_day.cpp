// The day processing of one block with its plain state: the sun times (four
// calculations), the fourteen extremes with the boxes that show them, and
// rain today. The boxes' texts are made where a window or an output shows
// them, not here.
#include "records/DayProcessing.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

UnitState kmhUnits()
{
    UnitState u;
    u.wunit = QStringLiteral("km/h");
    u.wcorr = 3.6;
    u.bunit = QStringLiteral("hPa");
    u.bcorr = 1;
    u.runit = QStringLiteral("mm");
    u.rcorr = 1;
    u.tunit = QStringLiteral(" \u00B0C");
    u.temp = TempUnit::C;
    u.tmidnight = QStringLiteral("False");
    return u;
}

void BM_DayProcessingOfABlock(benchmark::State& state)
{
    DayExtremes ext;
    SensorStatus sensors;
    const SensorChecks checks;
    StationReading reading;
    CurrentConditions cc;
    StationClock clock;
    const UnitState units = kmhUnits();
    RainAccounting rain;
    AlarmSettings alarms;
    const LocationSettings location{QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
    clsSunrise calc;
    SunTimes sun;
    SunDisplay sunDisplay;
    bool unitsChanged = false;
    ErrorPolicyHost policy;

    reading.indoorC = 20.3;
    reading.pressureHPa = 1013;
    reading.rainRateMMh = 0;
    reading.rainTotalMM = 1234;
    reading.outdoorRH = 45;
    cc.heatIndex.show(qty::State::NotAvailable);
    cc.dewPoint.set(9.3, units);
    cc.gustDirection.set(270, units);
    ext.firstrun = false;

    ExtremesContext x{ext, sensors, checks, reading, cc, clock, units};
    RainTodayContext r{ext, rain, reading.rainTotalMM, units, alarms, false, {}, {}};
    const QDateTime now(QDate(2026, 6, 21), QTime(12, 0));
    SunInputs sunIn{location, now, now, platform::TimeZoneInformation{0, 0, -60, true}};
    DayProcessingContext c{true, policy, unitsChanged, x, r, sunIn, calc, sun, sunDisplay, {}, {}, {}, {}};

    // A day's worth of readings, one block every 10 seconds.
    std::vector<ConsoleDigits> times;  // the clock's digits as the console sends them
    std::vector<double> temps, gusts;
    for (int i = 0; i < 8640; ++i) {
        const QTime t = QTime(0, 0).addSecs(i * 10);
        const auto bcd = [](int v) { return quint32(v / 10 << 4 | v % 10); };
        times.push_back({bcd(t.hour()) << 16 | bcd(t.minute()) << 8 | bcd(t.second()), 6});
        temps.push_back(10 + (i % 200) / 10.0);
        gusts.push_back((i % 150) / 10.0);
    }
    int i = 0;
    for (auto _ : state) {
        clock.time = times[size_t(i)];
        reading.outdoorC = temps[size_t(i)];
        reading.gustMS = gusts[size_t(i)];
        cc.chill.set(5 + (i % 40) / 10.0, units);
        extremes(c);
        benchmark::DoNotOptimize(&ext.today[records::Box::GustMax]);
        i = (i + 1) % 8640;
    }
    if (sunDisplay.TxtSunrise.Text.isEmpty() || ext.today[records::Box::TempMax].shows != qty::Shows::Value)
        state.SkipWithError("the pass did not run");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DayProcessingOfABlock)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
