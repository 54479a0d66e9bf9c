/*
 * Drives WeatherNetCycle, which sends readings to Weather Underground and a second network (the HW
 * settings), then runs an APRS session, against local peers that record each request line. The
 * fixture fills in a fixed reading, clock, credentials and settings; cycle() wraps these fields
 * into a WeatherNetContext, and the cycle keeps reading them, so tests change them after building
 * it. queryOf parses recorded request lines back into decoded pairs, which the tests compare with
 * expected values. The tests cover the timer cadence, per-sensor query fields, failure replies and
 * their logging, refusals, and a failed connection.
 */
#include "netservices/WeatherNetCycle.h"

#include "support/JobDoubles.h"
#include "support/NetFakes.h"
#include "support/NetPeers.h"
#include "publish/PublishWorld.h"
#include "platform/Inet.h"
#include "support/WaitLimit.h"

#include <memory>

#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace netservices;

namespace {

// A request line's query as (key, decoded value) pairs, in order.
QList<QPair<QString, QString>> queryOf(const QString& requestLine)
{
    // The request line has the form "GET target HTTP/1.1", so field 1 is the target.
    const QString target = requestLine.section(QLatin1Char(' '), 1, 1);
    QList<QPair<QString, QString>> out;
    // Pieces after the first '?' are split on '&', so an '&' inside a value must arrive encoded or
    // it splits the pair.
    for (const QString& piece : target.section(QLatin1Char('?'), 1).split(QLatin1Char('&'))) {
        const QString key = piece.section(QLatin1Char('='), 0, 0);
        // Taking everything after the first '=' keeps a value whole even if it holds another '='.
        const QString raw = piece.section(QLatin1Char('='), 1);
        // A raw space or colon means a value was sent without percent-encoding, as "hw:pass" must
        // go out as hw%3Apass.
        EXPECT_FALSE(raw.contains(QLatin1Char(' ')) || raw.contains(QLatin1Char(':'))) << raw.toStdString();
        out.append({key, QUrl::fromPercentEncoding(raw.toLatin1())});
    }
    return out;
}

QStringList keysOf(const QList<QPair<QString, QString>>& q)
{
    QStringList k;
    for (const auto& p : q)
        k << p.first;
    return k;
}

QString valueOf(const QList<QPair<QString, QString>>& q, const QString& key)
{
    for (const auto& p : q)
        if (p.first == key)
            return p.second;
    // The sentinel tells a missing key apart from a key sent with an empty value, which the cases
    // check separately.
    return "<absent>";
}

class WeatherNet : public ::testing::Test {
public:
    void SetUp() override
    {
        // Rerun between cases, so every case starts from this same reading.
        decoded = StationReading{};
        decoded.avgDeg = 220;
        decoded.avgMS = 3.1;
        decoded.outdoorC = 12.3;
        decoded.pressureHPa = 1013;
        decoded.outdoorRH = 87;
        decoded.rainTotalMM = 123;
        decoded.outdoorRHDigits = {0x87, 2};
        // Sent as dateutc.
        clock.dtvar = QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9), Qt::UTC);
        cc.wupeakgust = 12.1;
        cc.dewPoint.value = 10.2;
        net.weathernet.WUactive = true;
        net.weathernet.WUuser = "KXYZ123";
        // With 10, the tenth timer tick uploads.
        net.weathernet.WUmins = "10";
        creds.wunderuser = "KX#1";
        // Credentials with '&', a space, '+' and ':' exercise the query encoding.
        creds.wunderpass = "p&ss w+rd";
        creds.HWuser = "HW1";
        creds.HWpass = "hw:pass";
        logs.WUactive = logs.HWactive = true;
    }
    // A cycle with its state as at the main window's load.
    std::unique_ptr<WeatherNetCycle> cycle(int timeoutMs = 10000)
    {
        // Fresh state for each cycle, so the tick counter and the rain baseline start over.
        state = WeatherNetState{};
        // The FTP upload and the mail are registered as long jobs, so tests can show the cycle
        // does not wait for them.
        rules.attach(LongJob::FtpUpload, ftp);
        rules.attach(LongJob::Mail, mail);
        WeatherNetRun flags{run, lanClient, rules};
        publish::SensorCheckCalls checks{[this] { check("wind"); }, [this] { check("wind2"); },
                                         [this] { check("temp"); }, [this] { check("hum"); },
                                         [this] { check("baro"); }};
        WeatherNetReading data{decoded, clock, cc, sensors, checks};
        aprs.onRun = [this] { desk.log(" (APRS session)"); };
        // timeoutMs limits how long an upload waits for its reply.
        WeatherNetContext c{flags, data, net, creds, logs, location, utc, desk, connection, inet, state, &aprs,
                            timeoutMs};
        return std::make_unique<WeatherNetCycle>(c);
    }
    // One cycle, to its end.
    static void runOnce(WeatherNetCycle& c, bool forced = false)
    {
        c.wunderground(forced);
        // Waits for the cycle's end, bounded by HungMs.
        ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.running(); }, HungMs));
    }
    // timWU's tick, and the cycle it may start to its end.
    static void tick(WeatherNetCycle& c)
    {
        c.timWU_Timer();
        // Returns at once when the tick started no cycle.
        ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.running(); }, HungMs));
    }
    // A sensor check (each starts from sensorsok true) that finds the sensors
    // listed in failing in error.
    void check(const QString& which)
    {
        checksRun << which;
        // Each check resets sensorsok first, so it reflects only the latest check.
        sensors.sensorsok = true;
        if (!failing.contains(which))
            return;
        sensors.sensorsok = false;
        if (which == "wind") sensors.pewgerr = true;
        if (which == "wind2") sensors.pecfgerr = true;
        if (which == "temp") sensors.peoterr = true;
        if (which == "hum") sensors.peoherr = true;
        if (which == "baro") sensors.pebarerr = true;
    }
    void point(const WeatherNetPeer& wu, const WeatherNetPeer* hw = nullptr)
    {
        net.weathernet.WUhost = wu.host();
        // HWhost keeps its previous value when no second peer is given.
        if (hw)
            net.weathernet.HWhost = hw->host();
    }

    // Declared before run, which is built from fullystarted, and the tests change it afterwards.
    bool fullystarted = true, lanClient = false, forced = false;
    RunState run{fullystarted};
    JobRules rules;
    HeldJob ftp, mail;  // an FTP upload and a mail, running while held
    StandInJob aprs;  // the APRS session: its line, then its end
    StationReading decoded;
    StationClock clock;
    CurrentConditions cc;
    SensorStatus sensors;
    InternetSettings net;
    UploadCredentials creds;
    ProgramLogSettings logs;
    LocationSettings location;
    publish::UtcTexts utc;
    RecordingDesk desk;
    ScriptedConnection connection;
    platform::Inet inet;
    WeatherNetState state;
    QStringList failing;
    QStringList checksRun;
};

// The full key order when every reading is valid; cases remove the keys they expect to be dropped.
const QStringList allKeys{"action", "ID", "PASSWORD", "dateutc", "winddir", "windspeedmph", "windgustmph", "tempf",
                          "rainin", "baromin", "dewptf", "humidity", "weather", "clouds", "softwaretype"};

TEST_F(WeatherNet, TimedCycleSendsOneRequestToEachNetworkThenAprs)
{
    TimeZoneScope zone{"UTC0"};  // the reading's time is the UTC time sent
    WeatherNetPeer wu, hw;
    ASSERT_TRUE(wu.ok() && hw.ok());
    point(wu, &hw);
    net.weathernet.HWactive = true;
    net.weathernet.APRSactive = true;
    auto c = cycle();
    // Ticks one through nine send nothing.
    for (int minute = 1; minute < 10; ++minute)
        tick(*c);
    EXPECT_TRUE(wu.requests().isEmpty());
    tick(*c);  // the tenth minute
    EXPECT_EQ(c->state().wundercount, 0);

    ASSERT_EQ(wu.requests().size(), 1);
    ASSERT_EQ(hw.requests().size(), 1);
    EXPECT_TRUE(wu.requests()[0].startsWith("GET /weatherstation/updateweatherstation.php?action=updateraw&ID="));
    EXPECT_TRUE(hw.requests()[0].startsWith("GET /weatherstations/vwsupdate.php?ID=HW1&PASSWORD=hw%3Apass&"));
    const auto q = queryOf(wu.requests()[0]);
    EXPECT_EQ(keysOf(q), allKeys);
    // Worked values: 12.3 °C × 1.8 + 32 = 54.14, sent as 54.1; 1013 hPa gives 29.91 inHg; a 10.2
    // °C dew point gives 50.36 °F, sent as 50.4; the first cycle takes the rain baseline, so it
    // sends 0.00.
    const QList<QPair<QString, QString>> expected{
        {"action", "updateraw"}, {"ID", "KX#1"}, {"PASSWORD", "p&ss w+rd"}, {"dateutc", "2026-12-13 18:05:09"},
        {"winddir", "220"}, {"windspeedmph", "006"}, {"windgustmph", "12.1"}, {"tempf", "54.1"},
        {"rainin", "0.00"}, {"baromin", "29.91"}, {"dewptf", "50.4"}, {"humidity", "87"}, {"weather", ""},
        {"clouds", ""}, {"softwaretype", "Ostrel 2.02"}};
    EXPECT_EQ(q, expected);
    // A successful send clears the peak gust.
    EXPECT_EQ(cc.wupeakgust, 0);
    EXPECT_EQ(desk.lines, QStringList({" Weather Underground upload OK", " Weatherforyou upload OK",
                                       " (APRS session)"}));
    // The lamp goes on and off around each network's upload.
    EXPECT_EQ(desk.events, QStringList({"lamp 2 on", "lamp 2 off", "lamp 2 on", "lamp 2 off"}));
    for (const QString& l : desk.lines)
        EXPECT_FALSE(l.contains("p&ss") || l.contains("hw:pass") || l.contains("http")) << l.toStdString();

    // The next cycle's rain comes from the ring: 2 mm since the baseline.
    decoded.rainTotalMM = 125;
    for (int minute = 0; minute < 10; ++minute)
        tick(*c);
    ASSERT_EQ(wu.requests().size(), 2);
    EXPECT_EQ(valueOf(queryOf(wu.requests()[1]), "rainin"), "0.08");
}

TEST_F(WeatherNet, QueryForEachReading)
{
    WeatherNetPeer wu;
    ASSERT_TRUE(wu.ok());
    point(wu);
    struct Case {
        const char* name;
        std::function<void(WeatherNet&)> setup;
        QStringList absent;
        QList<QPair<QString, QString>> values;
    };
    const Case cases[] = {
        {"wind calm", [](WeatherNet& t) { t.decoded.avgMS = 0.2; }, {"winddir"},
         {{"windspeedmph", "000"}, {"windgustmph", "12.1"}}},
        {"wind sensor error", [](WeatherNet& t) { t.failing << "wind"; }, {"winddir"},
         {{"windspeedmph", "0"}, {"windgustmph", "0"}, {"tempf", "54.1"}}},
        {"wind record error", [](WeatherNet& t) { t.sensors.pecfgerr = true; }, {"winddir"},
         {{"windspeedmph", "0"}, {"windgustmph", "0"}}},
        {"temperature error", [](WeatherNet& t) { t.failing << "temp"; }, {}, {{"tempf", ""}}},
        {"barometer error", [](WeatherNet& t) { t.failing << "baro"; }, {"baromin"}, {{"humidity", "87"}}},
        {"humidity error", [](WeatherNet& t) { t.failing << "hum"; }, {"dewptf", "humidity"}, {{"baromin", "29.91"}}},
        {"humidity over range, sensor in error",
         [](WeatherNet& t) {
             t.decoded.outdoorRHDigits = {0x97, 2};
             t.decoded.outdoorRH = 97;
             t.decoded.outdoorRHFullScale = true;
             t.sensors.peoherr = true;
         },
         {}, {{"humidity", "100"}, {"dewptf", "50.4"}}},
        {"forced cycle",
         [](WeatherNet& t) {
             t.forced = true;
             t.net.weathernet.WUactive = false;
             t.net.weathernet.APRSactive = true;  // something is on
         },
         {}, {{"rainin", ""}, {"windgustmph", "12.1"}}},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp restores the reading and settings; the lines after it reset the fields SetUp
        // leaves alone.
        SetUp();
        sensors = SensorStatus{};
        failing.clear();
        checksRun.clear();
        desk = RecordingDesk{};
        forced = false;
        net.weathernet.APRSactive = false;
        c.setup(*this);
        auto cy = cycle();
        runOnce(*cy, forced);
        // Each case adds exactly one request to the shared peer.
        ASSERT_EQ(wu.requests().size(), ++sent);
        const auto q = queryOf(wu.requests().last());
        QStringList keys = allKeys;
        for (const QString& a : c.absent)
            keys.removeAll(a);
        EXPECT_EQ(keysOf(q), keys);
        for (const auto& [key, value] : c.values)
            EXPECT_EQ(valueOf(q, key), value) << key.toStdString();
        if (c.name == QStringLiteral("forced cycle")) {
            EXPECT_EQ(cy->state().rain.wuloadsdone, 0);  // no baseline taken
            EXPECT_EQ(desk.statusShows, QStringList{wutext::ForcedUpload});
        }
        if (c.name == QStringLiteral("wind sensor error")) {
            // A failed wind check leaves the gust for the next cycle instead of clearing it.
            EXPECT_EQ(cc.wupeakgust, 12.1);  // kept for the next cycle
            // The checks run in this order, and wind2 is not among them.
            EXPECT_EQ(checksRun, QStringList({"wind", "temp", "baro", "hum"}));
        }
    }

    // A forced cycle with a 4-character station ID and the upload off sends nothing there.
    SetUp();
    net.weathernet.WUactive = false;
    net.weathernet.WUuser = "KX12";
    net.weathernet.APRSactive = true;
    runOnce(*cycle(), true);
    EXPECT_EQ(wu.requests().size(), sent);
}

TEST_F(WeatherNet, RepliesThatAreFailures)
{
    const struct {
        const char* name;
        WeatherNetPeer::Options peer;
        QString line;
    } cases[] = {
        {"404", {404, "not here", false}, " Weather Underground upload Weather Underground File not found (Error 404)"},
        {"401", {401, "bad password", false}, " Weather Underground upload Weather Underground Server error (Error 401)"},
        {"500", {500, "oops", false}, " Weather Underground upload Weather Underground Server error (Error 500)"},
        {"empty 200", {200, "", false},
         " Weather Underground upload Weather Underground Server sent an empty reply (status 200)"},
        {"stall", {200, "", true}, " Weather Underground upload Failure. Timed Out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherNetPeer wu(c.peer);
        ASSERT_TRUE(wu.ok());
        point(wu);
        desk = RecordingDesk{};
        // Only the stall gets the 400 ms limit, so only it ends by timing out.
        runOnce(*cycle(c.peer.stall ? 400 : 10000));  // only a stall waits out the limit
        EXPECT_EQ(wu.requests().size(), 1);
        EXPECT_EQ(desk.lines, QStringList{c.line});
        // The failure line also stays as the job's standing text.
        EXPECT_EQ(desk.standing.value(job::WeatherUnderground), c.line);  // and on the main window
        // No request is left in flight after any failure.
        EXPECT_FALSE(inet.StillExecuting());
    }

    // No server at all.
    desk = RecordingDesk{};
    net.weathernet.WUhost = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    runOnce(*cycle());
    EXPECT_EQ(desk.lines, QStringList{" Weather Underground upload Weather Underground Server not found"});
    // The log switch off: nothing logged, a failure still on the main window.
    desk = RecordingDesk{};
    logs.WUactive = false;
    runOnce(*cycle());
    // With the log switch off, nothing is logged, yet the standing failure is kept.
    EXPECT_TRUE(desk.lines.isEmpty());
    EXPECT_EQ(desk.standing.value(job::WeatherUnderground),
              " Weather Underground upload Weather Underground Server not found");
    // The upload still made; once it goes through, the failure is gone.
    WeatherNetPeer wu;
    ASSERT_TRUE(wu.ok());
    point(wu);
    runOnce(*cycle());
    EXPECT_EQ(wu.requests().size(), 1);
    EXPECT_TRUE(desk.lines.isEmpty());
    // A successful upload clears the standing failure.
    EXPECT_TRUE(desk.standing.isEmpty());
}

TEST_F(WeatherNet, RefusalsDeferralAndConnection)
{
    WeatherNetPeer wu;
    ASSERT_TRUE(wu.ok());
    point(wu);

    // A LAN client and a closing program each refuse the cycle, so no request goes out.
    for (bool* refuse : {&lanClient, &run.ProgramClosing}) {
        *refuse = true;
        runOnce(*cycle());
        *refuse = false;
    }
    fullystarted = false;
    auto notStarted = cycle();
    for (int i = 0; i < 12; ++i)
        tick(*notStarted);
    // Twelve ticks before the program has fully started leave the counter at zero.
    EXPECT_EQ(notStarted->state().wundercount, 0);
    fullystarted = true;
    EXPECT_TRUE(wu.requests().isEmpty());

    // It waits for no other job: an FTP upload and a mail running, it sends.
    ftp.hold();
    mail.hold();
    runOnce(*cycle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return wu.requests().size() == 1; }, HungMs));
    // The cycle is not left owed to the job rules.
    EXPECT_FALSE(rules.owed(LongJob::WeatherNet));
    ftp.release();
    mail.release();
    desk = RecordingDesk{};
    connection.calls.clear();

    // Not connected and, by default, not reachable.
    connection.connected = false;
    runOnce(*cycle());
    EXPECT_EQ(wu.requests().size(), 1);  // none more
    // The connection is asked twice, then tested, and hung up after the failure.
    EXPECT_EQ(connection.calls, QStringList({"IsConnected", "IsConnected", "CheckInternet", "HangUpDialUp"}));
    ASSERT_EQ(desk.balloons.size(), 1);
    EXPECT_EQ(desk.balloons[0].title, "Upload Error");
    EXPECT_EQ(desk.balloons[0].text, "Ostrel was unable to make a connection\r\n"
                                     "and did not complete Weather Underground upload!");
    EXPECT_EQ(desk.balloons[0].anchor, Anchor::TxtHeatInd);
    // Both lines appear: each follows its own log switch, and both log switches are on.
    EXPECT_EQ(desk.lines, QStringList({" Weather Underground upload failed: Unable to connect to Internet",
                                       " Weatherforyou upload failed: Unable to connect to Internet"}));
    // On the main window for the uploads that are on (Weather Underground alone).
    EXPECT_EQ(desk.standing.keys(), QStringList{job::WeatherUnderground});
    EXPECT_EQ(desk.standing.value(job::WeatherUnderground), desk.lines[0]);

    // With APRS uploads on, their failure line too (with its own switch),
    // and it stands on the main window as the others do.
    desk = RecordingDesk{};
    connection.calls.clear();
    net.weathernet.APRSactive = true;
    logs.LogAPRS = true;
    logs.WUactive = logs.HWactive = false;
    runOnce(*cycle());
    EXPECT_EQ(desk.lines, QStringList{" APRS upload failed: Unable to connect to Internet"});
    EXPECT_EQ(desk.standing.value(job::Aprs), desk.lines.value(0));
    logs.LogAPRS = false;
    desk = RecordingDesk{};
    runOnce(*cycle());
    EXPECT_TRUE(desk.lines.isEmpty());
    EXPECT_EQ(desk.standing.value(job::Aprs), " APRS upload failed: Unable to connect to Internet");
    net.weathernet.APRSactive = false;

    // Reachable after all: the upload goes.
    connection.reachable = true;
    runOnce(*cycle());
    EXPECT_EQ(wu.requests().size(), 2);
}

}  // namespace
