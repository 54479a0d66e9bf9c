/*
 * Runs the weather-network upload cycle as a job. Ticks of timWU, or a call to wunderground, start
 * a run. run and proceed check the program state and the status window, and connectThenSend dials
 * or tests reachability. sendAll takes the readings and queues the networks, and sendNext sends
 * each one through Inet1, then awaits the APRS job. Each reply comes back through replied. ending
 * clears the queue and cancels the request on every way out.
 */
#include "netservices/WeatherNetCycle.h"

#include "core/JobNames.h"
#include "core/NumberText.h"
#include "netservices/NetUrl.h"
#include "platform/Inet.h"
#include "formatting/ReadingFormat.h"

#include <utility>

namespace netservices {
namespace {

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

}  // namespace

WeatherNetCycle::WeatherNetCycle(WeatherNetContext c) : c_(std::move(c))
{
    // Inet1 signals each reply it finishes; only one that send is awaiting (sending_) moves the
    // cycle on.
    connect(&c_.Inet1, &platform::Inet::finished, this, [this](const platform::InetReply& reply) {
        if (sending_)
            runStep([this, reply] { replied(reply); });
    });
}

bool WeatherNetCycle::anyUpload() const
{
    const WeatherNetSettings& w = c_.net.weathernet;
    return w.WUactive || w.HWactive || w.APRSactive;
}

void WeatherNetCycle::timWU_Timer()
{
    // While the cycle is skipped its ticks are not counted.
    if (!c_.flags.run.fullystarted || !anyUpload() || c_.flags.lanClient)
        return;
    ++c_.state.wundercount;
    // Example: with an interval of 5, the fifth counted tick uploads and resets the count to 0.
    if (networkInterval(c_.net.weathernet.WUmins) <= c_.state.wundercount) {
        wunderground();
        c_.state.wundercount = 0;
    }
}

void WeatherNetCycle::wunderground(bool forced)
{
    if (running())
        return;
    forcedNext_ = forced;
    start();
}

void WeatherNetCycle::run()
{
    // forcedNext_ is read and reset here, so only the run it was set for is forced.
    forced_ = std::exchange(forcedNext_, false);
    const RunState& run = c_.flags.run;
    if (run.ProgramClosing || !run.fullystarted)
        return finish(Outcome::Done);
    const QString status = c_.desk.statusText();
    // A forced run waits for the status window to close, unless the window shows an FTP or email
    // message, and then shows its own message. This path goes to proceed without the anyUpload
    // test.
    if (forced_ && !status.contains(QLatin1String("FTP")) && !status.contains(QLatin1String("email"))) {
        setStep(QStringLiteral("waiting for the status window"));
        c_.desk.afterStatusClosed(thisRun([this] {
            c_.desk.showStatus(wutext::ForcedUpload);
            proceed();
        }));
        return;
    }
    if (!anyUpload())
        return finish(Outcome::Done);
    proceed();
}

void WeatherNetCycle::proceed()
{
    if (c_.flags.lanClient || c_.flags.run.ProgramClosing)
        return finish(Outcome::Done);
    connectThenSend();
}

void WeatherNetCycle::connectThenSend()
{
    Connection& cn = c_.connection;
    const bool dial = c_.net.dialup.Dial;
    // With dial-up on, the cycle dials first. A connection that still fails goes straight offline,
    // without the reachability test.
    if (!cn.IsConnected() && dial)
        cn.DialUp();
    setStep(QStringLiteral("connecting"));
    if (cn.IsConnected())
        return sendAll();
    if (dial)
        return offline();
    // Without dial-up, the reachability job decides: Done sends, and any other outcome goes
    // offline.
    await(cn.reachability(), [this](Outcome o) { o == Outcome::Done ? sendAll() : offline(); });
}

void WeatherNetCycle::offline()
{
    Connection& cn = c_.connection;
    c_.desk.balloon({QStringLiteral("Upload Error"),
                     QStringLiteral("Ostrel was unable to make a connection\r\n"
                                    "and did not complete Weather Underground upload!"),
                     QStringLiteral("!"), Anchor::TxtHeatInd, 10000});
    cn.HangUpDialUp();
    const QString wu = QStringLiteral(" Weather Underground upload failed: Unable to connect to Internet");
    const QString hw = QStringLiteral(" Weatherforyou upload failed: Unable to connect to Internet");
    const QString aprs = QStringLiteral(" APRS upload failed: Unable to connect to Internet");
    const WeatherNetSettings& w = c_.net.weathernet;
    // The log lines follow only the log switches, while the main-window failures follow the upload
    // switches.
    if (c_.logs.WUactive)
        c_.desk.log(wu);
    if (c_.logs.HWactive)
        c_.desk.log(hw);
    // The APRS upload leaves its line as the others do (its own switch).
    if (w.APRSactive && c_.logs.LogAPRS)
        c_.desk.log(aprs);
    // On the main window for each upload that is on, whatever is logged.
    if (w.WUactive)
        c_.desk.failed(job::WeatherUnderground, wu);
    if (w.HWactive)
        c_.desk.failed(job::Weatherforyou, hw);
    if (w.APRSactive)
        c_.desk.failed(job::Aprs, aprs);
    finishCycle(false);
}

void WeatherNetCycle::sendAll()
{
    publish::MakeUTCStrings(c_.flags.run.fullystarted, c_.data.clock.dtvar, c_.utc);
    takeValues(forced_);
    const WeatherNetSettings& w = c_.net.weathernet;
    sends_.clear();
    // A forced run also sends to a network that is off when its user name has at least 5
    // characters. For example, user "abcd" with WU off sends nothing.
    if ((forced_ && w.WUuser.size() >= 5) || w.WUactive)
        sends_ << Network::WeatherUnderground;
    if ((forced_ && w.HWuser.size() >= 5) || w.HWactive)
        sends_ << Network::Weatherforyou;
    const bool located = c_.location.Latitude != QLatin1String("999") && c_.location.Longitude != QLatin1String("999");
    // APRS in a forced run needs a user of 3 or more characters and both coordinates other than
    // "999".
    aprsDue_ = (forced_ && w.APRSuser.size() >= 3 && located) || w.APRSactive;
    sendNext();
}

// The next request, then the APRS session, then the end.
void WeatherNetCycle::sendNext()
{
    if (!sends_.isEmpty())
        return send(sends_.takeFirst());
    if (aprsDue_ && c_.aprs) {
        // Cleared before the await, so the APRS session runs once per cycle. Its outcome is
        // ignored and the cycle goes on.
        aprsDue_ = false;
        setStep(QStringLiteral("sending the APRS packet"));
        await(*c_.aprs, [this](Outcome) { sendNext(); });
        return;
    }
    aprsDue_ = false;
    finishCycle();
}

void WeatherNetCycle::finishCycle(bool hangUp)
{
    const JobRules& jobs = c_.flags.jobs;
    // Hangs up only when the dial-up Hangup setting is on and neither the FTP upload nor the mail
    // job is running.
    if (hangUp && c_.net.dialup.Hangup && !jobs.runs(LongJob::FtpUpload) && !jobs.runs(LongJob::Mail))
        c_.connection.HangUpDialUp();
    finish(Outcome::Done);
}

// On every way out: the request cancelled; the lamp put out when the cycle
// did not end by itself.
void WeatherNetCycle::ending(Outcome outcome)
{
    sending_ = false;
    sends_.clear();
    aprsDue_ = false;
    // Inet1 is cancelled on every outcome. On Done, each send has already put out the lamp.
    c_.Inet1.Cancel();
    if (outcome != Outcome::Done)
        c_.desk.setLamp(Lamp::Upload, false);
}

void WeatherNetCycle::takeValues(bool forced)
{
    const StationReading& d = c_.data.decoded;
    const SensorStatus& s = c_.data.sensors;
    const publish::SensorCheckCalls& check = c_.data.checks;
    CurrentConditions& cc = c_.data.cc;
    WeatherNetPieces& p = c_.state.pieces;
    // Pieces are reset, so a reading that is not taken leaves its query piece empty.
    p = WeatherNetPieces{};
    p.wudateutc = c_.utc.wudateutc;

    // Each reading is taken only when its sensor passes its check (which a
    // value the console marks in error never does); before the first
    // record the values are 0.
    auto passes = [&s](const bool& error, const std::function<void()>& check) {
        // The error flag is read again after the check, which may set it, and sensorsok must also
        // hold.
        if (error)
            return false;
        call(check);
        return !error && s.sensorsok;
    };
    // Both wind checks must pass; the second is not run when the first fails.
    const bool wind = passes(s.pewgerr, check.CheckWindSensor) && passes(s.pecfgerr, check.CheckWindSensor2);
    if (wind) {
        p.winddir = fmt::queryWindDirection(d.avgDeg.value_or(0));
        const double avg = d.avgMS.value_or(0);
        p.windspeed = fmt::queryWindSpeed(avg);
        p.windgust = fmt::queryGust(cc.wupeakgust);
        // The peak gust is reset once it is taken, so the next upload reports a new peak.
        cc.wupeakgust = 0;
        if (fmt::queryWindIsZero(avg))
            p.winddir.clear();
    }
    if (passes(s.peoterr, check.CheckOutTempSensor))
        p.tempf = fmt::queryFahrenheit(d.outdoorC.value_or(0));
    // Forced runs leave rain empty and do not advance the rain ring, so the ring moves only with
    // scheduled cycles.
    if (!forced)
        p.rainin = fmt::queryRain(advanceRainRing(c_.state.rain, d.rainTotalMM, networkInterval(c_.net.weathernet.WUmins)));
    if (passes(s.pebarerr, check.CheckBaroSensor))
        p.baromin = fmt::queryInchesOfMercury(d.pressureHPa);
    // A full-scale humidity reading is taken without running the humidity check.
    if (d.outdoorRHFullScale || passes(s.peoherr, check.CheckOutHumSensor))
        p.humidity = fmt::queryHumidity(d.outdoorRHDigits, d.outdoorRHFullScale);
    if (!p.humidity.isEmpty())
        p.dewptf = fmt::queryDewPoint(cc.dewPoint.value);
}

void WeatherNetCycle::send(Network n)
{
    const bool wu = n == Network::WeatherUnderground;
    const QString& id = wu ? c_.creds.wunderuser : c_.creds.HWuser;
    const QString& password = wu ? c_.creds.wunderpass : c_.creds.HWpass;
    const bool logOn = wu ? c_.logs.WUactive : c_.logs.HWactive;
    const QString head = QLatin1Char(' ') + networkName(n) + QStringLiteral(" upload ");
    const QString host = wu ? c_.net.weathernet.WUhost : c_.net.weathernet.HWhost;
    const char* job = wu ? job::WeatherUnderground : job::Weatherforyou;
    c_.desk.setLamp(Lamp::Upload, true);
    const QString url = httpUrl(host, weatherNetQuery(n, id, password, c_.state.pieces));
    // An unusable server setting fails this network at once: log line, failure and lamp off, then
    // the next network.
    if (url.isEmpty()) {
        c_.state.varmsg = QStringLiteral("the upload server setting is not usable");
        if (logOn)
            c_.desk.log(head + QStringLiteral("Failure. ") + c_.state.varmsg);
        c_.desk.failed(job, head + QStringLiteral("Failure. ") + c_.state.varmsg);
        c_.desk.setLamp(Lamp::Upload, false);
        return sendNext();
    }
    current_ = n;
    setStep(QStringLiteral("sending to ") + networkName(n));
    c_.Inet1.RequestTimeout = c_.requestTimeoutMs;
    // A refused start is handled as a StillBusy reply through the same path. sending_ is set first
    // because replied clears it.
    if (!c_.Inet1.start(url)) {
        // Another request of the component still runs: this one fails so.
        platform::InetReply busy;
        busy.outcome = platform::InetReply::StillBusy;
        busy.errorText = QStringLiteral("Still executing the last request");
        sending_ = true;
        return replied(busy);
    }
    sending_ = true;
}

void WeatherNetCycle::replied(const platform::InetReply& reply)
{
    sending_ = false;
    const Network n = current_;
    const bool wu = n == Network::WeatherUnderground;
    const bool logOn = wu ? c_.logs.WUactive : c_.logs.HWactive;
    const QString head = QLatin1Char(' ') + networkName(n) + QStringLiteral(" upload ");
    const char* job = wu ? job::WeatherUnderground : job::Weatherforyou;
    c_.state.RetString = QString::fromLatin1(reply.body.left(50));
    const ReplyVerdict v = classifyReply(n, reply);
    c_.state.varmsg = v.varmsg;
    const QString outcome = v.timedOut ? head + QStringLiteral("Failure. ") + v.varmsg : head + v.varmsg;
    if (logOn)
        c_.desk.log(outcome);
    // Success clears this network's failure from the main window; any other verdict stands it
    // there.
    if (v.ok)
        c_.desk.succeeded(job);
    else
        c_.desk.failed(job, outcome);
    c_.desk.setLamp(Lamp::Upload, false);
    sendNext();
}

}  // namespace netservices
