/*
 * Connects the running program to the publishing routines. Each job gathers references from the
 * PublishContext into the run structure that a publish:: routine takes, calls the routine, and
 * reports the outcome. tagContext is the shared step: it binds the tags to the live clock,
 * readings, records, settings, upload state and the UTC texts in p.state, so the tags read the
 * state as it is while a run proceeds. TimUI_Timer is the per-minute entry point: it runs
 * genuiview and then GenDataFiles, each under the station's error policy.
 */
#include "publish/PublishJobs.h"

#include "core/ErrorPolicy.h"
#include "core/ProgramLog.h"
#include "core/WindowActions.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "publish/ExportFiles.h"
#include "publish/PageGenerator.h"
#include "publish/PublishContext.h"
#include "station/SensorChecks.h"

namespace {

std::function<void(const QString&)> programLog(PublishContext& p)
{
    // The clock is captured by reference, so each line is stamped with dtvar as it stands when the
    // line is written, not when the logger was made.
    return [&clock = p.station.clock](const QString& line) { appendProgramLog(clock.dtvar, line); };
}

}  // namespace

publish::TagContext tagContext(PublishContext& p, const publish::MailBuild* mail)
{
    const StationDecoding& s = p.station;
    return publish::TagContext{s.clock, s.cc, s.alarm, p.ext, p.sun, p.rain, s.rainRing, s.units, s.fields.MonthNames, p.settings,
                               p.upload, p.state.utc, p.graph, platform::programFolder(), mail};
}

void genhtml(PublishContext& p)
{
    // These tags read p.state.utc, and the run is handed p.state and p.station.cc. This keeps
    // PageRun's rule that the tags' utc and cc are the ones the run works on.
    const publish::TagContext tags = tagContext(p);
    // A page that could not be made stands on the main window, as the
    // upload's failures do (the older page goes out meanwhile), until a run
    // makes every page.
    const publish::PageRunResult r =
        publish::genhtml(publish::PageRun{tags.folder, p.settings.internet.ftp.FTPRemoteFile, p.run.fullystarted,
                                          tags, p.state, p.station.cc, p.station.policy,
                                          programLog(p)});
    // Any failure stands on the window with the last failure's log line and the clock's time. A
    // run with no failures clears the entry, so it lasts only until a complete run.
    if (r.failures > 0)
        standJobFailure(p.stationDisplay.windows, job::WebPages, p.station.clock.dtvar, r.lastFailure);
    else
        clearJobFailure(p.stationDisplay.windows, job::WebPages);
}

// Each call captures s and show by reference, so the returned calls may only run while both still
// exist.
publish::SensorCheckCalls sensorCheckCalls(StationDecoding& s, StationDisplaySink& show)
{
    return {[&s, &show] { CheckWindSensor(s, show); },    [&s, &show] { CheckWindSensor2(s, show); },
            [&s, &show] { CheckOutTempSensor(s, show); }, [&s, &show] { CheckOutHumSensor(s, show); },
            [&s, &show] { CheckBaroSensor(s, show); }};
}

publish::UiWeatherResult genuiview(PublishContext& p)
{
    StationDecoding& s = p.station;
    const publish::SensorCheckCalls checks = sensorCheckCalls(s, p.stationDisplay);
    // The rain since midnight comes from the graph values and the last hour's rain from the ring.
    // The wall clock's now is passed beside the station clock.
    return publish::genuiview(publish::UiWeatherRun{
        platform::programFolder(), p.run.fullystarted, s.decoded, s.clock, s.sensors, checks, p.graph.rainslm,
        s.rainRing.hour, p.settings.location, p.settings.internet.weathernet.APRSuser, platform::clock().now(),
        p.state.ui, p.station.policy, programLog(p), p.settings.internet.weathernet.APRSactive});
}

void GenDataFiles(PublishContext& p)
{
    const publish::TagContext tags = tagContext(p);
    publish::GenDataFiles(publish::ExportRun{tags.folder, tags, p.state, p.upload});
}

void TimUI_Timer(PublishContext& p)
{
    // The tick does no work before start-up completes, while the program is closing, or when
    // comms.fromnet is set.
    if (!p.run.fullystarted || p.run.ProgramClosing || p.settings.comms.fromnet)
        return;
    // The sensor checks report through the program log: an error there goes
    // to the routine error policy, as in the station's own decoders.
    runRoutine(p.station.policy, QStringLiteral(" encountered in genuiview."),
               [&p](Routine& r) { r.step([&p] { genuiview(p); }); });
    // Each routine gets its own runRoutine call and message text, so a report names the routine it
    // came from.
    runRoutine(p.station.policy, QStringLiteral(" encountered in GenDataFiles."),
               [&p](Routine& r) { r.step([&p] { GenDataFiles(p); }); });
}

void MakeAPRSPosition(PublishContext& p)
{
    publish::MakeAPRSPosition(p.settings.location, p.state.ui.uiLatitude, p.state.ui.uiLongitude);
}

void MakeUTCStrings(PublishContext& p, const StationClock& clock)
{
    publish::MakeUTCStrings(p.run.fullystarted, clock.dtvar, p.state.utc);
}
