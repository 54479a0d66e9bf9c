/*
 * Gathers the program's state into one publish::UiWeatherRun and hands it to publish::genuiview,
 * returning its result. sensorCheckCalls binds the five sensor checks to a station context.
 */
#include "app/UiWeatherFiles.h"

#include "app/Program.h"
#include "core/ProgramLog.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "station/SensorChecks.h"

publish::SensorCheckCalls sensorCheckCalls(StationContext& s)
{
    // Each lambda captures s by reference, so the returned calls work only while that
    // StationContext lives.
    return {[&s] { CheckWindSensor(s); }, [&s] { CheckWindSensor2(s); }, [&s] { CheckOutTempSensor(s); },
            [&s] { CheckOutHumSensor(s); }, [&s] { CheckBaroSensor(s); }};
}

publish::UiWeatherResult genuiview(Program& p)
{
    const publish::SensorCheckCalls checks = sensorCheckCalls(p.station);
    const publish::UiWeatherRun run{
        .folder = platform::programFolder(),
        .fullystarted = p.run.fullystarted,
        .reading = p.reading,
        .clock = p.clock,
        .sensors = p.sensors,
        .checks = checks,
        .rainslm = p.graph.rainslm,
        .rguirainstr = p.rain.rguirainstr,
        .location = p.settings.location,
        .callSign = p.settings.internet.weathernet.APRSuser,
        .computerNow = platform::clock().now(),
        .ui = p.publishState.ui,
        .genuibusy = p.busy.genuibusy,
        .DuplicateError = p.run.DuplicateError,
        .log = [&p](const QString& line) { appendProgramLog(p.clock.dtvar, line); },
    };
    return publish::genuiview(run);
}
