// A LAN client's exchange against a scripted station PC, on the test's
// clock: the exchange's time limits and pauses pass when the test moves the
// clock on, so limits of minutes pass at once and are met to the
// millisecond; the clock also sets the date the almanac rule reads.
#include "FakeChannel.h"

#include "lan/SyncClient.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "support/Fakes.h"

#include "support/WaitLimit.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace lan;

namespace {

const QByteArray Config =
    "False\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n"
    "False\r\nTrue\r\n5\r\nFalse\r\n51.5\r\n-0.1\r\n";

QByteArray rainFile()
{
    QByteArray r = " 7\r\n 120\r\n 3\r\n";
    for (int i = 2; i <= 61; ++i)
        r += " 0\r\n";
    return r;
}

class ClientWorld : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeClock clock;
    ScriptedBoxes boxes;
    std::unique_ptr<platform::ServicesOverride> services;
    FakeChannel ch;
    LanSyncState lan;
    bool dworkingb = true;
    SyncProgress progress;

    // The scripted server.
    bool accepts = true;
    bool busy = false;
    std::map<QByteArray, QByteArray> files;  // request word -> content
    QSet<QByteArray> silent, invalid;
    QByteArray dropOn;                       // the connection drops on this request
    QList<QByteArray> requests;

    // What the client called.
    QStringList calls;
    std::optional<SyncConfigValues> applied;
    std::optional<RainLastHourValues> ring;
    AlmanacRuleInputs rule{false, QStringLiteral("True"), false, false};

    void SetUp() override
    {
        platform::Services s;
        s.clock = &clock;
        s.boxes = &boxes;
        services = std::make_unique<platform::ServicesOverride>(s);
        files = {{"cmdRequestSyncFile", Config},
                 {"cmdRequestGraphFile", "graph\r\n"},
                 {"cmdRequestTdayFile", "today\r\n"},
                 {"cmdRequestYdayFile", "yesterday\r\n"},
                 {"cmdRequestRainLH", rainFile()},
                 {"cmdRequestAlmanac", "almanac\r\n"}};
        ch.onConnect = [this] {
            if (accepts)
                ch.deliverLater("cmdAcceptCNX,");
        };
        ch.onSend = [this](const QByteArray& b) { answer(b); };
    }

    void answer(const QByteArray& b)
    {
        requests << b;
        const QByteArray w = b.left(b.size() - 1);
        if (w == "cmdServerStatus") {
            ch.deliverLater(busy ? "cmdServerIsBusy," : "cmdServerIsOK,");
        } else if (w == dropOn) {
            ch.deliverLater("half of it");
            ch.dropLater();
        } else if (silent.contains(w)) {
        } else if (invalid.contains(w)) {
            ch.deliverLater("cmdInvalidFile,");
        } else if (files.count(w)) {
            ch.deliverLater(files[w] + "cmdfilended,");  // joined, as TCP may deliver it
        }
    }

    QString file(const char* n) const { return dir.filePath(QLatin1String(n)); }
    QByteArray read(const char* n) const
    {
        QFile f(file(n));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const char* n, const QByteArray& b) { ASSERT_TRUE(platform::replaceFile(file(n), b)); }

    ClientSyncContext context()
    {
        ClientSyncContext c{dir.path(), ch, lan, dworkingb, progress};
        c.almanacRule = [this] { return rule; };
        c.closeDataSocket = [this] { calls << QStringLiteral("close data"); };
        c.bindDataSocket = [this](const QString& s) { calls << QStringLiteral("bind data ") + s; };
        c.applyConfiguration = [this](const SyncConfigValues& v) {
            applied = v;
            calls << QStringLiteral("apply configuration");
        };
        c.loadRainRing = [this](const RainLastHourValues& v) {
            ring = v;
            calls << QStringLiteral("load rain ring");
        };
        c.saveUnits = [this] { calls << QStringLiteral("save units, syncing ") + (lan.syncing ? "1" : "0"); };
        c.initprog = [this] { calls << QStringLiteral("initprog, syncing ") + (lan.syncing ? "1" : "0"); };
        c.focusMainWindow = [this] { calls << QStringLiteral("focus"); };
        return c;
    }

    std::unique_ptr<ClientSync> sync;
    QList<Job::Outcome> ends;  // every finished() of the exchange
    quint32 startedAt = 0;

    // Starts an exchange with the scripted server; it returns at once.
    void begin(ClientSyncContext c)
    {
        ends.clear();
        sync.reset();  // the exchange before gives the channel's events back first
        sync = std::make_unique<ClientSync>(std::move(c));
        QObject::connect(sync.get(), &Job::finished, [this](Job::Outcome o) { ends << o; });
        startedAt = clock.ticks;
        EXPECT_TRUE(sync->start(QStringLiteral("127.0.0.1")));
        EXPECT_TRUE(sync->running()) << "it returns at once and goes on from its events";
    }
    // The server's answers said so far, delivered.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return ch.inFlight == 0; }, HungMs));
    }
    // Drives the exchange until done() holds: the server's answers as they
    // come, the clock moved on to the next timer whenever nothing else is to
    // be done. False when the exchange ended, or waits for nothing, first.
    bool driveUntil(const std::function<bool()>& done)
    {
        for (;;) {
            settle();
            if (done())
                return true;
            if (!sync->running() || !clock.runNext())
                return false;
        }
    }
    // The time on the test's clock since the exchange began.
    quint32 took() const { return clock.ticks - startedAt; }

    ClientSync::Result run()
    {
        begin(context());
        EXPECT_TRUE(driveUntil([&] { return !sync->running(); })) << "the exchange waits for nothing";
        EXPECT_EQ(ends, QList<Job::Outcome>{Job::Outcome::Done});
        if (!sync->result()) {
            ADD_FAILURE() << "the exchange ended without a result";
            return ClientSync::Result::ConnectionLost;
        }
        return *sync->result();
    }

    int attempts(const char* item) const
    {
        const QStringList lines = progress.Text1.split(QStringLiteral("\r\n"));
        const int at = int(lines.indexOf(QStringLiteral("Client is requesting ") + QLatin1String(item)));
        int n = 0;
        for (int i = at + 1; i < lines.size() && lines[i].startsWith(QLatin1String("Attempt # ")); ++i)
            ++n;
        for (int i = at + 1; i < lines.size() && !lines[i].startsWith(QLatin1String("Client is requesting")); ++i)
            if (lines[i].startsWith(QLatin1String("Attempt # ")))
                n = lines[i].mid(10).toInt();
        return n;
    }
};

TEST_F(ClientWorld, ExchangeWithAFreeServer)
{
    put("grafdata.dat", "old graph");
    put("osextreme.log", "old almanac");
    const ClientSync::Result o = run();
    EXPECT_EQ(o, ClientSync::Result::Completed);
    EXPECT_EQ(progress.Text1,
              "A Ostrel server was detected at 127.0.0.1\r\n"
              "Client is requesting a connection\r\n"
              "Client and Server have established a connection\r\n"
              "Client is requesting the server status\r\n"
              "Client got a server OK response\r\n"
              "Client is requesting files from server\r\n"
              "Client is requesting configuration data\r\nAttempt # 1\r\n"
              "Client has received configuration data\r\n"
              "Client is requesting the graph data\r\nAttempt # 1\r\n"
              "Client has received the graph data\r\n"
              "Client is requesting today's extremes\r\nAttempt # 1\r\n"
              "Client has received today's extremes\r\n"
              "Client is requesting yesterday's extremes\r\nAttempt # 1\r\n"
              "Client has received yesterday's extremes\r\n"
              "Client is requesting rainfall in last hour data\r\nAttempt # 1\r\n"
              "Client has received rainfall in last hour data\r\n"
              "Client is requesting the almanac data\r\nAttempt # 1\r\n"
              "Client has received the almanac data\r\n"
              "\r\n"
              "Synchronisation with the Ostrel server completed\r\n"
              "All files have been transferred successfully\r\n"
              "\r\n"
              "Ostrel client is now starting ....");
    EXPECT_TRUE(progress.shown) << "the window stays open with its log";
    EXPECT_EQ(ch.wire(),
              "cmdServerStatus,cmdRequestSyncFile,cmdRequestGraphFile,cmdRequestTdayFile,cmdRequestYdayFile,"
              "cmdRequestRainLH,cmdRequestAlmanac,cmdResetServerSocket,");
    EXPECT_EQ(ch.connectPort, 60131);
    EXPECT_EQ(ch.connectHost, "127.0.0.1");
    EXPECT_EQ(ch.st, SyncChannel::Closed);
    EXPECT_EQ(read("grafdata.dat"), "graph\r\n");
    EXPECT_EQ(read("ostreTDay.log"), "today\r\n");
    EXPECT_EQ(read("ostreYDay.log"), "yesterday\r\n");
    EXPECT_EQ(read("osextreme.log"), "almanac\r\n");
    EXPECT_EQ(read("rainlh.log"), rainFile());
    EXPECT_EQ(read("tempsync.cfg"), Config) << "the received configuration stays";
    EXPECT_FALSE(QFile::exists(file("grafdata.tmp")));
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->line[15], "51.5");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->rgsamples, 7);
    EXPECT_EQ(ring->increments[0], 3);
    EXPECT_EQ(calls, QStringList({"close data", "bind data 127.0.0.1", "apply configuration", "load rain ring",
                                  "save units, syncing 1", "initprog, syncing 0"}));
    EXPECT_TRUE(lan.gotnetdata);
    EXPECT_EQ(lan.foundIP, "127.0.0.1");
    EXPECT_FALSE(lan.syncing);
    EXPECT_FALSE(lan.FilesTransferred);
    EXPECT_FALSE(dworkingb);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ClientWorld, AttemptsPerFileAndKindOfFailure)
{
    struct Case {
        const char* name;
        bool graphSilent;
        int graphAttempts;
        quint32 atLeastMs;
    };
    const Case cases[] = {
        {"no answer: five attempts of 20 s", true, 5, 5 * 20000},
        {"no such file: four attempts", false, 4, 0},
    };
    for (const Case& c : cases) {
        progress = {};
        lan = {};
        ch.sent.clear();
        dworkingb = true;
        silent.clear();
        invalid.clear();
        (c.graphSilent ? silent : invalid).insert("cmdRequestGraphFile");
        EXPECT_EQ(run(), ClientSync::Result::FilesMissing) << c.name;
        EXPECT_EQ(attempts("the graph data"), c.graphAttempts) << c.name;
        EXPECT_EQ(attempts("today's extremes"), 1) << "the count starts anew";
        EXPECT_GE(took(), c.atLeastMs) << c.name;
        EXPECT_TRUE(progress.Text1.contains("Attempt # 3\r\n")) << c.name;
        EXPECT_TRUE(progress.Text1.contains("Client failed to receive the graph data\r\n")) << c.name;
        EXPECT_TRUE(progress.Text1.contains("Client has received the almanac data")) << "later files still come";
        EXPECT_TRUE(progress.Text1.contains("\r\n\r\nSome remote files could not be transferred.\r\n"
                                            "Local data will be used if available\r\n"));
        EXPECT_EQ(ch.wire().count("cmdRequestGraphFile,cmdfilended,"), c.graphAttempts - 1)
            << "the end marker goes before each new attempt";
        EXPECT_FALSE(QFile::exists(file("grafdata.tmp")));
        EXPECT_TRUE(calls.contains("initprog, syncing 0"));
        calls.clear();
    }
}

TEST_F(ClientWorld, BusyServerCountsAsNoAnswer)
{
    busy = true;
    EXPECT_EQ(run(), ClientSync::Result::NoStatus);
    EXPECT_EQ(requests.count("cmdServerStatus,"), 7);
    EXPECT_GE(took(), 7u * 5000u) << "seven requests of 5 s";
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              "Ostrel was unable to get a response from\r\nthe Ostrel server to synchronise the files.\r\n"
              "Local data (if any) will be used");
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::None);
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(progress.Text1, "");
    EXPECT_EQ(ch.st, SyncChannel::Closed);
    EXPECT_FALSE(lan.syncing);
    EXPECT_FALSE(dworkingb);
    EXPECT_TRUE(lan.gotnetdata) << "a run synchronises at most once";
    EXPECT_EQ(calls, QStringList({"close data", "bind data 127.0.0.1", "focus"})) << "nothing saved or reloaded";
}

TEST_F(ClientWorld, ServerThatNeverAccepts)
{
    accepts = false;
    EXPECT_EQ(run(), ClientSync::Result::NoConnection);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              "Ostrel was unable to establish a connection\r\nto a Ostrel server to synchronise the files.\r\n"
              "Local data (if any) will be used");
    EXPECT_TRUE(ch.sent.isEmpty());
    EXPECT_FALSE(progress.shown);
    EXPECT_FALSE(dworkingb);
    EXPECT_FALSE(applied);
}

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

TEST_F(ClientWorld, ConnectionDropsMidFile)
{
    put("ostreTDay.log", "own today");
    dropOn = "cmdRequestTdayFile";
    EXPECT_EQ(run(), ClientSync::Result::ConnectionLost);
    EXPECT_TRUE(progress.Text1.endsWith("Client is requesting today's extremes\r\nAttempt # 1\r\n"
                                        "Client has lost the connection to the server\r\n"));
    EXPECT_TRUE(progress.shown);
    EXPECT_EQ(read("ostreTDay.log"), "own today");
    EXPECT_EQ(read("grafdata.dat"), "graph\r\n") << "files received before stay";
    EXPECT_TRUE(applied);
    EXPECT_FALSE(calls.contains("save units, syncing 1")) << "nothing is saved";
    EXPECT_FALSE(lan.syncing);
    EXPECT_FALSE(dworkingb);
    EXPECT_FALSE(ch.wire().contains("cmdResetServerSocket"));
}

TEST_F(ClientWorld, AlmanacArchivedAtTheMonthsEnd)
{
    clock.time = QDateTime(QDate(2026, 4, 1), QTime(8, 0, 0));
    rule = {false, QStringLiteral("False"), true, false};  // midnight changeover, the 1st
    put("osextreme.log", "last month's almanac");
    invalid.insert("cmdRequestAlmanac");
    EXPECT_EQ(run(), ClientSync::Result::Completed);
    EXPECT_FALSE(QFile::exists(file("osextreme.log")));
    EXPECT_TRUE(progress.Text1.contains("Client is requesting the almanac data\r\nAttempt # 1\r\n"
                                        "No almanac exists yet as it has been archived\r\n\r\n"
                                        "Synchronisation with the Ostrel server completed\r\n"));
    EXPECT_TRUE(ch.wire().endsWith("cmdRequestAlmanac,cmdResetServerSocket,"));

    // Another day the same answer is a failure.
    progress = {};
    lan = {};
    ch.sent.clear();
    clock.time = QDateTime(QDate(2026, 4, 14), QTime(8, 0, 0));
    put("osextreme.log", "own almanac");
    EXPECT_EQ(run(), ClientSync::Result::FilesMissing);
    EXPECT_EQ(attempts("the almanac data"), 4);
    EXPECT_EQ(read("osextreme.log"), "own almanac");
}

TEST_F(ClientWorld, ConfigurationThatFailsItsCheckIsNotApplied)
{
    files["cmdRequestSyncFile"] = QByteArray(Config).replace("51.5", "$(reboot)");
    EXPECT_EQ(run(), ClientSync::Result::FilesMissing);
    EXPECT_FALSE(applied);
    EXPECT_EQ(attempts("configuration data"), 4);
    EXPECT_EQ(progress.Text1.count("Client rejected the received configuration data"), 4);
    EXPECT_TRUE(progress.Text1.contains("Client failed to receive configuration data"));
    EXPECT_FALSE(QFile::exists(file("tempsync.cfg")));
    EXPECT_TRUE(ring) << "the other files still come";
}

TEST_F(ClientWorld, EmptyFileReplacesTheClientsCopy)
{
    put("ostreYDay.log", "own yesterday");
    files["cmdRequestYdayFile"] = "";
    EXPECT_EQ(run(), ClientSync::Result::Completed);
    EXPECT_EQ(read("ostreYDay.log"), "");
}

TEST_F(ClientWorld, LeftoverTemporaryFileIsEmptiedFirst)
{
    put("ostreTDay.tmp", QByteArray(4000, 'z'));
    EXPECT_EQ(run(), ClientSync::Result::Completed);
    EXPECT_EQ(read("ostreTDay.log"), "today\r\n");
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
