// LAN sharing as the program wires it: the sockets take the LAN address, the
// progress window follows the exchange's log, and a client's synchronisation
// runs beside the program's other events.
#include "lan/SyncPeer.h"
#include "support/ClockFollower.h"
#include "support/LanPorts.h"
#include "support/ProgramFixture.h"
#include "support/WaitLimit.h"

#include "app/LanWiring.h"
#include "app/NetSockets.h"
#include "lan/SyncConfigFile.h"
#include "platform/Timer.h"

#include <QFile>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

namespace {

class LanWiring : public ProgramTest {};

// The program's LAN sockets on an address of their own while it lives.
class LanAddress {
public:
    explicit LanAddress(const char* address) { qputenv("OSTREL_LAN_ADDRESS", address); }
    ~LanAddress() { qunsetenv("OSTREL_LAN_ADDRESS"); }
    LanAddress(const LanAddress&) = delete;
    LanAddress& operator=(const LanAddress&) = delete;
};

bool connects(const char* host, int port)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress(QString::fromLatin1(host)), quint16(port));
    return s.waitForConnected(HungMs);
}

TEST_F(LanWiring, StationPcListensOnTheLanAddress)
{
    LanPortsLock lock;
    qputenv("OSTREL_LAN_ADDRESS", "127.0.0.2");
    p->settings.comms.bcastnet = true;
    InitNetSockets(*p);
    qunsetenv("OSTREL_LAN_ADDRESS");
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckListening);
    EXPECT_EQ(p->lanShare.DATAsock.LocalPortBound(), 60135);
    EXPECT_TRUE(connects("127.0.0.2", 60131));

    // A client does not listen.
    p->lanShare.syncsock.Close();
    p->settings.comms.bcastnet = false;
    InitNetSockets(*p);
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckClosed);
}

TEST_F(LanWiring, ProgressWindowFollowsTheExchange)
{
    lan::SyncProgress& progress = p->lanShare.syncProgress;
    progress.close();
    EXPECT_FALSE(p->windows().isLoaded(Form::frmSync));
    progress.show();
    progress.append(QStringLiteral("A Ostrel server was detected at 127.0.0.2"));
    EXPECT_TRUE(p->windows().isVisible(Form::frmSync));
    progress.close();
    EXPECT_FALSE(p->windows().isLoaded(Form::frmSync));
    EXPECT_TRUE(progress.Text1.isEmpty());
}

// The station PC's units, 10.00 am changeover and place reach the client's
// settings file, fields and Units dialog; the choices that stay the station
// PC's are locked.
TEST_F(LanWiring, ClientTakesTheStationPcsConfiguration)
{
    const auto v = lan::parseSyncConfig("True\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\n"
                                        "False\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n1445\r\nTrue\r\n47.3\r\n8.5\r\n");
    ASSERT_TRUE(v);
    p->settings.comms.fromnet = true;
    applyServerConfiguration(*p, *v);
    EXPECT_EQ(ini("Main", "fTempF"), "True");
    EXPECT_EQ(ini("Main", "fTempC"), "False");
    EXPECT_EQ(ini("Main", "fWindmph"), "True");
    EXPECT_EQ(ini("Main", "Latitude"), "47.3");
    EXPECT_EQ(p->settings.units.temp, TempUnit::F);
    EXPECT_EQ(p->settings.units.pressure, PressureUnit::hpa);
    EXPECT_EQ(p->settings.units.rain, RainUnit::in);
    EXPECT_EQ(p->settings.units.wind, WindUnit::mph);
    EXPECT_TRUE(p->settings.changeover.tnineam);
    EXPECT_TRUE(p->settings.changeover.AddOneHour);
    EXPECT_FALSE(p->settings.changeover.OptFirst);
    EXPECT_EQ(p->fields.alRollInterval, 1445);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.Frame6Enabled);
    EXPECT_FALSE(p->setupDialogs.unitsDialog.optonehourEnabled);
    EXPECT_FALSE(p->menus.mnuLatLong.Enabled);
}

// A client synchronising with a slow station PC (one on 127.0.0.4 that paces
// its files and serves a big graph file): the datagram's event returns at
// once, and while the files come the program's timers tick, its datagram
// event runs (and is kept out of the exchange), the progress window shows each
// step as it happens, and the test's own event loop runs the whole time.
TEST_F(LanWiring, SynchronisationRunsBesideTheProgramsOtherEvents)
{
    LanPortsLock lock;
    SyncPeer::Options o;
    o.paced = true;
    o.host = QStringLiteral("127.0.0.4");
    o.port = 60131;
    SyncPeer station(o);
    ASSERT_TRUE(station.ok());
    QByteArray graph;
    for (int i = 0; graph.size() < 1024 * 1024; ++i)
        graph += QByteArray::number(i) + ",12.5,1013.2,4.4\r\n";
    station.serve("sync.cfg", "False\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n"
                              "False\r\nFalse\r\nFalse\r\nTrue\r\n5\r\nFalse\r\n47.3\r\n8.5\r\n");
    station.serve("grafdata.dat", graph);
    station.serve("ostreTDay.log", "today\r\n");
    station.serve("ostreYDay.log", "yesterday\r\n");
    station.serve("rainlh.log", " 1\r\n 0\r\n" + QByteArray(" 0\r\n").repeated(61));
    station.serve("osextreme.log", "almanac\r\n");

    // The client's live-data socket on an address of its own: a datagram
    // sent there reaches this program, never another test's program that
    // listens on every address of the machine.
    const LanAddress client("127.0.0.5");
    writeIni("[Main]\nHasRun=True\nfromnet=True\n");
    load();
    ASSERT_EQ(p->lanShare.DATAsock.LocalPortBound(), 60135);

    // The exchange's pauses and time limits keep the station PC's pace.
    const ClockFollower follower(clock);

    // A window timer, looked at only while the exchange runs.
    int ticksDuringSync = 0;
    platform::Timer timer;
    QObject::connect(&timer, &platform::Timer::tick, [&] {
        if (p->lanShare.sync.syncing)
            ++ticksDuringSync;
    });
    timer.setInterval(20);
    timer.start();

    // The station PC's relay sends from its port to the client's.
    QUdpSocket relay;
    ASSERT_TRUE(relay.bind(QHostAddress(QStringLiteral("127.0.0.4")), 60137));
    auto datagram = [&] {
        QByteArray block(141, '\x11');
        block[0] = '\x8F';
        relay.writeDatagram(block, QHostAddress(QStringLiteral("127.0.0.5")), 60135);
    };
    datagram();

    // The test's own loop sees the exchange in the middle of the graph data.
    lan::SyncProgress& progress = p->lanShare.syncProgress;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return p->lanShare.sync.syncing && progress.Text1.endsWith("Client is requesting the graph data\r\nAttempt # 1\r\n")
                   && QFile(file("grafdata.tmp")).size() > 0;
        },
        HungMs))
        << progress.Text1.toStdString();
    EXPECT_TRUE(p->windows().isVisible(Form::frmSync));
    EXPECT_TRUE(p->lanShare.clientSync->running());
    const int gated = p->lanShare.lanIntake->counters().gated;
    datagram();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->lanShare.lanIntake->counters().gated > gated; }, HungMs))
        << "the datagram event runs during the exchange, which keeps it out";
    EXPECT_TRUE(p->lanShare.sync.syncing);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->lanShare.clientSync->running(); }, HungMs));
    EXPECT_EQ(p->lanShare.clientSync->result(), lan::ClientSync::Result::Completed) << progress.Text1.toStdString();
    EXPECT_GE(ticksDuringSync, 10) << "the timers kept running";
    EXPECT_TRUE(progress.Text1.endsWith("All files have been transferred successfully\r\n\r\n"
                                        "Ostrel client is now starting ...."));
    EXPECT_TRUE(read("grafdata.dat") == graph) << "the whole graph data";
    EXPECT_FALSE(QFile::exists(file("grafdata.tmp")));
    EXPECT_EQ(ini("Main", "Latitude"), "47.3");
    EXPECT_FALSE(p->stationLink.link.dworkingb);

    // A main-window load starts the LAN state afresh, so the next datagram
    // synchronises again: the new exchange has the channel's events (the one
    // before gives them back first) and completes as well.
    p->lanShare.sync = LanSyncState{};
    datagram();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->lanShare.sync.syncing; }, HungMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->lanShare.clientSync->running(); }, HungMs));
    EXPECT_EQ(p->lanShare.clientSync->result(), lan::ClientSync::Result::Completed) << progress.Text1.toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
}

}  // namespace
