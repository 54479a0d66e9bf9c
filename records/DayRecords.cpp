#include "records/DayRecords.h"

#include "core/ErrorPolicy.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "records/Changeover.h"
#include "records/DayProcessing.h"
#include "records/DayRecordsContext.h"
#include "records/DayRecordsSupport.h"
#include "records/DayStart.h"
#include "station/Alarms.h"
#include "station/SensorChecks.h"

namespace {

SensorChecks sensorChecks(StationContext& s)
{
    return {[&s] { CheckOutTempSensor(s); }, [&s] { CheckOutHumSensor(s); }, [&s] { CheckWindSensor(s); },
            [&s] { CheckWindSensor2(s); },   [&s] { CheckRainSensor(s); },   [&s] { CheckBaroSensor(s); },
            [&s] { CheckInTempSensor(s); }};
}

ExtremesContext extremesContext(DayRecordsContext& p, const SensorChecks& checks)
{
    StationContext& s = p.station;
    return {p.ext, AdditionalTodayBoxes::of(s.additional.Text), s.sensors, checks, s.decoded, s.cc, s.clock, s.units};
}

}  // namespace

void extremes(DayRecordsContext& p)
{
    StationContext& s = p.station;
    const SensorChecks checks = sensorChecks(s);
    ExtremesContext x = extremesContext(p, checks);
    RainTodayContext rain{p.ext, p.rain, s.decoded.rainTotalMM, s.units, p.station.alarms,
                          p.settings.changeover.AddOneHour,
                          [] { return platform::fileExists(platform::programFile(QStringLiteral("ostreYDay.log"))); },
                          s.big.DisRainTot,
                          [&s](const QString& clause, TextBox& box) { RaiseAlarm(s, clause, clause, box); }};
    const SunInputs sunInputs{p.settings.location, s.clock.dtvar, platform::clock().now(),
                              platform::timeZone().current()};
    Routine routine(s.policy, QStringLiteral(" encountered in extremes."));
    DayProcessingContext c{s.run.fullystarted, s.run.DuplicateError, p.unitsChange.UnitsChanged, x, rain, sunInputs,
                           p.SunCalc, p.sun, p.sunDisplay,
                           [&p] { records::ResYesterday(p); },
                           [&p] { records::MailChangeover(p); },
                           p.hooks.RunScheduledTasks,
                           [&routine](const std::function<void()>& f) { routine.step(f); }};
    extremes(c);
    // The large-text window's cyclic line shows the sun items too.
    s.big.DisSunrise = p.sunDisplay.DisSunrise;
    s.big.DisSunset = p.sunDisplay.DisSunset;
}

bool UpdateGustChill(DayRecordsContext& p)
{
    const SensorChecks checks = sensorChecks(p.station);
    ExtremesContext x = extremesContext(p, checks);
    return UpdateGustChill(x, p.run.fullystarted);
}

TodaySave SaveExtremes(DayRecordsContext& p)
{
    return SaveExtremes(platform::programFolder(), p.ext, p.rain, p.station.clock, p.todaySave.tdaysaving,
                        records::programLog(p));
}

bool RequestTodaySave(DayRecordsContext& p)
{
    return RequestTodaySave(p.todaySave.tdaysaving, [&p] { SaveExtremes(p); }, records::programLog(p));
}
