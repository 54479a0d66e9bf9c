// A LAN client's exchange against a scripted station PC (tests/lan/ClientWorld.h):
// what it fetches, in which order, how many times, and what it makes of it.
#include "ClientWorld.h"

using namespace lan;
using lantest::ClientWorld;
using lantest::Config;
using lantest::rainFile;

namespace {

// Runs a full exchange with a server that answers every request. It checks the progress log, the
// bytes on the wire, the files written and the order of the callbacks.
TEST_F(ClientWorld, ExchangeWithAFreeServer)
{
    // Old copies are written first so the test shows that the received files replace them.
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
    // Requests go one at a time in this order, each ending with a comma, and the exchange ends by
    // asking the server to reset its socket.
    EXPECT_EQ(ch.wire(),
              "cmdServerStatus,cmdRequestSyncFile,cmdRequestGraphFile,cmdRequestTdayFile,cmdRequestYdayFile,"
              "cmdRequestRainLH,cmdRequestAlmanac,cmdResetServerSocket,");
    EXPECT_EQ(ch.connectPort, 60131);
    EXPECT_EQ(ch.connectHost, "127.0.0.1");
    // The client closes the channel itself once the exchange ends.
    EXPECT_EQ(ch.st, SyncChannel::Closed);
    EXPECT_EQ(read("grafdata.dat"), "graph\r\n");
    EXPECT_EQ(read("ostreTDay.log"), "today\r\n");
    EXPECT_EQ(read("ostreYDay.log"), "yesterday\r\n");
    EXPECT_EQ(read("osextreme.log"), "almanac\r\n");
    EXPECT_EQ(read("rainlh.log"), rainFile());
    EXPECT_EQ(read("tempsync.cfg"), Config) << "the received configuration stays";
    // No temporary file is left once the graph data is in place.
    EXPECT_FALSE(QFile::exists(file("grafdata.tmp")));
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->line[15], "51.5");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->rgsamples, 7);
    EXPECT_EQ(ring->increments[0], 3);
    // The data socket is rebound to the server's address before the configuration is applied.
    // Units are saved while syncing still holds, and initprog runs after syncing has been cleared.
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
    // A silent server costs five attempts, each waiting 20 s on the test's clock. A no-such-file
    // answer ends after four attempts and needs no wait.
    const Case cases[] = {
        {"no answer: five attempts of 20 s", true, 5, 5 * 20000},
        {"no such file: four attempts", false, 4, 0},
    };
    for (const Case& c : cases) {
        // Both cases run in one test object, so the fixture's state is reset by hand.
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
        // With five attempts the pair appears four times, because the last failed attempt is
        // followed by the next file's request instead.
        EXPECT_EQ(ch.wire().count("cmdRequestGraphFile,cmdfilended,"), c.graphAttempts - 1)
            << "the end marker goes before each new attempt";
        EXPECT_FALSE(QFile::exists(file("grafdata.tmp")));
        EXPECT_TRUE(calls.contains("initprog, syncing 0"));
        calls.clear();
    }
}

TEST_F(ClientWorld, BusyServerCountsAsNoAnswer)
{
    // Every status request gets a busy answer, so the client gives up after seven tries with a
    // message box and never opens the progress window.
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
    // Without the accept message the client sends no request at all and shows the connection
    // message box.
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

TEST_F(ClientWorld, ConnectionDropsMidFile)
{
    put("ostreTDay.log", "own today");
    // The server sends part of the file and then closes the connection.
    dropOn = "cmdRequestTdayFile";
    EXPECT_EQ(run(), ClientSync::Result::ConnectionLost);
    EXPECT_TRUE(progress.Text1.endsWith("Client is requesting today's extremes\r\nAttempt # 1\r\n"
                                        "Client has lost the connection to the server\r\n"));
    EXPECT_TRUE(progress.shown);
    // The partly received file does not replace the client's own copy.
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
    // This clock and rule make the almanac count as just archived. The server's no-such-file
    // answer is then taken as success after one attempt, and the old almanac is deleted.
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
    // Away from the changeover the same answer is retried up to four attempts, and the client's
    // copy is kept.
    EXPECT_EQ(attempts("the almanac data"), 4);
    EXPECT_EQ(read("osextreme.log"), "own almanac");
}

TEST_F(ClientWorld, ConfigurationThatFailsItsCheckIsNotApplied)
{
    // A non-numeric value in place of a number fails the client's check, so all four attempts are
    // rejected and the temporary configuration is removed.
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
    // An empty body followed by the end marker still counts as a received file.
    files["cmdRequestYdayFile"] = "";
    EXPECT_EQ(run(), ClientSync::Result::Completed);
    EXPECT_EQ(read("ostreYDay.log"), "");
}

TEST_F(ClientWorld, LeftoverTemporaryFileIsEmptiedFirst)
{
    // A large temporary file left from before must not be kept ahead of the new content.
    put("ostreTDay.tmp", QByteArray(4000, 'z'));
    EXPECT_EQ(run(), ClientSync::Result::Completed);
    EXPECT_EQ(read("ostreTDay.log"), "today\r\n");
}

}  // namespace
