// The client's exchange over real sockets against scripted station PCs
// (python asyncio on loopback), with the time limits shortened.
#include "BigAlmanac.h"
#include "SyncPeer.h"

#include "lan/SyncClient.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Winsock.h"
#include "support/Fakes.h"
#include "support/WaitLimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using namespace lan;

namespace {

// Served to the client as sync.cfg and expected back byte for byte in tempsync.cfg. Both position
// lines are 999.
const QByteArray Config =
    "False\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n"
    "False\r\nTrue\r\n5\r\nFalse\r\n999\r\n999\r\n";

// Message boxes go to `boxes` for each test's lifetime. `dworkingb` starts true so that tests can
// see the exchange clear it.
class SyncPeers : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedBoxes boxes;
    std::unique_ptr<platform::ServicesOverride> services;
    platform::Winsock sock;
    LanSyncState lan;
    bool dworkingb = true;
    SyncProgress progress;
    bool applied = false;
    SyncReceiver::Counters counters;

    void SetUp() override
    {
        platform::Services s;
        s.boxes = &boxes;
        services = std::make_unique<platform::ServicesOverride>(s);
    }

    // The graph file has 3000 lines, enough to span several chunks. The rain file has 63 lines:
    // slot position 1, start 0, then 61 zeros.
    void serveAll(const SyncPeer& peer)
    {
        QByteArray graph;
        for (int i = 0; i < 3000; ++i)
            graph += QByteArray::number(i) + ",12.5,1013.2,4.4\r\n";  // several chunks
        peer.serve("sync.cfg", Config);
        peer.serve("grafdata.dat", graph);
        peer.serve("ostreTDay.log", "today\r\n");
        peer.serve("ostreYDay.log", "yesterday\r\n");
        peer.serve("rainlh.log", " 1\r\n 0\r\n" + QByteArray(" 0\r\n").repeated(61));
        peer.serve("osextreme.log", "almanac\r\n");
    }

    // `scale` shortens every time limit of the exchange. With 0.3 the almanac's silence limit is 3
    // s, which the almanac tests rely on.
    ClientSync::Result run(const SyncPeer& peer, double scale)
    {
        WinsockChannel ch(sock, QString());
        ClientSyncContext c{dir.path(), ch, lan, dworkingb, progress};
        c.ports.sync = peer.port();
        c.timeScale = scale;
        c.almanacRule = [] { return AlmanacRuleInputs{false, QStringLiteral("True"), false, false}; };
        c.applyConfiguration = [this](const SyncConfigValues&) { applied = true; };
        // The channel and job are local. The wait ends once the job stops running, or fails after
        // HungMs. The counters are copied before the job is destroyed.
        ClientSync sync(c);
        sync.start(QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sync.running(); }, HungMs));
        counters = sync.counters();
        if (!sync.result()) {
            ADD_FAILURE() << "the exchange ended without a result";
            // Returns a value even without a result, so the caller's comparison still has
            // something to check.
            return ClientSync::Result::ConnectionLost;
        }
        return *sync.result();
    }

    // Answers "<missing>" when the file cannot be opened, so an absent file is told apart from an
    // empty one.
    QByteArray read(const char* n) const
    {
        QFile f(dir.filePath(QLatin1String(n)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(SyncPeers, NormalServer)
{
    // The same exchange runs with the peer's `split` option off and on.
    for (bool split : {false, true}) {
        SyncPeer peer({QStringLiteral("normal"), split});
        ASSERT_TRUE(peer.ok());
        serveAll(peer);
        progress = {};
        lan = {};
        EXPECT_EQ(run(peer, 0.3), ClientSync::Result::Completed) << progress.Text1.toStdString();
        EXPECT_TRUE(progress.Text1.contains("All files have been transferred successfully"));
        QFile served(peer.served("grafdata.dat"));
        ASSERT_TRUE(served.open(QIODevice::ReadOnly));
        EXPECT_EQ(read("grafdata.dat"), served.readAll());
        EXPECT_EQ(read("osextreme.log"), "almanac\r\n");
        EXPECT_EQ(read("tempsync.cfg"), Config);
        EXPECT_TRUE(applied);
        const QByteArray commands =
            "cmdServerStatus,cmdRequestSyncFile,cmdRequestGraphFile,cmdRequestTdayFile,cmdRequestYdayFile,"
            "cmdRequestRainLH,cmdRequestAlmanac,cmdResetServerSocket,";
        // Waits because the peer may record the final reset command after the client's job has
        // already ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.received() == commands; }, HungMs)) << peer.received().toStdString();
    }
}

TEST_F(SyncPeers, AlwaysBusyServer)
{
    SyncPeer peer({QStringLiteral("busy")});
    ASSERT_TRUE(peer.ok());
    // Against a server that is always busy, the client asks for the status seven times and then
    // gives up with NoStatus. It shows one box and leaves the socket closed.
    EXPECT_EQ(run(peer, 0.04), ClientSync::Result::NoStatus);
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.received() == QByteArray("cmdServerStatus,").repeated(7); }, HungMs))
        << peer.received().toStdString();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Ostrel was unable to get a response from"));
    EXPECT_EQ(sock.State(), platform::Winsock::sckClosed);
}

TEST_F(SyncPeers, ServerThatNeverAccepts)
{
    SyncPeer peer({QStringLiteral("silent")});
    ASSERT_TRUE(peer.ok());
    // No connection is ever accepted, so the peer receives no command at all.
    EXPECT_EQ(run(peer, 0.05), ClientSync::Result::NoConnection);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Ostrel was unable to establish a connection"));
    EXPECT_EQ(peer.received(), "");
}

TEST_F(SyncPeers, InvalidAlmanac)
{
    SyncPeer peer({QStringLiteral("invalid-almanac")});
    ASSERT_TRUE(peer.ok());
    serveAll(peer);
    // Opening for writing empties the client's almanac, so reading "" afterwards shows the client
    // kept its own file.
    ASSERT_TRUE(QFile(dir.filePath("osextreme.log")).open(QIODevice::WriteOnly));
    // Each of the first three attempts ends with cmdfilended. After the fourth, the client sends
    // the reset and reports FilesMissing.
    EXPECT_EQ(run(peer, 0.3), ClientSync::Result::FilesMissing);
    EXPECT_TRUE(progress.Text1.contains("Attempt # 4\r\nClient failed to receive the almanac data\r\n"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return peer.received().endsWith(
                "cmdRequestAlmanac,cmdfilended,cmdRequestAlmanac,cmdfilended,cmdRequestAlmanac,cmdfilended,"
                "cmdRequestAlmanac,cmdResetServerSocket,");
        },
        HungMs));
    EXPECT_EQ(read("osextreme.log"), "") << "the client keeps its own almanac";
    EXPECT_EQ(read("ostreYDay.log"), "yesterday\r\n");
}

// A 7 MB almanac at the station PC's pace takes several times the silence
// that ends an attempt; it keeps coming, so it arrives whole at the first go.
TEST_F(SyncPeers, BigAlmanacAtThePacedRateArrivesWhole)
{
    SyncPeer::Options o;
    o.paced = true;
    SyncPeer peer(o);
    ASSERT_TRUE(peer.ok());
    serveAll(peer);
    const QByteArray almanac = almanacOf(7 * 1024 * 1024);
    peer.serve("osextreme.log", almanac);
    ASSERT_TRUE(platform::replaceFile(dir.filePath("osextreme.log"), "old almanac\r\n"));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(run(peer, 0.3), ClientSync::Result::Completed) << progress.Text1.toStdString();
    const qint64 took = t.elapsed();
    std::cout << "7 MB almanac at the paced rate: whole exchange " << took << " ms\n";
    // Whole exchange time exceeds the 3 s silence limit, showing the limit counts silence rather
    // than total time.
    EXPECT_GT(took, 3000) << "longer than the almanac's 3 s silence limit here";
    EXPECT_TRUE(progress.Text1.contains("Client is requesting the almanac data\r\nAttempt # 1\r\n"
                                        "Client has received the almanac data\r\n"));
    EXPECT_TRUE(read("osextreme.log") == almanac) << "the whole almanac";
    EXPECT_FALSE(QFile::exists(dir.filePath("osextreme.tmp")));
    // No transfer was given up along the way.
    EXPECT_EQ(counters.abandoned, 0);
}

// A server that stops half-way through the almanac: for good (the client
// keeps its own almanac), or for longer than an attempt's silence and then
// goes on (the client skips the rest of the transfer it gave up and takes the
// whole file of its next attempt, never the tail).
TEST_F(SyncPeers, ServerThatStopsMidFile)
{
    const QByteArray almanac = almanacOf(300000);
    const QByteArray old = "old almanac\r\n";
    struct Case {
        const char* mode;
        ClientSync::Result result;
        QByteArray kept;
        const char* progressTail;
        int abandoned;
    };
    const Case cases[] = {
        {"stop-mid-file", ClientSync::Result::FilesMissing, old,
         "Attempt # 4\r\nClient failed to receive the almanac data\r\n", 1},
        {"stall-mid-file", ClientSync::Result::Completed, almanac,
         "Attempt # 2\r\nClient has received the almanac data\r\n", 1},
    };
    for (const Case& k : cases) {
        SyncPeer::Options o;
        o.mode = QLatin1String(k.mode);
        // Pauses five seconds mid-file, longer than the 3 s limit, so one transfer is given up in
        // both cases.
        o.stall = 5;  // the almanac's limit is 3 s here
        SyncPeer peer(o);
        ASSERT_TRUE(peer.ok());
        serveAll(peer);
        peer.serve("osextreme.log", almanac);
        ASSERT_TRUE(platform::replaceFile(dir.filePath("osextreme.log"), old));
        progress = {};
        lan = {};
        EXPECT_EQ(run(peer, 0.3), k.result) << k.mode << progress.Text1.toStdString();
        EXPECT_TRUE(progress.Text1.contains(k.progressTail)) << k.mode << progress.Text1.toStdString();
        EXPECT_TRUE(read("osextreme.log") == k.kept) << k.mode;
        EXPECT_FALSE(QFile::exists(dir.filePath("osextreme.tmp"))) << k.mode;
        EXPECT_EQ(counters.abandoned, k.abandoned) << k.mode;
        EXPECT_EQ(read("ostreYDay.log"), "yesterday\r\n") << k.mode;
    }
}

TEST_F(SyncPeers, ServerDropsMidFile)
{
    SyncPeer peer({QStringLiteral("drop-mid-file")});
    ASSERT_TRUE(peer.ok());
    serveAll(peer);
    // The connection drops during the graph file. No graph file is left, both flags are cleared,
    // and no box is shown.
    EXPECT_EQ(run(peer, 0.3), ClientSync::Result::ConnectionLost);
    EXPECT_TRUE(progress.Text1.endsWith("Client is requesting the graph data\r\nAttempt # 1\r\n"
                                        "Client has lost the connection to the server\r\n"));
    EXPECT_EQ(read("grafdata.dat"), "<missing>");
    EXPECT_FALSE(lan.syncing);
    EXPECT_FALSE(dworkingb);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

}  // namespace
