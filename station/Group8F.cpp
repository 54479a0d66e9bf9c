// Time, date and humidity group (0x8F).
#include "core/ErrorPolicy.h"
#include "core/NumberText.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "platform/WallClock.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/WireFormat.h"

#include <algorithm>
#include <cstdlib>

QDateTime stationInstant(int day, int month, const QTime& time, const QDateTime& now)
{
    if (month < 1 || month > 12 || day < 1 || day > 31 || !time.isValid())
        return {};
    // The year nearest to now: 31 December 23:59 read on 1 January belongs
    // to the old year. A day beyond the month's end counts on into the next
    // month for the comparison only. Wall-clock arithmetic in whole seconds
    // (no time-zone rules): the station's clock knows none.
    const QTime nowTime = now.time();
    const QDateTime at = platform::wallClock(now.date(), QTime(nowTime.hour(), nowTime.minute(), nowTime.second()));
    auto distance = [&](int y) {
        const int last = QDate(y, month, 1).daysInMonth();
        const QDate d = QDate(y, month, std::min(day, last)).addDays(std::max(0, day - last));
        return std::llabs(platform::wallClock(d, time).secsTo(at));
    };
    // The candidates of neighbouring years lie at least 364 days apart, so
    // one within 150 days of now is the nearest.
    const int thisYear = now.date().year();
    int best = thisYear;
    if (distance(thisYear) > 150 * 86400) {
        qint64 bestDistance = -1;
        for (int y = thisYear - 1; y <= thisYear + 1; ++y) {
            const qint64 d = distance(y);
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = y;
            }
        }
    }
    // The console's own wall-clock time: an hour the computer's zone skips
    // or repeats is an hour like any other on it.
    return platform::wallClock(QDate(best, month, day), time);
}

namespace {

// The station's clock as it sent it: the time's digits, the day (the
// number its digits start with) and the month's number.
void readClock(StationDecoding& p, StationDisplaySink& show)
{
    if (!show.windows.isLoaded(Form::OstrelBIG))
        show.windows.load(Form::OstrelBIG);  // loaded, hidden, with its first text
    const char* d = p.digits.g8F;
    StationClock& k = p.clock;
    k.time = wire::consoleDigits(d, {7, 8, 5, 6, 3, 4});
    k.day = wire::clockDay(d);
    k.month = wire::hexValue(d[12]);
    k.logdateCleared = false;
}

// Sets dtvar when the station's date and time are valid.
void dateTest(StationDecoding& p)
{
    StationClock& k = p.clock;
    // A month without a name is none.
    const int month = k.month > 12 || p.fields.MonthNames[k.month].isEmpty() ? 0 : k.month;
    const QDateTime at = stationInstant(k.day, month, k.sentTime(), platform::wallClockNow());
    k.HaveValidDate = at.isValid();
    if (at.isValid())
        k.dtvar = at;
}

void outdoorHumidity(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    // The number received, 97 also at full scale (the box shows 100).
    const double value = p.decoded.outdoorRH.value_or(0);
    c.outdoorHum.set(value, p.units);
    c.outdoorHum.digits = p.decoded.outdoorRHDigits;
    c.outdoorHum.fullScale = p.decoded.outdoorRHFullScale;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts humidityAlarms(QStringLiteral("humidity"));
    RaiseRangeAlarms(p, show, humidityAlarms, value, a.chkAOuHumHi, a.AHumHi, a.chkAOuHumLo, a.AHumLo,
                     c.marks[ValueBox::OutdoorHum].alarm);
}

// The console's humidity extremes with their times and days.
void storedHumidityExtremes(StationDecoding& p)
{
    const char* d = p.digits.g8F;
    qty::StationHumidityRecords& r = p.cc.stationHumidity;
    r.shown = true;
    r.high = wire::consoleDigits(d, {43, 44});
    r.low = wire::consoleDigits(d, {54, 51});
    const double high = num::val(wire::digitText(d, {43, 44}));
    r.highFullScale = high == 97 && (wire::hexValue(d[66]) & 8);
    r.highAtMostTen = high <= 10;
    r.highWhen = {wire::consoleDigits(d, {47, 48}), wire::consoleDigits(d, {45, 46}), wire::consoleDigits(d, {49, 50}),
                  wire::hexValue(d[52])};
    r.lowWhen = {wire::consoleDigits(d, {58, 55}), wire::consoleDigits(d, {56, 53}), wire::consoleDigits(d, {60, 57}),
                 wire::hexValue(d[59])};
}

void indoorHumidity(StationDecoding& p)
{
    CurrentConditions& c = p.cc;
    c.indoorHum.set(p.decoded.indoorRH.value_or(0), p.units);
    c.indoorHum.digits = p.decoded.indoorRHDigits;
}

}  // namespace

void Do8FGroup(StationDecoding& p, StationDisplaySink& show)
{
    Routine r(p.policy, QStringLiteral(" encountered in 8F group."));
    r.step([&] { readClock(p, show); });
    r.step([&] { dateTest(p); });
}

void Do8FHumidity(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.clock.HaveValidDate || !p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in 8F group."));
    bool showExtremes = false;
    r.step([&] {
        CheckOutHumSensor(p, show);
        const SensorStatus& s = p.sensors;
        if (s.sensorsok && s.peoherr)
            return;  // a first faulty reading held back
        showExtremes = true;
        if (s.sensorsok)
            outdoorHumidity(p, show);
    });
    if (showExtremes)
        r.step([&] { storedHumidityExtremes(p); });
    r.step([&] {
        CheckInHumSensor(p, show);
        if (p.sensors.sensorsok && !p.sensors.peiherr)
            indoorHumidity(p);
    });
}
