// A station PC and a LAN client in one process over loopback: the client's
// first datagram starts the synchronisation with the station PC's server, the
// files arrive, and later datagrams reach the decoders.
#include "core/IniFile.h"
#include "lan/ClientConfig.h"
#include "lan/LiveIntake.h"
#include "lan/NetSocketSetup.h"
#include "lan/SyncClient.h"
#include "lan/SyncServer.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Winsock.h"
#include "support/Fakes.h"
#include "support/LanPorts.h"
#include "support/Peers.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <memory>

using namespace lan;

namespace {

// Binds a throwaway UDP socket on loopback to port 0 so the system picks an unused port, and
// returns that number. The socket closes when the function returns, so the port is only likely to
// be free when the test binds it again; nothing reserves it.
quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// Builds a datagram of `size` bytes that starts with `first`, with every other byte a fixed
// filler. The tests vary only these two values: record('\xCF', 27) gives 27 bytes, and
// record('\xCF', 26) gives the one-byte-shorter record that the intake counts as ignored.
QByteArray record(char first, int size)
{
    QByteArray b(size, '\x11');
    b[0] = first;
    return b;
}

// The station PC's side.
struct Station {
    // Holds the station's ini and the files its server hands out. Its path is passed to the server
    // as the directory to serve from.
    QTemporaryDir dir;
    clsIniFile ini;
    RainAccounting rain;
    RainLastHourRing ring;
    bool handling = false;
    platform::Winsock sock;
    // Declared before `server`, so members are destroyed in reverse order: the server goes first
    // while the channel it was given still exists.
    std::unique_ptr<WinsockChannel> channel;
    std::unique_ptr<SyncServer> server;
    QStringList log;

    // Writes the station's ini and four served files, seeds the rain state, and leaves a server
    // listening on `port`. The client later expects these exact contents, units (°F and m/s) and
    // longitude 8.5.
    void start(quint16 port)
    {
        ini.File = dir.filePath(QStringLiteral("Ostrel.ini"));
        platform::replaceFile(ini.File, "[Main]\r\nfTempF=True\r\nfTempC=False\r\nfWindkph=False\r\nfWindms=True\r\n"
                                        "Latitude=47.3\r\nLongitude=8.5\r\n");
        platform::replaceFile(dir.filePath(QStringLiteral("grafdata.dat")), "graph data\r\n");
        platform::replaceFile(dir.filePath(QStringLiteral("ostreTDay.log")), "today\r\n");
        platform::replaceFile(dir.filePath(QStringLiteral("ostreYDay.log")), "yesterday\r\n");
        platform::replaceFile(dir.filePath(QStringLiteral("osextreme.log")), "almanac\r\n");
        // These rain values come back on the client's side after the exchange: 12 samples and 2 in
        // ring slot 11.
        rain.rgsamples = 12;
        ring.rgrainstart = 300;
        ring.RainLHRing[11] = 2;
        channel = std::make_unique<WinsockChannel>(sock, QStringLiteral("127.0.0.1"));
        SyncServerContext c{dir.path(), ini, rain, ring, handling};
        c.ports.sync = port;
        // Every readiness callback answers so that the server accepts at once: not closing, not
        // busy, graphs loaded, broadcasting, and one local address.
        c.closing = [] { return false; };
        c.busy = [] { return false; };
        c.graphsLoaded = [] { return true; };
        c.broadcasting = [] { return true; };
        c.addressList = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        // Collects the server's messages. The test expects exactly one, the line for the
        // connecting client.
        c.log = [this](const QString& m) { log << m; };
        server = std::make_unique<SyncServer>(*channel, c);
        server->listen();
    }
};

// The client's data socket takes the first datagram from the relay port, which starts a ClientSync
// against the station. A second datagram is sent while `lan.syncing` is set, and the test waits
// for the reload that ends the exchange. Only datagrams after the exchange reach the decoders, and
// a datagram from another address is counted as foreign.
TEST(SyncEndToEnd, FirstDatagramSynchronisesLaterOnesAreDecoded)
{
    ScriptedBoxes boxes;
    platform::Services services;
    services.boxes = &boxes;
    platform::ServicesOverride override(services);

    Ports ports;
    // The sync port, the client's data port and the relay's source port are all picked free for
    // this run.
    ports.sync = freePort();
    ports.clientData = freeUdpPort();
    ports.relayFrom = freeUdpPort();
    Station station;
    station.start(quint16(ports.sync));

    // The client.
    QTemporaryDir home;
    clsIniFile ini;
    ini.File = home.filePath(QStringLiteral("Ostrel.ini"));
    ProgramSettings settings;
    UnitState units;
    int alRoll = 5;
    RainAccounting rain;
    RainLastHourRing ring;
    LanSyncState lan;
    StationLinkState link;
    bool dworkingb = false;
    MainWindowLive live;
    SyncProgress progress;
    platform::Winsock DATAsock, syncsock;
    WinsockChannel syncChannel(syncsock, QStringLiteral("127.0.0.1"));
    QList<QByteArray> blocks, windRecords;
    int initprogs = 0;
    std::unique_ptr<ClientSync> job;
    LiveIntake* intakeOf = nullptr;

    NetSocketsContext net{DATAsock};
    net.ports = ports;
    net.localIP = QStringLiteral("127.0.0.1");
    net.broadcasting = [] { return false; };
    // Opens DATAsock on `ports.clientData` before any datagram is sent, so the relay's first
    // datagram has somewhere to land.
    initNetSockets(net);
    ASSERT_EQ(DATAsock.State(), platform::Winsock::sckOpen);

    SettingsUnitsControls controls(settings);
    LiveIntakeContext ic{DATAsock, lan, link, dworkingb, live, progress};
    ic.isClient = [] { return true; };
    ic.graphsLoaded = [] { return true; };
    // Both decoders only record the raw block they are handed; the test counts them to see which
    // datagrams were decoded.
    ic.domaingroup = [&] { blocks << link.RawBlock; };
    ic.docfgroup = [&] { windRecords << link.RawBlock; };
    ic.closeSync = [&] { syncChannel.close(); };
    // Called by the intake with the server's address. It wires a ClientSync to the client's own
    // state and starts it. The job is kept in `job` so it outlives this callback.
    ic.synchronise = [&](const QString& server) {
        ClientSyncContext c{home.path(), syncChannel, lan, dworkingb, progress};
        c.ports = ports;
        c.closeDataSocket = [&] { DATAsock.Close(); };
        c.bindDataSocket = [&](const QString& s) { bindDataSocket(DATAsock, s, ports, QStringLiteral("127.0.0.1")); };
        c.applyConfiguration = [&](const SyncConfigValues& v) {
            ClientConfigTarget t{ini, units, alRoll, settings.location, settings.log, settings.display,
                                 settings.internet.ftp, controls};
            applySyncConfig(v, t);
        };
        c.loadRainRing = [&](const RainLastHourValues& v) { loadRainRing(v, rain, ring); };
        // Counts reloads and reopens the data sockets. The test waits for the first reload as the
        // sign that the exchange has finished.
        c.initprog = [&] {
            ++initprogs;
            initNetSockets(net);
        };
        // `intakeOf` is still null here. It is set right after `intake` is built, which happens
        // before this lambda can run.
        c.failed = [&](int number, const QString& description) { intakeOf->syncFailed(number, description); };
        job = std::make_unique<ClientSync>(c);
        job->start(server);
    };
    LiveIntake intake(ic);
    intakeOf = &intake;
    QObject::connect(&DATAsock, &platform::Winsock::DataArrival, [&](int) { intake.DATAsock_DataArrival(); });

    QUdpSocket relay, stranger;
    ASSERT_TRUE(relay.bind(QHostAddress(QStringLiteral("127.0.0.1")), quint16(ports.relayFrom)));
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.9")), 0));
    const QHostAddress client(QStringLiteral("127.0.0.1"));
    bool sentDuringSync = false;
    // This first datagram starts the exchange; it is expected never to reach a decoder.
    relay.writeDatagram(record('\x8F', 141), client, quint16(ports.clientData));
    QTimer duringSync;
    // Polls every 50 ms and sends exactly one more datagram once `lan.syncing` is set. That
    // datagram must be gated rather than decoded.
    QObject::connect(&duringSync, &QTimer::timeout, [&] {
        if (lan.syncing && !sentDuringSync) {
            sentDuringSync = true;
            relay.writeDatagram(record('\x8F', 141), client, quint16(ports.clientData));
        }
    });
    duringSync.start(50);

    // The whole exchange over loopback gets up to 20 s. On failure the progress text shows how far
    // it got.
    ASSERT_TRUE(QTest::qWaitFor([&] { return initprogs == 1; }, 20000)) << progress.Text1.toStdString();
    EXPECT_TRUE(sentDuringSync);
    EXPECT_TRUE(blocks.isEmpty()) << "neither the first datagram nor one met during the exchange is decoded";
    EXPECT_GE(intake.counters().gated, 1);
    EXPECT_TRUE(progress.Text1.contains("All files have been transferred successfully"));
    EXPECT_TRUE(progress.Text1.startsWith("A Ostrel server was detected at 127.0.0.1\r\n"));
    EXPECT_EQ(lan.foundIP, "127.0.0.1");
    auto read = [&](const char* n) {
        QFile f(home.filePath(QLatin1String(n)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(read("grafdata.dat"), "graph data\r\n");
    EXPECT_EQ(read("osextreme.log"), "almanac\r\n");
    EXPECT_EQ(read("tempsync.cfg"), platform::readFile(station.dir.filePath(QStringLiteral("sync.cfg"))));
    EXPECT_EQ(ini.GetSetting("Main", "fTempF", ""), "True");
    EXPECT_EQ(settings.units.temp, TempUnit::F);
    EXPECT_EQ(settings.units.wind, WindUnit::ms);
    EXPECT_EQ(settings.location.Longitude, "8.5");
    EXPECT_EQ(rain.rgsamples, 12);
    EXPECT_EQ(ring.RainLHRing[11], 2);
    ASSERT_EQ(station.log.size(), 1);
    EXPECT_EQ(station.log[0], " A client machine at 127.0.0.1 connected");
    // The station's channel goes back to Listening after the exchange, ready for another client.
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.channel->state() == SyncChannel::Listening; }, HungMs));

    // Live data from the station PC.
    relay.writeDatagram(record('\x8F', 141), client, quint16(ports.clientData));
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.size() == 1; }, HungMs));
    // A 27-byte record with the other first byte goes to `docfgroup`, and `link.startchars` then
    // reads "CF".
    relay.writeDatagram(record('\xCF', 27), client, quint16(ports.clientData));
    ASSERT_TRUE(QTest::qWaitFor([&] { return windRecords.size() == 1; }, HungMs));
    EXPECT_EQ(blocks[0].size(), 141);
    EXPECT_EQ(link.startchars, "CF");
    EXPECT_TRUE(live.lampLit[StatusLamp::StationData]);
    EXPECT_EQ(live.status, LinkStatus::Readings);
    relay.writeDatagram(record('\xCF', 26), client, quint16(ports.clientData));
    ASSERT_TRUE(QTest::qWaitFor([&] { return intake.counters().ignored == 1; }, HungMs));
    // Another PC's datagrams are not taken.
    stranger.writeDatagram(record('\x8F', 141), client, quint16(ports.clientData));
    ASSERT_TRUE(QTest::qWaitFor([&] { return intake.counters().foreign == 1; }, HungMs));
    EXPECT_EQ(blocks.size(), 1);
    EXPECT_FALSE(dworkingb);
}

// The socket set-up on the fixed ports of the protocol.
TEST(LanFixedPorts, SetUpBindsTheDataPortAndListensForClients)
{
    LanPortsLock lock;
    QTemporaryDir dir;
    clsIniFile ini;
    RainAccounting rain;
    RainLastHourRing ring;
    bool handling = false;
    platform::Winsock DATAsock, syncsock;
    WinsockChannel ch(syncsock, QStringLiteral("127.0.0.1"));
    SyncServerContext sc{dir.path(), ini, rain, ring, handling};
    SyncServer server(ch, sc);
    bool broadcasting = true;
    // The server is passed in, so `initNetSockets` also sets its channel listening. While
    // `broadcasting` answers true, DATAsock's remote host is the limited broadcast address.
    NetSocketsContext net{DATAsock, &server};
    net.localIP = QStringLiteral("127.0.0.1");
    net.broadcasting = [&] { return broadcasting; };
    initNetSockets(net);
    EXPECT_EQ(DATAsock.State(), platform::Winsock::sckOpen);
    EXPECT_EQ(DATAsock.LocalPortBound(), 60135);
    EXPECT_EQ(DATAsock.RemoteHost, "255.255.255.255");
    EXPECT_EQ(DATAsock.RemotePort, 60137);
    EXPECT_EQ(ch.state(), SyncChannel::Listening);
    EXPECT_EQ(ch.boundPort(), 60131);

    // Run again, as every configuration load does.
    initNetSockets(net);
    EXPECT_EQ(DATAsock.LocalPortBound(), 60135);
    EXPECT_EQ(ch.boundPort(), 60131);

    bool closing = true;
    net.closing = [&] { return closing; };
    // With `closing` answering true, the call leaves the closed DATAsock closed.
    DATAsock.Close();
    initNetSockets(net);
    EXPECT_EQ(DATAsock.State(), platform::Winsock::sckClosed) << "nothing while the program closes";
}

}  // namespace
