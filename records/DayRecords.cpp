/*
 * Adapts the day records' context to the pieces that the day processing, the gust-and-chill fold
 * and the today-file save take. Each entry point builds its sensor checks and extremes context
 * afresh from the station and display it is handed. extremes() also adds the rain-today context,
 * the sun inputs and a routine error policy whose step wraps every stage, then runs the shared
 * pass.
 */
#include "records/DayRecords.h"

#include "core/ErrorPolicy.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "records/Changeover.h"
#include "records/DataLog.h"
#include "records/DayProcessing.h"
#include "records/DayRecordsContext.h"
#include "records/DayRecordsSupport.h"
#include "records/DayStart.h"
#include "station/Alarms.h"
#include "station/SensorChecks.h"

namespace {

SensorChecks sensorChecks(DayRecordsContext& p)
{
    StationDecoding& s = p.station;
    StationDisplaySink& show = p.stationDisplay;
    // Each check is a closure over the station decoding and its display, both held by reference in
    // p, so the list may be used only while p lives.
    return {[&s, &show] { CheckOutTempSensor(s, show); }, [&s, &show] { CheckOutHumSensor(s, show); },
            [&s, &show] { CheckWindSensor(s, show); },    [&s, &show] { CheckWindSensor2(s, show); },
            [&s, &show] { CheckRainSensor(s, show); },    [&s, &show] { CheckBaroSensor(s, show); },
            [&s, &show] { CheckInTempSensor(s, show); }};
}

ExtremesContext extremesContext(DayRecordsContext& p, const SensorChecks& checks, const StationReading& reading)
{
    StationDecoding& s = p.station;
    return {p.ext, s.sensors, checks, reading, s.cc, s.clock, s.units};
}

}  // namespace

void extremes(DayRecordsContext& p, const StationReading& reading)
{
    StationDecoding& s = p.station;
    StationDisplaySink& show = p.stationDisplay;
    const SensorChecks checks = sensorChecks(p);
    ExtremesContext x = extremesContext(p, checks, reading);
    RainTodayContext rain{p.ext, p.rain, reading.rainTotalMM, s.units, p.station.alarms,
                          p.settings.changeover.AddOneHour,
                          [] { return platform::fileExists(platform::programFile(QStringLiteral("ostreYDay.log"))); },
                          [&s, &show](const QString& clause, AlarmMark& box) { RaiseAlarm(s, show, clause, clause, box); }};
    // The sun times take the station clock's dtvar together with the computer clock's current time
    // and time zone.
    const SunInputs sunInputs{p.settings.location, s.clock.dtvar, platform::clock().now(),
                              platform::timeZone().current()};
    Routine routine(s.policy, QStringLiteral(" encountered in extremes."));
    // UnitsChanged is bound by reference to the units dialog's flag, so when the pass clears it,
    // the dialog's flag is cleared too.
    DayProcessingContext c{s.run.fullystarted, s.policy, p.unitsChange.UnitsChanged, x, rain, sunInputs,
                           p.SunCalc, p.sun, p.sunDisplay,
                           [&p] { records::ResYesterday(p); },
                           [&p] { records::MailChangeover(p); },
                           p.hooks.RunScheduledTasks,
                           [&routine](const std::function<void()>& f) { routine.step(f); }};
    extremes(c);
}

void showUnitsChange(DayRecordsContext& p)
{
    const UnitState& u = p.station.units;
    DayExtremes& e = p.ext;
    auto restate = [&u](qty::ShownExtreme& box) {
        // Only a box that shows a value takes the new units; a box showing any other text is left
        // as it is.
        if (box.shows == qty::Shows::Value)
            box.units = u;
    };
    for (qty::ShownExtreme& box : e.today.box)
        restate(box);
    for (qty::ShownExtreme& box : e.yesterday.box)
        restate(box);
    restate(e.rainTodayTaken);
    restate(e.rainSince.total);

    // The data log's lines are in the new units from now on: its units line
    // goes first.
    if (p.unitsChange.ChangesMade && p.unitsChange.UnitsChanged && p.run.fullystarted) {
        // Runs only when changes were made, the units changed and start-up is complete. The flag
        // set next records that the units line is in the log.
        appendUnitsLine(u, records::fileWork(p));
        p.dataLog.unitsLineWritten = true;
    }
}

bool UpdateGustChill(DayRecordsContext& p, const StationReading& reading)
{
    const SensorChecks checks = sensorChecks(p);
    ExtremesContext x = extremesContext(p, checks, reading);
    return UpdateGustChill(x, p.run.fullystarted);
}

TodaySave SaveExtremes(DayRecordsContext& p)
{
    return SaveExtremes(platform::programFolder(), p.ext, p.rain, p.station.clock, records::programLog(p));
}
