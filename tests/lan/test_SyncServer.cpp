// The station PC's side of the synchronisation, against raw TCP clients on
// loopback and, for its pacing, a scripted channel.
#include "BigAlmanac.h"
#include "FakeChannel.h"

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
        const bool ok = QTest::qWaitFor([&] { return got.endsWith(tail); }, ms);
        taken = got;
        got.clear();
        return ok;
    }
    bool waitClosed(int ms = HungMs) { return QTest::qWaitFor([&] { return closed; }, ms); }

    QTcpSocket s;
    QByteArray got, taken;
    bool closed = false;
};

class ServerWorld : public ::testing::Test {
protected:
    QTemporaryDir dir;
    clsIniFile ini;
    RainAccounting rain;
    RainLastHourRing ring;
    bool handling = false;
    bool busy = false, loaded = true, broadcasting = true;
    QStringList addresses{QStringLiteral("127.0.0.1")};
    QStringList log;
    int graphSaves = 0, todaySaves = 0;
    quint16 port = 0;
    ScriptedBoxes boxes;
    std::unique_ptr<platform::ServicesOverride> services;
    platform::Winsock sock;
    std::unique_ptr<WinsockChannel> channel;
    std::unique_ptr<SyncServer> server;

    QString file(const char* n) const { return dir.filePath(QLatin1String(n)); }
    void put(const char* n, const QByteArray& b) { ASSERT_TRUE(platform::replaceFile(file(n), b)); }

    SyncServerContext context(int idleMs = 60000)
    {
        SyncServerContext c{dir.path(), ini, rain, ring, handling};
        c.ports.sync = port;
        c.idleLimitMs = idleMs;
        c.closing = [] { return false; };
        c.busy = [this] { return busy; };
        c.graphsLoaded = [this] { return loaded; };
        c.broadcasting = [this] { return broadcasting; };
        c.addressList = [this] { return addresses; };
        c.graphSave = [this] {
            ++graphSaves;
            put("grafdata.dat", "graph save " + QByteArray::number(graphSaves) + "\r\n");
        };
        c.todaySave = [this] { ++todaySaves; };
        c.log = [this](const QString& m) { log << m; };
        return c;
    }

    void start(int idleMs = 60000)
    {
        platform::Services s;
        s.boxes = &boxes;
        services = std::make_unique<platform::ServicesOverride>(s);
        ini.File = file("Ostrel.ini");
        port = freePort();
        ASSERT_NE(port, 0);
        channel = std::make_unique<WinsockChannel>(sock, QStringLiteral("127.0.0.1"));
        server = std::make_unique<SyncServer>(*channel, context(idleMs));
        server->listen();
        ASSERT_EQ(channel->state(), SyncChannel::Listening);
    }
    void TearDown() override
    {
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
    busy = true;  // a changeover or an FTP upload
    c.send("cmdServerStatus,");
    ASSERT_TRUE(c.expect("cmdServerIsBusy,"));
    busy = false;

    // Files go out whatever runs; sync.cfg and rainlh.log are written afresh.
    busy = true;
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
    ASSERT_TRUE(c.expect("cmdInvalidFile,"));
    EXPECT_EQ(c.taken, "cmdInvalidFile,") << "no almanac after the roll-over";

    EXPECT_FALSE(handling);
    c.send("cmdResetServerSocket,");
    ASSERT_TRUE(c.waitClosed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));

    RawClient next(port);
    ASSERT_TRUE(next.expect(Accept)) << "listening again after the exchange";
    EXPECT_EQ(server->counters().connections, 2);
    EXPECT_EQ(server->counters().filesSent, 5);
}

TEST_F(ServerWorld, AddressNotInTheListIsRefused)
{
    start();
    RawClient stranger(port, QStringLiteral("127.0.0.5"));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Closed; }, HungMs));
}

TEST_F(ServerWorld, SilentClientIsDisconnected)
{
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
                c.send(",cmdServerStatus,");
                ASSERT_TRUE(c.expect("cmdServerIsOK,")) << "seed " << seed << " round " << round;
            }
        }
        c.send("cmdRequestAlmanac,");
        ASSERT_TRUE(c.expect(End));
        EXPECT_TRUE(c.taken.endsWith("almanac\r\n" + End));
        c.send("cmdResetServerSocket,");
        ASSERT_TRUE(c.waitClosed());
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel->state() == SyncChannel::Listening; }, HungMs));
    }
    EXPECT_GT(server->bytesDropped(), 1000000);
    EXPECT_FALSE(handling);
    EXPECT_FALSE(QFile::exists(file("tempsync.cfg")));
}

// The server on a scripted channel and the test's clock: its pacing (300 ms
// before the first chunk, chunks of at most 8192 bytes 10 ms apart, 10 ms
// before the end), its idle limit, and what it does not do, each step on a
// timer of the program's clock that the test moves on.
class ServerPacing : public ::testing::Test {
protected:
    QTemporaryDir dir;
    clsIniFile ini;
    RainAccounting rain;
    RainLastHourRing ring;
    bool handling = false;
    FakeClock clock;
    platform::ServicesOverride services{[this] {
        platform::Services s;
        s.clock = &clock;
        return s;
    }()};
    FakeChannel ch;
    QList<quint32> sentAt;
    QStringList log;

    void SetUp() override
    {
        ini.File = dir.filePath(QStringLiteral("Ostrel.ini"));
        ch.st = SyncChannel::Listening;
    }
    SyncServerContext context()
    {
        SyncServerContext c{dir.path(), ini, rain, ring, handling};
        c.graphsLoaded = [] { return true; };
        c.broadcasting = [] { return true; };
        c.addressList = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        c.log = [this](const QString& m) { log << m; };
        return c;
    }
    void put(const char* name, const QByteArray& b)
    {
        ASSERT_TRUE(platform::replaceFile(dir.filePath(QLatin1String(name)), b));
    }
    // Moves the clock on from timer to timer until done() holds; false when
    // no timer is left first.
    bool runUntil(const std::function<bool()>& done)
    {
        while (!done())
            if (!clock.runNext())
                return false;
        return true;
    }
};

TEST_F(ServerPacing, ChunksAndPauses)
{
    QByteArray almanac(20000, 'a');
    for (int i = 0; i < almanac.size(); ++i)
        almanac[i] = char('a' + i % 26);
    put("osextreme.log", almanac);
    SyncServer server(ch, context());
    ch.onSend = [&](const QByteArray&) { sentAt << clock.ticks; };
    ch.events.connectionRequest();
    ASSERT_EQ(ch.sent.size(), 1);
    const quint32 asked = clock.ticks;
    ch.deliver("cmdRequestAlmanac,");
    EXPECT_TRUE(handling) << "the periodic saves wait while a file goes out";
    EXPECT_TRUE(server.transferring());
    EXPECT_EQ(ch.sent.size(), 1) << "the request's event returns at once";
    ASSERT_TRUE(runUntil([&] { return ch.sent.size() == 5; }));
    EXPECT_FALSE(handling);
    EXPECT_FALSE(server.transferring());
    EXPECT_EQ(ch.sent[1].size(), 8192);
    EXPECT_EQ(ch.sent[2].size(), 8192);
    EXPECT_EQ(ch.sent[3].size(), 20000 - 2 * 8192);
    EXPECT_EQ(ch.sent[4], "cmdfilended,");
    EXPECT_EQ(ch.sent[1] + ch.sent[2] + ch.sent[3], almanac);
    EXPECT_GT(sentAt[1] - asked, 300u);
    EXPECT_GT(sentAt[2] - sentAt[1], 10u);
    EXPECT_GT(sentAt[3] - sentAt[2], 10u);
    EXPECT_GT(sentAt[4] - sentAt[3], 10u);
    EXPECT_LT(sentAt[4] - asked, 400u) << "no pause beyond the pacing's";
    EXPECT_EQ(server.counters().filesSent, 1);
    EXPECT_EQ(clock.armedCount(), 1) << "the idle check alone is left";
}

TEST_F(ServerPacing, OneFileAtATimeAndFileDataIsDropped)
{
    put("osextreme.log", QByteArray(10000, 'x'));
    SyncServer server(ch, context());
    ch.events.connectionRequest();
    bool nested = false;
    ch.onSend = [&](const QByteArray& b) {
        if (b.size() == 8192 && !nested) {
            nested = true;  // another delivery is handled inside the transfer's waits
            ch.deliver("cmdRequestYdayFile,cmdServerStatus,");
        }
    };
    ch.deliver("some file data for the server,cmdRequestAlmanac,");
    ASSERT_TRUE(runUntil([&] { return ch.wire().endsWith("cmdfilended,"); }));
    const QByteArray wire = ch.wire();
    EXPECT_TRUE(wire.contains("cmdServerIsOK,")) << "a status request is answered meanwhile";
    EXPECT_EQ(wire.count("cmdInvalidFile,"), 0) << "the yesterday request was not served";
    EXPECT_EQ(server.counters().requestsDropped, 1);
    EXPECT_EQ(server.bytesDropped(), 30);
    EXPECT_FALSE(handling);
}

// The end of a connection: the client ends the exchange or drops the
// connection. The server listens again only while it broadcasts, at once and
// never later.
TEST_F(ServerPacing, ListensAgainOnlyWhenBroadcasting)
{
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the client ends the exchange", [&] { ch.deliver("cmdResetServerSocket,"); }},
        {"the client drops the connection",
         [&] {
             ch.st = SyncChannel::Closed;
             ch.events.closed();
         }},
    };
    for (const Case& k : cases)
        for (const bool broadcasting : {false, true}) {
            SyncServerContext c = context();
            c.broadcasting = [&] { return broadcasting; };
            SyncServer server(ch, c);
            ch.st = SyncChannel::Listening;
            ch.listens = 0;
            ch.events.connectionRequest();
            ASSERT_EQ(ch.st, SyncChannel::Connected) << k.name;
            k.end();
            EXPECT_EQ(ch.st, broadcasting ? SyncChannel::Listening : SyncChannel::Closed) << k.name;
            EXPECT_EQ(ch.listens, broadcasting ? 1 : 0) << k.name;
            EXPECT_EQ(clock.armedCount(), 0) << k.name << ": nothing is left to do later";
            if (broadcasting) {
                EXPECT_EQ(ch.listenPort, 60131);
            }
        }
}

// Before the graph data is loaded a client's request is left unanswered: not
// accepted, nothing sent, and no timer left that could answer it later.
TEST_F(ServerPacing, NoAnswerBeforeTheGraphDataIsLoaded)
{
    SyncServerContext c = context();
    c.graphsLoaded = [] { return false; };
    SyncServer server(ch, c);
    ch.events.connectionRequest();
    EXPECT_EQ(server.counters().unanswered, 1);
    EXPECT_EQ(server.counters().connections, 0);
    EXPECT_EQ(ch.accepts, 0);
    EXPECT_EQ(ch.st, SyncChannel::Listening);
    EXPECT_TRUE(ch.sent.isEmpty());
    EXPECT_EQ(clock.armedCount(), 0);
}

// The idle limit on the test's clock: a connection silent for the whole
// limit stays, one that stays silent past it is closed within the check's
// second; bytes from the client and a file going out (here over a socket that
// never says it has handed a chunk over, so the file takes minutes) count as
// traffic; the limit counts from the end of the file.
TEST_F(ServerPacing, IdleLimitCountsSilence)
{
    put("osextreme.log", QByteArray(80 * 8192, 'x'));
    SyncServer server(ch, context());
    ch.events.connectionRequest();
    clock.advance(60000);
    EXPECT_EQ(ch.st, SyncChannel::Connected) << "silent for the whole limit";
    ch.deliver("cmdServerStatus,");
    clock.advance(60000);
    EXPECT_EQ(ch.st, SyncChannel::Connected) << "the status request was traffic";

    ch.completeSends = false;
    const quint32 asked = clock.ticks;
    ch.deliver("cmdRequestAlmanac,");
    ASSERT_TRUE(runUntil([&] { return ch.wire().endsWith("cmdfilended,"); }));
    EXPECT_GT(clock.ticks - asked, 60000u) << "the file took longer than the limit";
    EXPECT_EQ(server.counters().idleClosed, 0);
    EXPECT_EQ(server.counters().filesSent, 1);
    clock.advance(60000);
    EXPECT_EQ(ch.st, SyncChannel::Connected);
    clock.advance(1000);
    EXPECT_EQ(ch.st, SyncChannel::Listening) << "closed, and listening for the next client";
    EXPECT_EQ(server.counters().idleClosed, 1);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), " The client machine at 127.0.0.1 sent nothing for 60 seconds; its connection was closed");
}

}  // namespace
