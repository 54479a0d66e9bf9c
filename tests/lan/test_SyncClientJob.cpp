// The LAN client's exchange as a job (tests/lan/ClientWorld.h): each of its
// waits gives up at its limit on the test's clock, abandon() ends it at once
// with nothing left to run later, an unexpected error fails it with its
// notice.
#include "ClientWorld.h"

#include <QDir>

using namespace lan;
using lantest::ClientWorld;

namespace {

// Each wait of the exchange gives up at its limit, to the millisecond: moved
// on to just short of it the exchange still waits, one millisecond more and
// it gives up. A file's limit counts silence: bytes that come start it anew.
TEST_F(ClientWorld, EachWaitGivesUpAtItsLimit)
{
    struct Case {
        const char* name;
        std::function<void()> script;  // what the scripted server does
        QByteArray waiting;            // the progress window's end once the wait has begun
        int bytesAfterMs;              // some bytes of the file come this long into the wait (-1: none)
        quint32 limitMs;               // from the wait's beginning, or from the bytes
        std::function<bool()> gaveUp;
    };
    const Case cases[] = {
        {"a connection: 20 s", [&] { accepts = false; }, "Client is requesting a connection\r\n", -1, 20000,
         [&] { return !boxes.shown.isEmpty(); }},
        {"the status: 5 s after a 10 ms pause", [&] { busy = true; }, "Client is requesting the server status\r\n", -1,
         5010, [&] { return progress.Text1.contains("Client is waiting for a server status response"); }},
        {"the configuration: 10 s", [&] { silent.insert("cmdRequestSyncFile"); },
         "Client is requesting configuration data\r\nAttempt # 1\r\n", -1, 10000,
         [&] { return ch.wire().endsWith("cmdRequestSyncFile,cmdfilended,"); }},
        {"the graph data: 20 s", [&] { silent.insert("cmdRequestGraphFile"); },
         "Client is requesting the graph data\r\nAttempt # 1\r\n", -1, 20000,
         [&] { return ch.wire().endsWith("cmdRequestGraphFile,cmdfilended,"); }},
        {"the graph data: 20 s of silence after bytes at 15 s", [&] { silent.insert("cmdRequestGraphFile"); },
         "Client is requesting the graph data\r\nAttempt # 1\r\n", 15000, 20000,
         [&] { return ch.wire().endsWith("cmdRequestGraphFile,cmdfilended,"); }},
    };
    for (const Case& c : cases) {
        accepts = true;
        busy = false;
        silent.clear();
        boxes.shown.clear();
        progress = {};
        lan = {};
        ch.sent.clear();
        ch.st = SyncChannel::Closed;
        c.script();
        begin(context());
        ASSERT_TRUE(driveUntil([&] { return progress.Text1.endsWith(QLatin1String(c.waiting)); })) << c.name;
        if (c.bytesAfterMs >= 0) {
            clock.advance(c.bytesAfterMs);
            ch.deliver("the first bytes of the graph data");
        }
        clock.advance(int(c.limitMs) - 1);
        settle();
        EXPECT_FALSE(c.gaveUp()) << c.name << ": still waiting 1 ms before the limit";
        clock.advance(1);
        settle();
        EXPECT_TRUE(c.gaveUp()) << c.name << ": given up at the limit";
        sync.reset();
    }
}

// Exit while a file is coming: the exchange ends at once, its socket closed
// and the part of the file it holds removed; nothing more is written, saved
// or reloaded, and no timer of it is left to do anything later.
TEST_F(ClientWorld, ExitDuringTheExchangeEndsItAtOnce)
{
    put("grafdata.dat", "own graph");
    silent.insert("cmdRequestGraphFile");
    ClientSyncContext c{dir.path(), ch, lan, dworkingb, progress};
    c.initprog = [this] { calls << QStringLiteral("initprog"); };
    c.saveUnits = [this] { calls << QStringLiteral("save units"); };
    begin(c);
    ASSERT_TRUE(driveUntil([&] { return QFile::exists(file("grafdata.tmp")); }));
    ch.deliver("part of the graph data");
    const QString shown = progress.Text1;
    EXPECT_TRUE(shown.endsWith("Client is requesting the graph data\r\nAttempt # 1\r\n"));
    EXPECT_EQ(sync->step(), "fetching the graph data");
    sync->abandon();
    EXPECT_FALSE(sync->running());
    EXPECT_EQ(ends, QList<Job::Outcome>{Job::Outcome::Abandoned});
    EXPECT_FALSE(sync->result());
    EXPECT_EQ(ch.st, SyncChannel::Closed);
    EXPECT_FALSE(QFile::exists(file("grafdata.tmp")));
    EXPECT_EQ(read("grafdata.dat"), "own graph");
    EXPECT_FALSE(lan.syncing);
    EXPECT_FALSE(dworkingb);
    EXPECT_EQ(clock.armedCount(), 0) << "no timer of the exchange is left";
    ch.deliver("the rest of the graph data");
    clock.advance(10 * 60000);
    settle();
    EXPECT_EQ(progress.Text1, shown);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(ends.size(), 1);
    sync.reset();
    EXPECT_FALSE(ch.events.data) << "the channel's events go back to their owner";
}

// A file of the exchange that cannot be written ends it as failed, with the
// error's number and text for the notice; without a notice the exchange
// still lets go of its socket and its flags.
TEST_F(ClientWorld, FileThatCannotBeWrittenFailsTheExchange)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ostreTDay.tmp")));  // a folder where the file goes
    for (const bool notice : {true, false}) {
        progress = {};
        lan = {};
        dworkingb = true;
        ch.sent.clear();
        QStringList told;
        ClientSyncContext c = context();
        if (notice)
            c.failed = [&](int number, const QString& text) { told << QString::number(number) + ' ' + text; };
        begin(c);
        EXPECT_TRUE(driveUntil([&] { return !sync->running(); }));
        EXPECT_EQ(ends, QList<Job::Outcome>{Job::Outcome::Failed});
        EXPECT_FALSE(sync->result());
        EXPECT_TRUE(sync->errorText().startsWith("Path/File access error: ")) << sync->errorText().toStdString();
        EXPECT_TRUE(progress.Text1.endsWith("Client is requesting today's extremes\r\nAttempt # 1\r\n"));
        EXPECT_FALSE(calls.contains("initprog, syncing 0")) << "nothing is reloaded";
        EXPECT_EQ(clock.armedCount(), 0);
        if (notice) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_EQ(told[0], "75 " + sync->errorText());
        } else {
            EXPECT_EQ(ch.st, SyncChannel::Closed);
            EXPECT_FALSE(lan.syncing);
            EXPECT_FALSE(dworkingb);
        }
        calls.clear();
        sync.reset();
    }
}

}  // namespace
