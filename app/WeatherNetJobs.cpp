/*
 * Builds the WeatherNetJobs bundle from Program: the desk over the main window and five timers,
 * the APRS session using that desk, and the cycle using both. wireWeatherNet stores the bundle in
 * Program and attaches the cycle to the job rules. It also routes timWU's ticks and the Force
 * Upload command into that cycle.
 */
#include "app/WeatherNetJobs.h"

#include "app/JobEnd.h"
#include "app/Program.h"
#include "netservices/ForceButtons.h"
#include "platform/ProgramFolder.h"
#include "publish/PublishJobs.h"

namespace {

netservices::DeskTimers deskTimers(Program& p)
{
    return {p.stationLink.TimComFail, p.publishing.TimerFTP, p.netServices.timWU, p.publishing.TimUI,
            p.stationLink.TimAlarm};
}

netservices::AprsContext aprsContext(Program& p, netservices::NetDesk& desk)
{
    return {.net = p.settings.internet,
            .creds = p.netServices.creds,
            .servers = p.settings.aprs,
            .logs = p.settings.log,
            .inUse = p.netServices.aprsInUse,
            .genuiview = [&p] { genuiview(p.publish); },
            .folder = platform::programFolder(),
            .desk = desk,
            .APRSsock = p.netServices.APRSsock};
}

netservices::WeatherNetContext cycleContext(Program& p, WeatherNetJobs& jobs)
{
    using namespace netservices;
    return {.flags = {p.run, p.settings.comms.fromnet, p.jobRules},
            .data = {p.stationLink.decoded, p.stationLink.clock, p.stationLink.cc,
                     p.stationLink.sensors, sensorCheckCalls(p.station.decoding, p.station.sink)},
            .net = p.settings.internet,
            .creds = p.netServices.creds,
            .logs = p.settings.log,
            .location = p.settings.location,
            .utc = p.publishing.state.utc,
            .desk = jobs.desk,
            .connection = p.netServices.connection,
            .Inet1 = p.netServices.Inet1,
            .state = p.netServices.weatherNet,
            .aprs = &jobs.aprs};
}

}  // namespace

// Members start in declaration order (desk, aprs, cycle): aprs takes desk, and cycle takes
// jobs.desk and &jobs.aprs, so reordering the struct's fields would hand them unbuilt members.
WeatherNetJobs::WeatherNetJobs(Program& p)
    : desk(p.windows(), p.statusMessage, p.stationLink.live, p.stationLink.clock, deskTimers(p)),
      aprs(aprsContext(p, desk)),
      cycle(cycleContext(p, *this))
{
}

void wireWeatherNet(Program& p)
{
    p.weatherNetJobs = std::make_unique<WeatherNetJobs>(p);
    // A reference into the heap object p.weatherNetJobs owns; the connections below stay valid
    // only while that object is not replaced.
    netservices::WeatherNetCycle& cycle = p.weatherNetJobs->cycle;
    p.jobRules.attach(LongJob::WeatherNet, cycle);
    // With &p as context, Qt drops this connection when the Program is destroyed.
    QObject::connect(&p.netServices.timWU, &platform::Timer::tick, &p, [&cycle] { cycle.timWU_Timer(); });
    p.netServices.internetJobs.cmdUpload_Click = [&p, &cycle] {
        netservices::ForceDesk desk{p.internet, p.statusMessage, p.buttons};
        // A ForceDesk is built per click; when the forced upload finishes, the cycle runs its
        // Wunderground step with true, then afterJob handles the job's end.
        netservices::cmdUpload_Click(desk, [&p, &cycle](const netservices::ForceFinished& finished) {
            cycle.wunderground(true);
            afterJob(cycle, p, finished);
        });
    };
}
