/*
 * Checks how a weather network upload is built and judged: the query built from WeatherNetPieces,
 * the fmt helpers that turn metric readings into query texts, networkInterval's limits, the hourly
 * rain ring that advanceRainRing keeps in a WeatherNetRain, and classifyReply's verdict on a
 * server's answer. The rain tests depend on call order, because each advanceRainRing call moves
 * the ring one slot and measures rain against the counter seen by the call before.
 */
#include "netservices/WeatherNetQuery.h"

#include "core/NumberText.h"
#include "formatting/ReadingFormat.h"

#include "support/NetFakes.h"
#include "platform/Inet.h"

#include <gtest/gtest.h>

using namespace netservices;

namespace {

TEST(WeatherNetQuery, ValuesAreEncodedKeysStayInOrder)
{
    WeatherNetPieces p;
    p.wudateutc = "2026-12-13 18:05:09";
    p.winddir = "220";
    p.windspeed = "006";
    p.windgust = "12.1";
    p.tempf = "54.1";
    p.rainin = "0.00";
    p.baromin = "29.91";
    p.dewptf = "50.4";
    p.humidity = "87";
    // The station ID and password are percent-encoded (space as %20, "+" as %2B), so they cannot
    // split a query field; the pieces follow in a fixed key order whatever order they were set in.
    EXPECT_EQ(weatherNetQuery(Network::WeatherUnderground, "KX#1 +", "p&w=d+%", p),
              "/weatherstation/updateweatherstation.php?action=updateraw&ID=KX%231%20%2B&PASSWORD=p%26w%3Dd%2B%25"
              "&dateutc=2026-12-13%2018%3A05%3A09&winddir=220&windspeedmph=006&windgustmph=12.1&tempf=54.1"
              "&rainin=0.00&baromin=29.91&dewptf=50.4&humidity=87&weather=&clouds=&softwaretype=Ostrel%202.02");

    // Left-out pieces; tempf and rainin stay with empty values.
    WeatherNetPieces e;
    e.wudateutc = "2026-12-13 18:05:09";
    // Weatherforyou has its own path and no action key; unset wind speeds go out as 0, while
    // winddir, baromin, dewptf and humidity are dropped.
    EXPECT_EQ(weatherNetQuery(Network::Weatherforyou, "HW1", "", e),
              "/weatherstations/vwsupdate.php?ID=HW1&PASSWORD=&dateutc=2026-12-13%2018%3A05%3A09&windspeedmph=0"
              "&windgustmph=0&tempf=&rainin=&weather=&clouds=&softwaretype=Ostrel%202.02");
}

TEST(WeatherNetQuery, ValueTexts)
{
    EXPECT_EQ(fmt::queryWindDirection(5), "005");
    EXPECT_EQ(fmt::queryWindDirection(90), "090");
    EXPECT_EQ(fmt::queryWindDirection(360), "360");
    EXPECT_EQ(fmt::queryWindSpeed(3.1), "006");  // Int(6.93)
    EXPECT_EQ(fmt::queryWindSpeed(0), "000");
    // 44.9 m/s is about 100.4 mph, cut to the whole number "100".
    EXPECT_EQ(fmt::queryWindSpeed(44.9), "100");
    // The direction is left out exactly when the speed text reads 0.
    for (const double ms : {0.0, 0.2, 0.44, 0.45, 0.447, 0.448, 1.0, 44.9})
        EXPECT_EQ(fmt::queryWindIsZero(ms), num::val(fmt::queryWindSpeed(ms)) == 0) << ms;
    EXPECT_EQ(fmt::queryGust(7), "007");
    EXPECT_EQ(fmt::queryGust(12), "012");
    // A whole-number gust is padded to three digits; one with a fraction keeps one decimal and no
    // padding.
    EXPECT_EQ(fmt::queryGust(5.4), "5.4");
    EXPECT_EQ(fmt::queryGust(12.1), "12.1");
    EXPECT_EQ(fmt::queryFahrenheit(12.3), "54.1");
    EXPECT_EQ(fmt::queryFahrenheit(-3.2), "26.2");  // 26.24
    EXPECT_EQ(fmt::queryFahrenheit(0.25), "32.4");  // 32.45 to even
    // Pressure goes from hPa to inches of mercury with two decimals: 1013 × 0.02953 ≈ 29.91.
    EXPECT_EQ(fmt::queryInchesOfMercury(1013), "29.91");
    EXPECT_EQ(fmt::queryInchesOfMercury(998), "29.47");
    EXPECT_EQ(fmt::queryDewPoint(10.2), "50.4");
    EXPECT_EQ(fmt::queryDewPoint(-3), "26.6");

    // The upload interval in minutes is held between 5 and 60; a text that is not a number gives
    // 10.
    EXPECT_EQ(networkInterval("10"), 10);
    EXPECT_EQ(networkInterval("0"), 5);
    EXPECT_EQ(networkInterval("3"), 5);
    EXPECT_EQ(networkInterval("90"), 60);
    EXPECT_EQ(networkInterval("x"), 10);
}

TEST(WeatherNetQuery, RainRing)
{
    // With a 10-minute interval the ring has six slots, one hour. Each call stores the millimetres
    // since the previous counter reading in the next slot and returns the hour's sum, shown in
    // inches (1 mm ≈ 0.04 in).
    WeatherNetRain r;
    const struct {
        double counter;
        int interval;
        const char* text;
        int next;  // wuloadsdone afterwards
    } steps[] = {
        {100, 10, "0.00", 1},  // baseline only, whatever fell before
        {101, 10, "0.04", 2},  // 1 mm
        {105, 10, "0.2", 3},   // 5 mm in the hour
        {2, 10, "0.2", 4},     // the counter was reset: nothing added, new baseline
        {4, 10, "0.28", 5},    // 7 mm
        {4, 10, "0.28", 6},
        {4, 10, "0.28", 1},    // the sixth slot: the hour is full
        {4, 10, "0.24", 2},    // slot 1 (1 mm) overwritten with 0
        {4.5, 10, "0.08", 3},  // 0.5 mm rounds to 0 (halves to even); 2 mm left in the hour
        {10, 5, "0.24", 2},    // a new interval starts the ring afresh: 5.5 mm rounds to 6
        {10, 5, "0.24", 3},
    };
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(fmt::queryRain(advanceRainRing(r, s.counter, s.interval)), QString::fromLatin1(s.text));
        EXPECT_EQ(r.wuloadsdone, s.next);
    }
    // After the switch to 5 minutes the ring holds 12 slots, and slot 1 holds the 6 mm from the
    // restart step.
    EXPECT_EQ(r.wuloadcount, 12);
    EXPECT_EQ(r.WeatherNetRainRing[1], 6);

    // 60 minutes: one slot, written by every cycle.
    WeatherNetRain hourly;
    // The first call only sets the baseline; 10 mm then reads 0.39 in, and the next 2 mm replace
    // it because the single slot is overwritten.
    advanceRainRing(hourly, 0, 60);
    EXPECT_EQ(fmt::queryRain(advanceRainRing(hourly, 10, 60)), "0.39");
    EXPECT_EQ(fmt::queryRain(advanceRainRing(hourly, 12, 60)), "0.08");
    EXPECT_EQ(hourly.wuloadsdone, 1);

    // A hand-edited interval of 0 is held to 5 minutes: 12 slots, never past the ring.
    WeatherNetRain fast;
    // The counter rises 1 mm per call; after 40 calls the sum covers only the last 12 slots, 12
    // mm.
    for (int n = 0; n < 40; ++n)
        advanceRainRing(fast, n, 0);
    EXPECT_EQ(fast.wuloadcount, 12);
    EXPECT_EQ(fast.wuTotalRain, 12.0f);
}

TEST(WeatherNetQuery, ReplyClassification)
{
    using R = platform::InetReply;
    const struct {
        R::Outcome outcome;
        int status;
        QByteArray body;
        bool ok;
        QString varmsg;
    } cases[] = {
        {R::Answered, 200, "success", true, "OK"},
        {R::Answered, 204, "x", true, "OK"},
        {R::Answered, 200, "", false, "Weather Underground Server sent an empty reply (status 200)"},
        {R::Answered, 200, QByteArray(60, 'x') + "404", true, "OK"},
        {R::Answered, 404, "not here", false, "Weather Underground File not found (Error 404)"},
        {R::Answered, 401, "bad password", false, "Weather Underground Server error (Error 401)"},
        {R::Answered, 500, "oops", false, "Weather Underground Server error (Error 500)"},
        {R::Answered, 302, "moved", false, "Weather Underground Server error (Error 302)"},
        {R::ConnectFailed, 0, "", false, "Weather Underground Server not found"},
        {R::HostNotFound, 0, "", false, "Weather Underground Server not found"},
        {R::Failed, 0, "", false, "Weather Underground Server not found"},
        {R::TimedOut, 0, "", false, "Timed Out"},
    };
    // A 2xx status with a non-empty body is accepted, even if the body holds "404". A 404 reads as
    // file not found, other statuses as a server error, each connection failure as server not
    // found, and only a timeout sets timedOut.
    for (const auto& c : cases) {
        R reply;
        reply.outcome = c.outcome;
        reply.status = c.status;
        reply.body = c.body;
        const ReplyVerdict v = classifyReply(Network::WeatherUnderground, reply);
        EXPECT_EQ(v.ok, c.ok) << c.varmsg.toStdString();
        EXPECT_EQ(v.varmsg, c.varmsg);
        EXPECT_EQ(v.timedOut, c.outcome == R::TimedOut);
    }
    R notFound;
    notFound.outcome = R::Answered;
    notFound.status = 404;
    // The message starts with the network's name, so the same 404 reads differently for
    // Weatherforyou.
    EXPECT_EQ(classifyReply(Network::Weatherforyou, notFound).varmsg, "Weatherforyou File not found (Error 404)");
}

}  // namespace
