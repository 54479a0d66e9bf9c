// The client's datagram event: its gate, the first datagram, and the notice
// that ends a synchronisation cut off by an error.
#include "lan/LiveIntake.h"
#include "core/RoutineError.h"
#include "platform/Winsock.h"
#include "support/WaitLimit.h"

#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace lan;

namespace {

// Binds a real UDP socket to a free loopback port and records every callback the intake makes.
// This lets tests check both the order and the number of calls.
class Intake : public ::testing::Test {
protected:
    platform::Winsock DATAsock;
    QUdpSocket sender;
    LanSyncState lan;
    StationLinkState link;
    bool dworkingb = false;
    MainWindowLive live;
    SyncProgress progress;
    bool closing = false, client = true, loaded = false;
    QStringList calls;
    QList<Notice> notices;
    // An optional hook run inside the synchronise callback, so a test can act as the exchange by
    // setting flags or throwing.
    std::function<void(const QString&)> synchronise;
    // Counts DataArrival signals so arrive() can wait until the datagram is at the socket before
    // the test calls the handler itself.
    int arrivals = 0;

    LiveIntakeContext context()
    {
        LiveIntakeContext c{DATAsock, lan, link, dworkingb, live, progress};
        c.closing = [this] { return closing; };
        c.isClient = [this] { return client; };
        c.graphsLoaded = [this] { return loaded; };
        c.synchronise = [this](const QString& s) {
            calls << QStringLiteral("sync ") + s;
            if (synchronise)
                synchronise(s);
        };
        c.domaingroup = [this] { calls << QStringLiteral("block"); };
        c.docfgroup = [this] { calls << QStringLiteral("wind"); };
        c.startTimer2 = [this] { calls << QStringLiteral("Timer2"); };
        c.showNotice = [this](const Notice& n) { notices << n; };
        c.focusMainWindow = [this] { calls << QStringLiteral("focus"); };
        c.closeSync = [this] { calls << QStringLiteral("close sync"); };
        return c;
    }

    void SetUp() override
    {
        DATAsock.Bind(0, QStringLiteral("127.0.0.1"));
        sender.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QObject::connect(&DATAsock, &platform::Winsock::DataArrival, [this](int) { ++arrivals; });
    }
    // Sends a datagram and waits until the socket has it.
    void arrive(const QByteArray& b)
    {
        const int before = arrivals;
        sender.writeDatagram(b, QHostAddress(QStringLiteral("127.0.0.1")), quint16(DATAsock.LocalPortBound()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals > before; }, HungMs));
    }
};

TEST_F(Intake, ClosedGateLeavesTheDatagramUnread)
{
    LiveIntake intake(context());
    // Each gate flag is raised alone and then lowered, so every pass tests one reason to leave the
    // datagram unread. Together with the non-client pass below, this makes the four gated counts.
    bool* const flags[] = {&closing, &dworkingb, &lan.syncing};
    for (bool* f : flags) {
        *f = true;
        arrive("x");
        intake.DATAsock_DataArrival();
        *f = false;
    }
    client = false;  // neither a client nor, on a server, anything to take
    arrive("x");
    intake.DATAsock_DataArrival();
    EXPECT_EQ(intake.counters().gated, 4);
    // A gated datagram changes only the counter: no callback runs and no synchronisation is
    // marked.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(lan.gotnetdata);
}

TEST_F(Intake, FirstDatagramOnlyStartsTheSynchronisation)
{
    // Stands in for the exchange by marking data as received and recording the server's address,
    // as a finished synchronisation would.
    synchronise = [&](const QString&) {
        EXPECT_TRUE(dworkingb) << "held for the whole exchange";
        lan.gotnetdata = true;
        lan.foundIP = QStringLiteral("127.0.0.1");
    };
    LiveIntake intake(context());
    // Even a block-sized datagram only starts the synchronisation here; it is not decoded, so
    // RawBlock stays empty.
    arrive(QByteArray(141, '\x8F'));
    intake.DATAsock_DataArrival();
    EXPECT_EQ(calls, QStringList{"sync 127.0.0.1"});
    EXPECT_TRUE(dworkingb) << "the exchange runs on after the datagram's event and clears it at its end";
    EXPECT_TRUE(link.RawBlock.isEmpty());
    dworkingb = false;  // the exchange has ended

    calls.clear();
    // Once gotnetdata holds, the next datagram counts as live data. Timer2 restarts, the block
    // decoder runs, and the raw bytes and their first byte in hex are kept.
    QByteArray block(141, '\x01');
    block[0] = '\x8F';
    arrive(block);
    intake.DATAsock_DataArrival();
    EXPECT_EQ(calls, QStringList({"Timer2", "block"}));
    EXPECT_EQ(link.RawBlock, block);
    EXPECT_EQ(link.startchars, "8F");
    EXPECT_EQ(live.status, LinkStatus::Starting) << "before the graph data is loaded";
    EXPECT_TRUE(live.lampLit[StatusLamp::StationData]);

    // A block-sized datagram starting with a wind record's byte goes to the
    // wind decoder (which refuses it for its length); others are dropped.
    calls.clear();
    loaded = true;
    block[0] = '\xCF';
    arrive(block);
    intake.DATAsock_DataArrival();
    arrive(QByteArray(141, '\x9F'));
    intake.DATAsock_DataArrival();
    // A 300-byte datagram is cut to 141 bytes and still goes to the block decoder, so the read
    // limit applies before the size check.
    arrive(QByteArray(300, '\x8F'));
    intake.DATAsock_DataArrival();
    EXPECT_EQ(calls, QStringList({"Timer2", "wind", "Timer2", "Timer2", "block"}));
    EXPECT_EQ(link.RawBlock.size(), 141) << "at most 141 bytes are read";
    EXPECT_EQ(live.status, LinkStatus::Readings);
    // Only the datagram with an unknown first byte counts as ignored. The wind record did reach
    // its decoder.
    EXPECT_EQ(intake.counters().ignored, 1);
}

TEST_F(Intake, ErrorDuringTheSynchronisationEndsItWithANotice)
{
    // The exchange fails after setting syncing, showing the progress window and logging a line, so
    // the test can see the error path undo each of them.
    synchronise = [&](const QString&) {
        lan.gotnetdata = true;
        lan.syncing = true;
        progress.show();
        progress.append(QStringLiteral("Client is requesting the graph data"));
        throw RoutineError(errnum::PathFileAccess, QStringLiteral("Path/File access error"));
    };
    LiveIntake intake(context());
    arrive("first");
    intake.DATAsock_DataArrival();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].title, "Synchronization Error");
    // The notice joins the error number and message between fixed lines.
    EXPECT_EQ(notices[0].text,
              "There was an error synchronising files with the server.\r\nError number: 75 Path/File access error\r\n"
              "Local data (if any) will be used");
    EXPECT_EQ(notices[0].anchor, "TxtHeatInd");
    EXPECT_EQ(notices[0].icon, "!");
    EXPECT_EQ(notices[0].closeMs, 10000);
    // The main window is focused both before and after the sync socket is closed.
    EXPECT_EQ(calls, QStringList({"sync 127.0.0.1", "focus", "close sync", "focus"}));
    EXPECT_FALSE(lan.syncing);
    EXPECT_FALSE(dworkingb);
    EXPECT_FALSE(progress.shown);
    EXPECT_TRUE(lan.gotnetdata) << "later datagrams are live data with the local configuration";
}

}  // namespace
