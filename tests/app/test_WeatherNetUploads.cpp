// The weather-network uploads and the APRS-IS session as the running program
// makes them: station blocks through the serial link, timWU's minute ticks,
// and real servers on loopback (two web servers recording each request line,
// an APRS-IS server recording each session's bytes). The clock is the test's:
// the sessions' pauses and time limits pass at once while the servers get
// real time to answer.
#include "support/JobClock.h"
#include "support/LocaleScope.h"
#include "support/JobDoubles.h"
#include "support/NetFakes.h"
#include "support/ValueBoxes.h"
#include "support/NetPeers.h"
#include "support/ProgramFixture.h"
#include "support/WaitLimit.h"

#include <QTest>

#include "app/ConfigLoad.h"
#include "app/WeatherNetJobs.h"
#include "core/ValueHelpers.h"
#include "platform/EventPump.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Faults.h"

#include <algorithm>

#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {

using stationsim::Sensor;

using Query = QList<QPair<QString, QString>>;

// A request line's query as (key, decoded value) pairs, in order; the raw
// values carry no blank, ":" or other character that needs encoding.
Query queryOf(const QString& requestLine)
{
    const QString target = requestLine.section(QLatin1Char(' '), 1, 1);
    Query out;
    for (const QString& piece : target.section(QLatin1Char('?'), 1).split(QLatin1Char('&'))) {
        const QString raw = piece.section(QLatin1Char('='), 1);
        for (const QChar c : raw)
            EXPECT_TRUE(c.isLetterOrNumber() || QStringLiteral("%.-_").contains(c)) << raw.toStdString();
        out.append({piece.section(QLatin1Char('='), 0, 0), QUrl::fromPercentEncoding(raw.toLatin1())});
    }
    return out;
}

QStringList keysOf(const Query& q)
{
    QStringList k;
    for (const auto& kv : q)
        k << kv.first;
    return k;
}

QString valueOf(const Query& q, const QString& key)
{
    for (const auto& kv : q)
        if (kv.first == key)
            return kv.second;
    return QStringLiteral("<absent>");
}

// The console's wall-clock time (the program's reading time) as the
// computer's local time: the console and the computer agree here.
QDateTime computerTime(const QDateTime& console)
{
    return QDateTime(console.date(), console.time());
}

const QStringList allKeys{"action", "ID", "PASSWORD", "dateutc", "winddir", "windspeedmph", "windgustmph", "tempf",
                          "rainin", "baromin", "dewptf", "humidity", "weather", "clouds", "softwaretype"};

const QByteArray login = "user CW1234 pass 12345 vers OTL V2.02\r\n";

class WeatherNetProgram : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    }

    // A fresh program (and program log) loaded with the given [Main] keys
    // besides the usual ones (a location, the weather-network and APRS log
    // switches as logSwitches says) and the uploads of uploadTo() in [FTP], as the internet
    // settings dialog stores them.
    void start(const QByteArray& mainKeys = {})
    {
        p.reset();
        QFile::remove(file("osrprog.log"));
        auto fake = std::make_unique<FakeCommPort>();
        port = fake.get();
        p = std::make_unique<Program>(nullptr, std::move(fake));
        p->IniFile.File = file("Ostrel.ini");
        raised.record(p->windows());
        const QByteArray logs = logSwitches ? "True" : "False";
        writeIni("[Main]\nHasRun=True\nfcom1=True\nLatitude=51.5083\nLongitude=-0.1275\nWUactive=" + logs
                 + "\nHWactive=" + logs + "\nLogAPRS=" + logs + "\n" + mainKeys);
        const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
        const QList<QPair<QString, QString>> ftp{
            {"WUactive", flag(!wuHost.isEmpty())}, {"HWactive", flag(!hwHost.isEmpty())},
            {"APRSactive", flag(aprsOn)},          {"WUmins", "10"},
            {"WUuser", "KX#1 2"},                  {"WUpass", helpers::Encrypt("p&ss w+rd", 0)},
            {"HWuser", "HWX12"},                   {"HWpass", helpers::Encrypt("hw:pass", 0)},
            {"APRSuser", "CW1234"},                {"APRSpass", "12345"},
            {"WUhost", wuHost},                    {"HWhost", hwHost}};
        for (const auto& [key, value] : ftp)
            if (!value.isEmpty())
                p->IniFile.SaveSetting("FTP", key, value);
        load();
    }
    // The weather networks' servers (none: that upload off).
    void uploadTo(const WeatherNetPeer* wu, const WeatherNetPeer* hw = nullptr)
    {
        wuHost = wu ? wu->host() : QString();
        hwHost = hw ? hw->host() : QString();
    }
    static QByteArray aprsServers(quint16 primary, quint16 secondary, const char* responds = "yes")
    {
        return QStringLiteral("APRSserver=127.0.0.1\nAPRSport=%1\nAPRS2server=127.0.0.1\nAPRS2port=%2\n"
                              "APRS_server_responds=%3\nAPRS_2server_responds=%3\n")
            .arg(primary)
            .arg(secondary)
            .arg(QString::fromLatin1(responds))
            .toLatin1();
    }

    // One block from the station 10 s after the last, with the marks given.
    void block(const QList<Sensor>& marks = {})
    {
        clock.time = clock.time.addSecs(10);  // no real wait between blocks
        clock.ticks += 10000;
        QByteArray b = stationsim::makeBlock(reading());
        for (Sensor s : marks)
            stationsim::markSensor(b, s);
        port->receive(b);
    }
    stationsim::Reading reading() const
    {
        stationsim::Reading r = stationsim::readingAt(clock.time);
        r.rainTotal = rainCounter;
        r.outHumidity = outHumidity;
        if (shape)
            shape(r);
        return r;
    }
    // Start-up and the first values, each block with the marks given.
    void firstBlocks(const QList<Sensor>& marks = {})
    {
        for (int i = 0; i < 3; ++i)
            block(marks);
        ASSERT_TRUE(p->run.fullystarted);
    }
    // timWU's ticks, one a minute; a tick that starts a cycle is followed by
    // the cycle's end (its requests and its APRS session).
    void minutes(int n)
    {
        for (int i = 0; i < n; ++i) {
            emit p->netServices.timWU.tick();
            settle();
        }
    }
    // The cycle to its end: its APRS session's pauses pass on the test clock.
    void settle()
    {
        const auto ended = [this] { return !p->weatherNetJobs || !p->weatherNetJobs->cycle.running(); };
        EXPECT_TRUE(runJobsUntil(clock, ended, [this] {
            const netservices::AprsSession& s = p->weatherNetJobs->aprs;
            if (echoLimitPasses && s.step() == "waiting for the echo of the call sign")
                return echoLimitPasses();
            return aprsPauseMayPass(s, p->netServices.APRSsock);
        })) << "the cycle did not end";
    }
    // Whether the APRS session's wait for the echo may end by its limit now.
    std::function<bool()> echoLimitPasses;
    // The program-log messages (the stamp cut off) of the uploads.
    QStringList uploadLines() const
    {
        QStringList out;
        for (const QString& l : logLines()) {
            const qsizetype at = l.indexOf(QLatin1String(" Weather"));
            const qsizetype aprs = l.indexOf(QLatin1String(" APRS"));
            if (at >= 0)
                out << l.mid(at);
            else if (aprs >= 0)
                out << l.mid(aprs);
        }
        return out;
    }
    // The packet of APRS.txt as the session sends it.
    QByteArray packetSent() const { return read("APRS.txt").trimmed() + "\r\n\r\n"; }

    QString wuHost, hwHost;
    bool aprsOn = false;
    bool logSwitches = true;
    int rainCounter = 120;
    int outHumidity = 60;
    std::function<void(stationsim::Reading&)> shape;  // the blocks' other values
};

TEST_F(WeatherNetProgram, TimedCyclesSendEachNetworkItsQueryThenThePacketToTheServerThatAnswers)
{
    AprsIsPeer secondary;
    const quint16 refused = closedPort();
    WeatherNetPeer wu, hw;
    ASSERT_TRUE(wu.ok() && hw.ok());
    uploadTo(&wu, &hw);
    aprsOn = true;
    start(aprsServers(refused, secondary.port()));
    EXPECT_FALSE(p->netServices.timWU.isActive());
    firstBlocks();
    EXPECT_TRUE(p->netServices.timWU.isActive());  // started by the station's blocks

    minutes(9);
    EXPECT_TRUE(wu.requests().isEmpty());
    minutes(1);  // the tenth minute
    ASSERT_EQ(wu.requests().size(), 1);
    ASSERT_EQ(hw.requests().size(), 1);

    const QString wuLine = wu.requests()[0];
    EXPECT_TRUE(wuLine.startsWith("GET /weatherstation/updateweatherstation.php?action=updateraw&ID=KX%231%202&"
                                  "PASSWORD=p%26ss%20w%2Brd&dateutc="))
        << wuLine.toStdString();
    EXPECT_TRUE(hw.requests()[0].startsWith("GET /weatherstations/vwsupdate.php?ID=HWX12&PASSWORD=hw%3Apass&"));
    const Query q = queryOf(wuLine);
    EXPECT_EQ(keysOf(q), allKeys);
    // The reading in the station's units: 260 degrees at 3.1 m/s, gusts of
    // 4.2 m/s, 12.0 degrees C, 1013 hPa, 60 %.
    const Query expected{{"action", "updateraw"},
                         {"ID", "KX#1 2"},
                         {"PASSWORD", "p&ss w+rd"},
                         {"dateutc", computerTime(p->stationLink.clock.dtvar).toUTC().toString("yyyy-MM-dd HH:mm:ss")},
                         {"winddir", "260"},
                         {"windspeedmph", "006"},
                         {"windgustmph", "9.4"},
                         {"tempf", "53.6"},
                         {"rainin", "0.00"},
                         {"baromin", "29.91"},
                         {"dewptf", "40.1"},
                         {"humidity", "60"},
                         {"weather", ""},
                         {"clouds", ""},
                         {"softwaretype", "Ostrel 2.02"}};
    EXPECT_EQ(q, expected);
    EXPECT_EQ(queryOf(hw.requests()[0]).mid(2), expected.mid(3));  // the same pieces after the password

    // The APRS-IS session: the primary refuses, the secondary gets the login
    // and the packet of APRS.txt, which genuiview has just written.
    ASSERT_EQ(secondary.connections(), 1);
    const QByteArray packet = packetSent();
    EXPECT_TRUE(packet.startsWith("CW1234>APRS,TCPXX*,qAX,CW1234:@"
                                  + clock.time.toUTC().toString("ddHHmm").toLatin1() + "z5130.50N/00007.65W_260/006g009t053"))
        << packet.toStdString();
    EXPECT_TRUE(packet.endsWith("P000b10130h60OTL\r\n\r\n")) << packet.toStdString();
    EXPECT_TRUE(arrives(secondary, 0, login + packet));

    EXPECT_EQ(uploadLines(), QStringList({" Weather Underground upload OK", " Weatherforyou upload OK",
                                          " APRS upload Failure. Connection refused on primary server",
                                          " APRS upload success "}));
    for (const QString& l : logLines())
        EXPECT_FALSE(l.contains("p&ss") || l.contains("hw:pass") || l.contains("12345") || l.contains("http"))
            << l.toStdString();
    EXPECT_FALSE(p->stationLink.live.lampLit[StatusLamp::WeatherNet]);
    EXPECT_FALSE(p->weatherNetJobs->cycle.running());
    EXPECT_EQ(p->stationLink.cc.wupeakgust, 0);

    // Ten minutes and 5 mm later: the rain of the ring, and the session goes
    // straight to the secondary.
    rainCounter += 5;
    block();
    minutes(10);
    ASSERT_EQ(wu.requests().size(), 2);
    EXPECT_EQ(valueOf(queryOf(wu.requests()[1]), "rainin"), "0.2");
    EXPECT_EQ(valueOf(queryOf(hw.requests()[1]), "rainin"), "0.2");
    EXPECT_EQ(secondary.connections(), 2);
    EXPECT_EQ(uploadLines().mid(4), QStringList({" Weather Underground upload OK", " Weatherforyou upload OK",
                                                 " APRS upload success "}));

    // A configuration load puts the primary back in use.
    initprog(*p);
    minutes(10);
    EXPECT_EQ(uploadLines().mid(7).value(2), " APRS upload Failure. Connection refused on primary server");
    EXPECT_EQ(secondary.connections(), 3);
}

// With the system reporting no connection (and no dialling), each cycle asks
// the reachability test's web server first: a page lets it send; an empty
// page or no server ends it with the notice and a log line per network.
TEST_F(WeatherNetProgram, OfflineTheReachabilityTestDecides)
{
    WeatherNetPeer wu, hw;
    ReachabilityPeers servers;
    ASSERT_TRUE(wu.ok() && hw.ok() && servers.ok());
    uploadTo(&wu, &hw);
    start();
    firstBlocks();
    network.online = false;
    for (const auto& c : servers.cases()) {
        SCOPED_TRACE(c.name);
        raised.clear();
        QFile::remove(file("osrprog.log"));
        p->settings.internet.dialup.NetCheckHost = c.host;
        minutes(10);
        if (c.server) {
            EXPECT_EQ(c.server->requests(), QStringList{"GET /cgi-bin/timer.pl HTTP/1.1"});
        }
        if (c.goesOn) {
            EXPECT_EQ(wu.requests().size(), 1);
            EXPECT_EQ(hw.requests().size(), 1);
            EXPECT_EQ(uploadLines(), QStringList({" Weather Underground upload OK", " Weatherforyou upload OK"}));
        } else {
            EXPECT_TRUE(wu.requests().isEmpty());
            EXPECT_TRUE(hw.requests().isEmpty());
            ASSERT_EQ(raised.size(), 1);
            EXPECT_EQ(raised[0].title, "Upload Error");
            EXPECT_EQ(raised[0].text, "Ostrel was unable to make a connection\r\n"
                                                     "and did not complete Weather Underground upload!");
            EXPECT_EQ(uploadLines(), QStringList({" Weather Underground upload failed: Unable to connect to Internet",
                                                  " Weatherforyou upload failed: Unable to connect to Internet"}));
        }
        EXPECT_FALSE(p->weatherNetJobs->cycle.running());
    }
}

TEST_F(WeatherNetProgram, SensorErrorsOfTheStationShapeTheQuery)
{
    WeatherNetPeer wu, hw;
    ASSERT_TRUE(wu.ok() && hw.ok());
    const struct {
        const char* name;
        QList<Sensor> marks;
        int humidity;
        QStringList absent;
        Query values;
    } cases[] = {
        {"normal reading", {}, 60, {}, {{"windspeedmph", "006"}, {"tempf", "53.6"}, {"humidity", "60"}}},
        {"wind sensor error", {Sensor::Wind}, 60, {"winddir"},
         {{"windspeedmph", "0"}, {"windgustmph", "0"}, {"tempf", "53.6"}}},
        {"outdoor temperature error", {Sensor::OutdoorTemperature}, 60, {}, {{"tempf", ""}, {"windspeedmph", "006"}}},
        {"barometer error", {Sensor::Barometer}, 60, {"baromin"}, {{"humidity", "60"}}},
        {"outdoor humidity error", {Sensor::OutdoorHumidity}, 60, {"dewptf", "humidity"}, {{"baromin", "29.91"}}},
        {"humidity over the station's range", {}, 99, {}, {{"humidity", "100"}}},
    };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outHumidity = c.humidity;
        uploadTo(&wu, &hw);
        start();
        firstBlocks(c.marks);
        minutes(10);
        ++sent;
        ASSERT_EQ(wu.requests().size(), sent);
        ASSERT_EQ(hw.requests().size(), sent);
        const Query q = queryOf(wu.requests().last());
        QStringList keys = allKeys;
        for (const QString& a : c.absent)
            keys.removeAll(a);
        EXPECT_EQ(keysOf(q), keys);
        for (const auto& [key, value] : c.values)
            EXPECT_EQ(valueOf(q, key), value) << key.toStdString();
        // Weatherforyou gets the same pieces after its ID and password.
        EXPECT_EQ(queryOf(hw.requests().last()).mid(2), q.mid(3));
        EXPECT_EQ(uploadLines(), QStringList({" Weather Underground upload OK", " Weatherforyou upload OK"}));
    }
}

// The query's numbers are the networks' ("." whatever the desktop's
// separator): the same texts for each reading with "." and with ",", from
// the station's values through the decoders, the sensor checks and the cycle.
TEST_F(WeatherNetProgram, QueryTextsAreTheSameWithEitherDecimalSeparator)
{
    WeatherNetPeer wu;
    ASSERT_TRUE(wu.ok());
    const struct {
        const char* name;
        std::function<void(stationsim::Reading&)> shape;
        QList<Sensor> marks;
        QStringList absent;
        Query values;
    } cases[] = {
        {"frost, light air",
         [](stationsim::Reading& r) {
             r.outTemp = -3.2, r.avgWind = 0.4, r.gust = 0.9, r.pressure = 998, r.outHumidity = 85;
         },
         {}, {"winddir"},
         {{"windspeedmph", "000"}, {"windgustmph", "002"}, {"tempf", "26.2"}, {"baromin", "29.47"},
          {"dewptf", "22.3"}, {"humidity", "85"}}},  // a dew point of -5.4 °C
        {"gale from the north",
         [](stationsim::Reading& r) { r.avgWind = 44.9, r.avgDir = 5, r.gust = 50.0, r.gustDir = 10; }, {}, {},
         {{"winddir", "005"}, {"windspeedmph", "100"}, {"windgustmph", "111.8"}, {"tempf", "53.6"}}},
        {"hot, humidity at full scale", [](stationsim::Reading& r) { r.outTemp = 31.7, r.outHumidity = 99; }, {},
         {}, {{"tempf", "89.1"}, {"dewptf", "89.1"}, {"humidity", "100"}, {"baromin", "29.91"}}},
        {"outdoor temperature error", {}, {Sensor::OutdoorTemperature}, {},
         {{"tempf", ""}, {"windspeedmph", "006"}, {"winddir", "260"}}},
        {"pressure beyond the barometer's range", [](stationsim::Reading& r) { r.pressure = 1050; }, {},
         {"baromin"}, {{"tempf", "53.6"}, {"humidity", "60"}}},
    };
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        LocaleScope inLocale(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(locale.name().toStdString() + " " + c.name);
            shape = [&c](stationsim::Reading& r) {
                r.inTemp = 21.5;
                if (c.shape)
                    c.shape(r);
            };
            uploadTo(&wu);
            start();
            firstBlocks(c.marks);
            // The boxes show the desktop's separator.
            EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::IndoorTemp),
                      QStringLiteral("+21") + locale.decimalPoint() + QStringLiteral("5 \u00B0C"));
            const qsizetype before = wu.requests().size();
            minutes(10);
            ASSERT_EQ(wu.requests().size(), before + 1);
            const Query q = queryOf(wu.requests().last());
            QStringList keys = allKeys;
            for (const QString& a : c.absent)
                keys.removeAll(a);
            EXPECT_EQ(keysOf(q), keys);
            EXPECT_EQ(valueOf(q, "rainin"), "0.00");
            for (const auto& [key, value] : c.values)
                EXPECT_EQ(valueOf(q, key), value) << key.toStdString();
        }
    }
}

TEST_F(WeatherNetProgram, RepliesThatAreFailuresGiveTheirLogLines)
{
    const struct {
        const char* name;
        WeatherNetPeer::Options peer;
        QString line;
    } cases[] = {
        {"404", {404, "not here", false}, " Weather Underground upload Weather Underground File not found (Error 404)"},
        {"500", {500, "oops", false}, " Weather Underground upload Weather Underground Server error (Error 500)"},
        {"empty 200", {200, "", false},
         " Weather Underground upload Weather Underground Server sent an empty reply (status 200)"},
        {"stall past the time limit", {200, "", true}, " Weather Underground upload Failure. Timed Out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherNetPeer wu(c.peer);
        ASSERT_TRUE(wu.ok());
        uploadTo(&wu);
        start();
        // The limit is 10 s; a shorter one keeps the stall quick.
        EXPECT_EQ(p->weatherNetJobs->cycle.requestTimeout(), 10000);
        if (c.peer.stall)
            p->weatherNetJobs->cycle.setRequestTimeout(500);
        firstBlocks();
        minutes(10);
        EXPECT_EQ(wu.requests().size(), 1);
        EXPECT_EQ(uploadLines(), QStringList{c.line});
        EXPECT_FALSE(p->weatherNetJobs->cycle.running());
        EXPECT_FALSE(p->netServices.Inet1.StillExecuting());
        EXPECT_FALSE(p->stationLink.live.lampLit[StatusLamp::WeatherNet]);
    }
}

TEST_F(WeatherNetProgram, AprsServerThatDoesNotEchoTheCallSign)
{
    AprsIsPeer silent({false, false, false});
    aprsOn = true;
    start(aprsServers(silent.port(), closedPort()));
    firstBlocks();
    // The echo's limit passes once the server has the login.
    echoLimitPasses = [&] { return silent.sessions().value(0) == login; };
    minutes(10);
    EXPECT_EQ(silent.sessions().value(0), login);  // no packet without the echo
    EXPECT_EQ(uploadLines(), QStringList{" APRS upload Failure. No response to the user command"});

    // Told the server does not answer, the packet follows the login.
    start(aprsServers(silent.port(), closedPort(), "no"));
    firstBlocks();
    minutes(10);
    EXPECT_TRUE(arrives(silent, 1, login + packetSent()));
    EXPECT_EQ(uploadLines(), QStringList{" APRS upload success "});
}

TEST_F(WeatherNetProgram, LogSwitchesOffKeepTheUploadsOutOfTheLog)
{
    AprsIsPeer aprs;
    WeatherNetPeer wu, hw;
    ASSERT_TRUE(wu.ok() && hw.ok());
    uploadTo(&wu, &hw);
    aprsOn = true;
    logSwitches = false;
    start(aprsServers(aprs.port(), closedPort()));
    firstBlocks();
    minutes(10);
    EXPECT_EQ(wu.requests().size(), 1);
    EXPECT_EQ(hw.requests().size(), 1);
    EXPECT_TRUE(arrives(aprs, 0, login + packetSent()));
    EXPECT_EQ(uploadLines(), QStringList());
}

// The cycle waits for no other job (here a mail being sent), and the windows
// are told at once when the upload lamp changes.
TEST_F(WeatherNetProgram, ACycleWaitsForNoOtherJobAndShowsItsLampAtOnce)
{
    WeatherNetPeer wu;
    ASSERT_TRUE(wu.ok());
    uploadTo(&wu);
    start();
    firstBlocks();
    HeldJob mailing;
    p->jobRules.attach(LongJob::Mail, mailing);
    mailing.hold();
    QStringList lampShown;
    platform::setAfterEventHook([&] {
        lampShown << (p->stationLink.live.lampLit[StatusLamp::WeatherNet] ? "red" : "grey");
    });
    minutes(10);
    platform::setAfterEventHook({});
    mailing.release();
    EXPECT_FALSE(p->jobRules.owed(LongJob::WeatherNet));
    EXPECT_EQ(wu.requests().size(), 1);
    EXPECT_EQ(uploadLines(), QStringList{" Weather Underground upload OK"});
    // The lamp stays red while the request is out: one red spell, then grey.
    lampShown.erase(std::unique(lampShown.begin(), lampShown.end()), lampShown.end());
    ASSERT_EQ(lampShown.count("red"), 1);
    EXPECT_EQ(lampShown.value(lampShown.indexOf("red") + 1), "grey");
}

// "Force Upload Now" runs a cycle at once with the credentials saved last
// (not the dialog's unsaved entries), hides the dialog meanwhile and brings
// it back; while a cycle runs it only shows the busy notice.
TEST_F(WeatherNetProgram, ForceUploadNowSendsTheSavedCredentialsAndBringsTheDialogBack)
{
    WeatherNetPeer wu;
    ASSERT_TRUE(wu.ok());
    uploadTo(&wu);
    start();
    firstBlocks();
    p->windows().show(Form::OstrelFTPSetup);
    p->settings.internet.weathernet.WUuser = QStringLiteral("EDITED");  // typed, not saved
    // The dialog is away when the upload lamp lights for the request (the
    // windows are told at once), and back once the server has the request
    // and the cycle has ended.
    bool awayWhileSending = false;
    platform::setAfterEventHook([&] {
        if (p->stationLink.live.lampLit[StatusLamp::WeatherNet])
            awayWhileSending = !p->windows().isVisible(Form::OstrelFTPSetup);
    });
    qsizetype requestsAtReturn = -1;
    bool cycleRunningAtReturn = true;
    p->windows().onShow = [&](Form f) {
        if (f != Form::OstrelFTPSetup || requestsAtReturn >= 0)
            return;
        requestsAtReturn = wu.requests().size();
        cycleRunningAtReturn = p->weatherNetJobs->cycle.running();
    };
    ASSERT_TRUE(bool(p->netServices.internetJobs.cmdUpload_Click));
    p->netServices.internetJobs.cmdUpload_Click();
    const bool back = QTest::qWaitFor([&] { return requestsAtReturn >= 0; }, HungMs);
    platform::setAfterEventHook({});
    p->windows().onShow = {};
    ASSERT_TRUE(back);
    EXPECT_TRUE(awayWhileSending);
    EXPECT_EQ(requestsAtReturn, 1);
    EXPECT_FALSE(cycleRunningAtReturn);
    ASSERT_EQ(wu.requests().size(), 1);
    EXPECT_EQ(valueOf(queryOf(wu.requests()[0]), "ID"), "KX#1 2");
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelFTPSetup));
    EXPECT_FALSE(p->weatherNetJobs->cycle.running());

    // Short details of a ticked network: the message, no cycle.
    p->settings.internet.weathernet.WUuser = QStringLiteral("ab");
    p->settings.internet.weathernet.WUpass = QString();
    p->netServices.internetJobs.cmdUpload_Click();
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown.last().text, "The Weather Underground upload details fields have not been completed.");
    EXPECT_EQ(wu.requests().size(), 1);

    HeldJob cycle;  // a cycle runs
    p->jobRules.attach(LongJob::WeatherNet, cycle);
    cycle.hold();
    p->netServices.internetJobs.cmdUpload_Click();
    cycle.release();
    // The notice follows the forced upload's message once that has closed.
    if (p->windows().isVisible(Form::OstrelDisplay))
        emit p->TimDisplay.tick();
    EXPECT_EQ(p->statusWindow.Label1, "Ostrel is currently busy uploading to Weather Underground/Weatherforyou/APRS");
    EXPECT_EQ(wu.requests().size(), 1);
}

}  // namespace
