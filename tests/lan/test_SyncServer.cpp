// The station PC's side of the synchronisation, against raw TCP clients on
// loopback (its pacing and idle limit on the test's clock:
// test_SyncServerPacing.cpp).
#include "BigAlmanac.h"
#include "StationPcState.h"

#include "core/IniFile.h"
#include "lan/SyncServer.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Winsock.h"
#include "support/Fakes.h"
#include "support/Peers.h"
#include "support/WaitLimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <random>

using namespace lan;

namespace {

// A raw client of the synchronisation port.
class RawClient {
public:
    explicit RawClient(quint16 port, const QString& from = {})
    {
        if (!from.isEmpty())
            s.bind(QHostAddress(from), 0);
        QObject::connect(&s, &QTcpSocket::readyRead, [this] { got += s.readAll(); });
        QObject::connect(&s, &QTcpSocket::disconnected, [this] { closed = true; });
        s.connectToHost(QHostAddress::LocalHost, port);
    }
    void send(const QByteArray& b)
    {
        s.write(b);
        s.flush();
    }
    // Waits until what arrived ends with tail; takes it all.
    bool expect(const QByteArray& tail, int ms = HungMs)
    {
        // taken receives everything that arrived, not just the tail, and got is cleared so the
        // next wait starts from fresh bytes.
        const bool ok = QTest::qWaitFor([&] { return got.endsWith(tail); }, ms);
        taken = got;
        got.clear();
        return ok;
    }
    // closed is set only by the socket's disconnected signal.
    bool waitClosed(int ms = HungMs) { return QTest::qWaitFor([&] { return closed; }, ms); }

    QTcpSocket s;
    QByteArray got, taken;
    bool closed = false;
};

// The flags and lists below are read through the context's callbacks, so a test can change the
// server's view between requests.
class ServerWorld : public ::testing::Test, protected StationPcState {
protected:
    bool busy = false, loaded = true, broadcasting = true;
    QStringList addresses{QStringLiteral("127.0.0.1")};
    int graphSaves = 0, todaySaves = 0;
    quint16 port = 0;
    ScriptedBoxes boxes;
    std::unique_ptr<platform::ServicesOverride> services;
    platform::Winsock sock;
    std::unique_ptr<WinsockChannel> channel;
    std::unique_ptr<SyncServer> server;

    SyncServerContext context(int idleMs = 60000)
    {
        SyncServerContext c = StationPcState::context();
        c.ports.sync = port;
        c.idleLimitMs = idleMs;
        c.closing = [] { return false; };
        c.busy = [this] { return busy; };
        c.graphsLoaded = [this] { return loaded; };
        c.broadcasting = [this] { return broadcasting; };
        c.addressList = [this] { return addresses; };
        // Each save writes a numbered line into grafdata.dat, so what the client receives shows
        // the save ran before the file was sent.
        c.graphSave = [this] {
            ++graphSaves;
            put("grafdata.dat", "graph save " + QByteArray::number(graphSaves) + "\r\n");
        };
        c.todaySave = [this] { ++todaySaves; };
        return c;
    }

    // Boxes go through a services override, and the port is a free one found at run time; the
    // server listens at once.
    void start(int idleMs = 60000)
    {
        platform::Services s;
        s.boxes = &boxes;
        services = std::make_unique<platform::ServicesOverride>(s);
        port = freePort();
        ASSERT_NE(port, 0);
        channel = std::make_unique<WinsockChannel>(sock, QStringLiteral("127.0.0.1"));
        server = std::make_unique<SyncServer>(*channel, context(idleMs));
        server->listen();
        ASSERT_EQ(channel->state(), SyncChannel::Listening);
    }
    void TearDown() override
    {
        // The server is built on *channel, so it is destroyed before the channel and the socket
        // layer.
        server.reset();
        channel.reset();
        sock.Close();
    }
};

const QByteArray Accept = "cmdAcceptCNX,";
const QByteArray End = "cmdfilended,";

TEST_F(ServerWorld, ServesStatusAndTheSixFiles)
{
    start();
    put("Ostrel.ini", "[Main]\r\nfTempF=True\r\nfTempC=False\r\nLatitude=52.1\r\n");
    put("ostreTDay.log", "today\r\n");
    put("ostreYDay.log", "");
    // The rain file is rgsamples, rgrainstart, then ring entries 1 to 61, one per line with a
    // leading space, so RainLHRing[3] lands on the fifth line.
    rain.rgsamples = 5;
    ring.rgrainstart = 42;
    ring.RainLHRing[3] = 1;

    RawClient c(port);
    ASSERT_TRUE(c.expect(Accept));
    EXPECT_EQ(c.taken, Accept);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], " A client machine at 127.0.0.1 connected");
    EXPECT_EQ(channel->state(), SyncChannel::Connected);

    c.send("cmdServerStatus,");
    ASSERT_TRUE(c.expect("cmdServerIsOK,"));
    busy = true;  // an FTP upload runs
    c.send("cmdServerStatus,");
    ASSERT_TRUE(c.expect("cmdServerIsBusy,"));
    busy = false;

    // Files go out whatever runs; sync.cfg and rainlh.log are written afresh.
    busy = true;
    // The sync file is sent even while busy; the bytes sent are exactly the file written to disk
    // plus the marker.
    c.send("cmdRequestSyncFile,");
    ASSERT_TRUE(c.expect(End));
    EXPECT_EQ(c.taken,
              "False\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n"
              "False\r\nTrue\r\n5\r\nFalse\r\n52.1\r\n999\r\ncmdfilended,");
    EXPECT_EQ(platform::readFile(file("sync.cfg")) + End, c.taken);
    busy = false;

    c.send("cmdRequestRainLH,");
    ASSERT_TRUE(c.expect(End));
    QByteArray rainFile = " 5\r\n 42\r\n 0\r\n 0\r\n 1\r\n";
    for (int i = 4; i <= 61; ++i)
        rainFile += " 0\r\n";
    EXPECT_EQ(c.taken, rainFile + End);

    c.send("cmdRequestGraphFile,");
    ASSERT_TRUE(c.expect(End));
    EXPECT_EQ(graphSaves, 1);
    EXPECT_EQ(c.taken, "graph save 1\r\n" + End) << "the graph data is saved before it goes";

    c.send("cmdRequestTdayFile,");
    ASSERT_TRUE(c.expect(End));
    EXPECT_EQ(todaySaves, 1);
    EXPECT_EQ(c.taken, "today\r\n" + End);

    c.send("cmdRequestYdayFile,");
    ASSERT_TRUE(c.expect(End));
    EXPECT_EQ(c.taken, End) << "an empty file is the marker alone";

    c.send("cmdRequestAlmanac,");
    // No osextreme.log exists in this test, so the almanac request is refused.
    ASSERT_TRUE(c.expect("cmdInvalidFile,"));
    EXPECT_EQ(c.taken, "cmdInvalidFile,") << "no almanac after the roll-over";

    EXPECT_FALSE(handling);
    c.send("cmdResetServerSocket,");
    ASSERT_TRUE(c.waitClosed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));

    RawClient next(port);
    ASSERT_TRUE(next.expect(Accept)) << "listening again after the exchange";
    // Five files went out: sync, rain, graph, today and yesterday; the refused almanac does not
    // count.
    EXPECT_EQ(server->counters().connections, 2);
    EXPECT_EQ(server->counters().filesSent, 5);
}

TEST_F(ServerWorld, AddressNotInTheListIsRefused)
{
    start();
    RawClient stranger(port, QStringLiteral("127.0.0.5"));
    // A refused client is closed before anything, even the accept word, is sent to it.
    ASSERT_TRUE(stranger.waitClosed());
    EXPECT_EQ(stranger.got, "");
    EXPECT_EQ(server->counters().refused, 1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], " A connection from 127.0.0.5 was refused: the address is not in the list of LAN clients");

    RawClient again(port, QStringLiteral("127.0.0.5"));
    ASSERT_TRUE(again.waitClosed());
    EXPECT_EQ(log.size(), 1) << "one line per address and minute";

    RawClient friendly(port, QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(friendly.expect(Accept));

    addresses = {QStringLiteral("127.0.0.005")};  // typed with leading zeros
    friendly.send("cmdResetServerSocket,");
    ASSERT_TRUE(friendly.waitClosed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));
    RawClient listed(port, QStringLiteral("127.0.0.5"));
    ASSERT_TRUE(listed.expect(Accept));
}

TEST_F(ServerWorld, OneClientAtATimeAndTheNextWhenItLeaves)
{
    start();
    auto first = std::make_unique<RawClient>(port);
    ASSERT_TRUE(first->expect(Accept));
    RawClient second(port);
    // While the first client is served nobody listens, so the second is refused by the system
    // rather than by the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.s.state() == QAbstractSocket::UnconnectedState; }, HungMs))
        << "nobody listens while a client is served";
    EXPECT_EQ(second.s.error(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(second.got, "");
    first->s.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));
    first.reset();
    RawClient third(port);
    ASSERT_TRUE(third.expect(Accept));
    broadcasting = false;  // a PC that stopped relaying does not listen again
    third.s.disconnectFromHost();
    // With broadcasting false the channel closes instead of listening.
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Closed; }, HungMs));
}

TEST_F(ServerWorld, SilentClientIsDisconnected)
{
    // An idle limit of 300 ms; the log then holds the connect line and the idle line.
    start(300);
    RawClient quiet(port);
    ASSERT_TRUE(quiet.expect(Accept));
    ASSERT_TRUE(quiet.waitClosed());
    EXPECT_EQ(server->counters().idleClosed, 1);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].startsWith(" The client machine at 127.0.0.1 sent nothing for")) << log[1].toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));
    RawClient next(port);
    ASSERT_TRUE(next.expect(Accept));
}

// What a client may do while a big file is going out to it: ask again, end
// the exchange, drop the connection. The server stops or finishes the
// transfer, stays up, and serves the next client the whole file.
TEST_F(ServerWorld, ClientThatActsInTheMiddleOfATransfer)
{
    start();
    const QByteArray almanac = almanacOf(250000);
    put("osextreme.log", almanac);
    struct Case {
        const char* name;
        std::function<void(RawClient&)> act;
    };
    const Case cases[] = {
        {"asks again", [](RawClient& c) { c.send("cmdfilended,cmdRequestAlmanac,"); }},
        {"ends the exchange", [](RawClient& c) { c.send("cmdResetServerSocket,"); }},
        {"drops the connection", [](RawClient& c) { c.s.abort(); }},
        {"asks again and leaves",
         [](RawClient& c) {
             c.send("cmdfilended,cmdRequestAlmanac,cmdResetServerSocket,");
             c.s.disconnectFromHost();
         }},
    };
    for (const Case& k : cases) {
        {
            RawClient c(port);
            ASSERT_TRUE(c.expect(Accept)) << k.name;
            c.send("cmdRequestAlmanac,");
            // Waiting for more than 30000 of the 250000 bytes puts the client's action in the
            // middle of the transfer.
            ASSERT_TRUE(QTest::qWaitFor([&] { return c.got.size() > 30000; }, HungMs)) << k.name;
            k.act(c);
            // The server goes on serving events inside its transfer meanwhile.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return c.s.state() == QAbstractSocket::UnconnectedState || c.got.endsWith(End); }, 20000))
                << k.name;
            c.s.abort();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, 20000)) << k.name;
        RawClient next(port);
        ASSERT_TRUE(next.expect(Accept)) << k.name;
        next.send("cmdRequestAlmanac,");
        ASSERT_TRUE(next.expect(End)) << k.name;
        // The next client gets the whole almanac, so no state from the interrupted transfer
        // carries over.
        EXPECT_EQ(next.taken, almanac + End) << k.name;
        next.send("cmdResetServerSocket,");
        ASSERT_TRUE(next.waitClosed()) << k.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));
    }
    EXPECT_FALSE(handling);
}

// A 7 MB almanac goes out whole at the paced rate, and a connection carrying
// it is not taken for a silent one, however long the transfer lasts.
TEST_F(ServerWorld, BigFileGoesOutWhole)
{
    // An idle limit of 2 s against a 7 MB file at the paced rate, which must take longer than
    // that.
    start(2000);
    const QByteArray almanac = almanacOf(7 * 1024 * 1024);
    put("osextreme.log", almanac);
    RawClient c(port);
    ASSERT_TRUE(c.expect(Accept));
    QElapsedTimer t;
    t.start();
    c.send("cmdRequestAlmanac,");
    ASSERT_TRUE(c.expect(End, 120000)) << c.got.size();
    std::cout << "7 MB almanac from the server at its pace: " << t.elapsed() << " ms\n";
    EXPECT_GT(t.elapsed(), 2000);
    EXPECT_TRUE(c.taken == almanac + End);
    EXPECT_EQ(server->counters().idleClosed, 0);
    // Once the marker is sent, a silent client is closed by the idle limit.
    ASSERT_TRUE(c.waitClosed()) << "the idle limit counts from the end of the transfer";
    EXPECT_EQ(server->counters().idleClosed, 1);
}

// A hostile client: random bytes, endless command-like runs, file data. The
// server drops them, stays answering, and the buffer never grows.
TEST_F(ServerWorld, HostileBytesNeverStopIt)
{
    start();
    put("osextreme.log", "almanac\r\n");
    for (unsigned seed : {1u, 2u, 3u}) {
        RawClient c(port);
        ASSERT_TRUE(c.expect(Accept)) << seed;
        std::mt19937 rng(seed);
        const char alphabet[] = "cmdfilendRquestAlmanacSrvIOK,\x00\xff\r\n";
        for (int round = 0; round < 60; ++round) {
            QByteArray junk(int(rng() % 20000), '\0');
            for (char& ch : junk)
                ch = alphabet[rng() % (sizeof alphabet - 1)];
            if (round % 7 == 0)
                junk += "cmd" + QByteArray(int(rng() % 100000), 'Q') + ",";
            if (round % 11 == 0)
                junk += QByteArray("cmdServerStatus");  // no comma: not a command yet
            c.send(junk);
            if (round % 10 == 9) {
                // The leading comma ends whatever partial word the junk left, so the status
                // request is read on its own.
                c.send(",cmdServerStatus,");
                ASSERT_TRUE(c.expect("cmdServerIsOK,")) << "seed " << seed << " round " << round;
            }
        }
        c.send("cmdRequestAlmanac,");
        ASSERT_TRUE(c.expect(End));
        // taken holds everything since the last wait, so only its end is checked.
        EXPECT_TRUE(c.taken.endsWith("almanac\r\n" + End));
        c.send("cmdResetServerSocket,");
        ASSERT_TRUE(c.waitClosed());
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));
    }
    // Three seeds of 60 rounds of up to 20000 bytes, plus the long runs, pass well over a million
    // dropped bytes.
    EXPECT_GT(server->bytesDropped(), 1000000);
    EXPECT_FALSE(handling);
    EXPECT_FALSE(QFile::exists(file("tempsync.cfg")));
}

}  // namespace
