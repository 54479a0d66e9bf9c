/*
 * Builds the weather networks' upload request and reads their replies. weatherNetQuery joins the
 * encoded pieces into a path and query. advanceRainRing turns the station's rain counter into the
 * last hour's inches, one timed cycle at a time, using the interval from networkInterval.
 * classifyReply turns an answer, a timeout or a failed connection into an ok flag and a log
 * message.
 */
#include "netservices/WeatherNetQuery.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "netservices/NetUrl.h"
#include "platform/Inet.h"

#include <algorithm>
#include <cmath>

namespace netservices {
namespace {

// Inches per millimetre; the ring's whole-mm total is multiplied by it.
constexpr double kInch = 0.0393700787401575;

}  // namespace

QString networkName(Network n)
{
    return n == Network::WeatherUnderground ? QStringLiteral("Weather Underground") : QStringLiteral("Weatherforyou");
}

QString weatherNetQuery(Network n, const QString& id, const QString& password, const WeatherNetPieces& p)
{
    QString q = n == Network::WeatherUnderground
                    ? QStringLiteral("/weatherstation/updateweatherstation.php?action=updateraw&ID=")
                    : QStringLiteral("/weatherstations/vwsupdate.php?ID=");
    // Each piece appends its key as written and its value percent-encoded by queryValue, so an
    // empty value still sends the key with nothing after it; weather and clouds always go out this
    // way.
    auto piece = [&q](const char* key, const QString& value) {
        q += QLatin1String(key);
        q += QString::fromLatin1(queryValue(value));
    };
    q += QString::fromLatin1(queryValue(id));
    piece("&PASSWORD=", password);
    piece("&dateutc=", p.wudateutc);
    if (!p.winddir.isEmpty())
        piece("&winddir=", p.winddir);
    piece("&windspeedmph=", p.windspeed);
    piece("&windgustmph=", p.windgust);
    piece("&tempf=", p.tempf);
    piece("&rainin=", p.rainin);
    if (!p.baromin.isEmpty())
        piece("&baromin=", p.baromin);
    if (!p.humidity.isEmpty()) {
        piece("&dewptf=", p.dewptf);
        piece("&humidity=", p.humidity);
    }
    piece("&weather=", {});
    piece("&clouds=", {});
    piece("&softwaretype=", QStringLiteral("Ostrel 2.02"));
    return q;
}

int networkInterval(const QString& txtWUmins)
{
    // Rounded half to even, then held to 5..60: "7.5" gives 8, "2.5" gives 2 and then 5, and a
    // non-number gives 10.
    const std::optional<double> v = num::parse(txtWUmins.trimmed());
    if (!v)
        return 10;
    return int(std::clamp(num::roundHalfEven(*v), 5.0, 60.0));
}

std::optional<float> advanceRainRing(WeatherNetRain& r, double counterMm, int intervalMinutes)
{
    // Slots per hour, by integer division: 10 minutes gives 6, 7 gives 8 and 5 gives 12, all
    // within the 15-slot array.
    r.wuloadcount = 60 / std::clamp(intervalMinutes, 5, 60);
    if (r.wuloadsdone == 0) {
        r.wurainstart = counterMm;
        r.wuloadsdone = 1;
        r.ringLoadCount = r.wuloadcount;
        return std::nullopt;
    }
    // The interval changed since the slots were filled, so every slot is cleared and filling
    // restarts at slot 1.
    if (r.ringLoadCount != r.wuloadcount) {
        std::fill(std::begin(r.WeatherNetRainRing), std::end(r.WeatherNetRainRing), qint16(0));
        r.wuloadsdone = 1;
        r.ringLoadCount = r.wuloadcount;
    }
    if (r.wuloadsdone > r.wuloadcount)
        r.wuloadsdone = 1;
    // Baseline 10.0 and counter 12.4 give 2.4 mm, stored as 2; a counter below the baseline gives
    // 0.
    r.wuhourrain = std::max(0.0, counterMm - r.wurainstart);
    const double slot = std::min(num::roundHalfEven(r.wuhourrain), 32767.0);
    r.WeatherNetRainRing[r.wuloadsdone] = qint16(slot);
    ++r.wuloadsdone;
    r.wurainstart = counterMm;
    int total = 0;
    for (int i = 1; i <= r.wuloadcount; ++i)
        total += r.WeatherNetRainRing[i];
    r.wuTotalRain = float(total);
    // After the hour's last slot is written, the next write goes to slot 1 again.
    if (r.wuloadsdone > r.wuloadcount)
        r.wuloadsdone = 1;
    // A total of 2 mm gives 0.0787, rounded to 0.08 in.
    r.wutmprain = float(num::roundHalfEven(r.wuTotalRain * kInch, 2));
    return r.wutmprain;
}

ReplyVerdict classifyReply(Network n, const platform::InetReply& reply)
{
    const QString name = networkName(n);
    ReplyVerdict v;
    switch (reply.outcome) {
    case platform::InetReply::Answered:
        // 404 is tested before the general non-2xx test so that it gets its own message; a 2xx
        // reply with an empty body also fails.
        if (reply.status == 404) {
            v.varmsg = name + QStringLiteral(" File not found (Error 404)");
        } else if (reply.status < 200 || reply.status > 299) {
            v.varmsg = name + QStringLiteral(" Server error (Error %1)").arg(reply.status);
        } else if (reply.body.isEmpty()) {
            v.varmsg = name + QStringLiteral(" Server sent an empty reply (status %1)").arg(reply.status);
        } else {
            v.ok = true;
            v.varmsg = QStringLiteral("OK");
        }
        break;
    case platform::InetReply::TimedOut:
        v.timedOut = true;
        v.varmsg = QStringLiteral("Timed Out");
        break;
    // Any other outcome, such as a failed connection, is logged as the server not being found.
    default:
        v.varmsg = name + QStringLiteral(" Server not found");
        break;
    }
    return v;
}

}  // namespace netservices
