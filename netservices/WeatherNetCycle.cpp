#include "netservices/WeatherNetCycle.h"

#include "core/BusyScope.h"
#include "core/JobNames.h"
#include "core/NumberText.h"
#include "netservices/NetUrl.h"
#include "netservices/NetWaits.h"
#include "platform/EventPump.h"
#include "platform/Inet.h"
#include "formatting/ReadingFormat.h"

namespace netservices {
namespace {

void run(const std::function<void()>& f)
{
    if (f)
        f();
}

}  // namespace

bool WeatherNetCycle::anyUpload() const
{
    const WeatherNetSettings& w = c_.net.weathernet;
    return w.WUactive || w.HWactive || w.APRSactive;
}

void WeatherNetCycle::timWU_Timer()
{
    if (!c_.flags.fullystarted || !anyUpload() || c_.flags.lanClient)
        return;
    ++c_.state.wundercount;
    if (networkInterval(c_.net.weathernet.WUmins) <= c_.state.wundercount) {
        wunderground();
        c_.state.wundercount = 0;
    }
}

void WeatherNetCycle::wunderground()
{
    WeatherNetFlags& f = c_.flags;
    if (f.ProgramClosing || !f.fullystarted)
        return;
    const QString status = c_.desk.statusText();
    if (f.ForceUpload && !status.contains(QLatin1String("FTP")) && !status.contains(QLatin1String("email"))) {
        platform::waitUntil([this] { return !c_.desk.statusVisible(); });
        c_.desk.showStatus(wutext::ForcedUpload);
    } else if (!anyUpload()) {
        return;
    }
    if (f.lanClient || f.wubusy)
        return;
    if (f.changebusy) {
        f.revisitwu = true;
        f.wubusy = false;
        return;
    }
    BusyScope busy(f.wubusy);
    // Any error inside the cycle (a connection that throws ...) ends it
    // without a message; wubusy is clear and the program goes on.
    try {
        cycle();
    } catch (...) {
        c_.desk.setLamp(Lamp::Upload, false);
    }
}

void WeatherNetCycle::cycle()
{
    WeatherNetFlags& f = c_.flags;
    if (!connect())
        return;
    publish::MakeUTCStrings(f.fullystarted, c_.data.clock.dtvar, c_.utc);
    const bool forced = f.ForceUpload;
    takeValues(forced);

    const WeatherNetSettings& w = c_.net.weathernet;
    if ((forced && w.WUuser.size() >= 5) || w.WUactive)
        send(Network::WeatherUnderground, c_.creds.wunderuser, c_.creds.wunderpass);
    if ((forced && w.HWuser.size() >= 5) || w.HWactive)
        send(Network::Weatherforyou, c_.creds.HWuser, c_.creds.HWpass);
    const bool located = c_.location.Latitude != QLatin1String("999") && c_.location.Longitude != QLatin1String("999");
    if ((forced && w.APRSuser.size() >= 3 && located) || w.APRSactive)
        run(c_.APRSupload);

    if (c_.net.dialup.Hangup && !f.uloadftpbusy && !f.emailbusy)
        c_.connection.HangUpDialUp();
    waitFor([this] { return !c_.Inet1.StillExecuting(); }, c_.requestTimeoutMs);
    c_.Inet1.Cancel();
}

bool WeatherNetCycle::connect()
{
    Connection& cn = c_.connection;
    if (!cn.IsConnected() && c_.net.dialup.Dial)
        cn.DialUp();
    if (cn.IsConnected() || (!c_.net.dialup.Dial && cn.CheckInternet()))
        return true;
    c_.desk.balloon({QStringLiteral("Upload Error"),
                     QStringLiteral("Ostrel was unable to make a connection\r\n"
                                    "and did not complete Weather Underground upload!"),
                     QStringLiteral("!"), Anchor::TxtHeatInd, 10000});
    cn.HangUpDialUp();
    const QString wu = QStringLiteral(" Weather Underground upload failed: Unable to connect to Internet");
    const QString hw = QStringLiteral(" Weatherforyou upload failed: Unable to connect to Internet");
    if (c_.logs.WUactive)
        c_.desk.log(wu);
    if (c_.logs.HWactive)
        c_.desk.log(hw);
    // On the main window for each upload that is on, whatever is logged.
    const WeatherNetSettings& w = c_.net.weathernet;
    if (w.WUactive)
        c_.desk.failed(job::WeatherUnderground, wu);
    if (w.HWactive)
        c_.desk.failed(job::Weatherforyou, hw);
    if (w.APRSactive)
        c_.desk.failed(job::Aprs, QStringLiteral(" APRS upload failed: Unable to connect to Internet"));
    return false;
}

void WeatherNetCycle::takeValues(bool forced)
{
    const StationReading& d = c_.data.decoded;
    const SensorStatus& s = c_.data.sensors;
    const publish::SensorCheckCalls& check = c_.data.checks;
    CurrentConditions& cc = c_.data.cc;
    WeatherNetPieces& p = c_.state.pieces;
    p = WeatherNetPieces{};
    p.wudateutc = c_.utc.wudateutc;

    // Each reading is taken only when its sensor passes its check (which a
    // value the console marks in error never does); before the first
    // record the values are 0.
    auto passes = [&s](const bool& error, const std::function<void()>& check) {
        if (error)
            return false;
        run(check);
        return !error && s.sensorsok;
    };
    const bool wind = passes(s.pewgerr, check.CheckWindSensor) && passes(s.pecfgerr, check.CheckWindSensor2);
    if (wind) {
        p.winddir = fmt::queryWindDirection(d.avgDeg.value_or(0));
        const double avg = d.avgMS.value_or(0);
        p.windspeed = fmt::queryWindSpeed(avg);
        p.windgust = fmt::queryGust(cc.wupeakgust);
        cc.wupeakgust = 0;
        if (fmt::queryWindIsZero(avg))
            p.winddir.clear();
    }
    if (passes(s.peoterr, check.CheckOutTempSensor))
        p.tempf = fmt::queryFahrenheit(d.outdoorC.value_or(0));
    if (!forced)
        p.rainin = fmt::queryRain(advanceRainRing(c_.state.rain, d.rainTotalMM, networkInterval(c_.net.weathernet.WUmins)));
    if (passes(s.pebarerr, check.CheckBaroSensor))
        p.baromin = fmt::queryInchesOfMercury(d.pressureHPa);
    if (d.outdoorRHFullScale || passes(s.peoherr, check.CheckOutHumSensor))
        p.humidity = fmt::queryHumidity(d.outdoorRHDigits, d.outdoorRHFullScale);
    if (!p.humidity.isEmpty())
        p.dewptf = fmt::queryDewPoint(cc.dewPoint.value);
}

void WeatherNetCycle::send(Network n, const QString& id, const QString& password)
{
    const bool logOn = n == Network::WeatherUnderground ? c_.logs.WUactive : c_.logs.HWactive;
    const QString head = QLatin1Char(' ') + networkName(n) + QStringLiteral(" upload ");
    const QString host = n == Network::WeatherUnderground ? c_.net.weathernet.WUhost : c_.net.weathernet.HWhost;
    const char* job = n == Network::WeatherUnderground ? job::WeatherUnderground : job::Weatherforyou;
    c_.desk.setLamp(Lamp::Upload, true);
    const QString url = httpUrl(host, weatherNetQuery(n, id, password, c_.state.pieces));
    if (url.isEmpty()) {
        c_.state.varmsg = QStringLiteral("the upload server setting is not usable");
        if (logOn)
            c_.desk.log(head + QStringLiteral("Failure. ") + c_.state.varmsg);
        c_.desk.failed(job, head + QStringLiteral("Failure. ") + c_.state.varmsg);
        c_.desk.setLamp(Lamp::Upload, false);
        return;
    }
    c_.Inet1.RequestTimeout = c_.requestTimeoutMs;
    const platform::InetReply reply = c_.Inet1.OpenURL(url);
    platform::yieldOnce();
    c_.state.RetString = QString::fromLatin1(reply.body.left(50));
    const ReplyVerdict v = classifyReply(n, reply);
    c_.state.varmsg = v.varmsg;
    const bool ended = waitFor([this] { return !c_.Inet1.StillExecuting(); }, c_.requestTimeoutMs);
    const QString outcome = !ended     ? head + QStringLiteral("Failure. Connection timed out")
                            : v.timedOut ? head + QStringLiteral("Failure. ") + v.varmsg
                                         : head + v.varmsg;
    if (logOn)
        c_.desk.log(outcome);
    if (ended && v.ok)
        c_.desk.succeeded(job);
    else
        c_.desk.failed(job, outcome);
    c_.desk.setLamp(Lamp::Upload, false);
}

}  // namespace netservices
