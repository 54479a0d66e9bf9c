#include "netservices/AprsSession.h"
#include "support/InstalledClock.h"

#include "support/Fakes.h"
#include "support/JobClock.h"
#include "support/NetFakes.h"
#include "support/NetPeers.h"
#include "platform/Services.h"
#include "platform/Winsock.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace netservices;

namespace {

// Written to APRS.txt with a CRLF by SetUp. Every sending test expects it on the wire after the
// login, followed by "\r\n\r\n".
const QByteArray packetLine =
    "CW1234>APRS,TCPXX*,qAX,CW1234:@131705z5130.50N/00007.65W_220/006g012t054r000P012b10130h87OTL";

// All sessions of one test share these members: the settings, the desk and the socket. A later
// upload() therefore sees the server switch, the cycle count and the standing failure left by an
// earlier one.
class Aprs : public ::testing::Test {
public:
    // The call sign and passcode are given surrounding blanks. The expected login line carries
    // them trimmed, so every test that reaches a peer also checks the trimming.
    void SetUp() override
    {
        net.weathernet.APRSactive = true;
        net.weathernet.APRSuser = " CW1234 ";
        net.weathernet.WUmins = "10";
        creds.APRSpass = " 12345 ";
        logs.LogAPRS = true;
        writePacket(packetLine + "\r\n");
    }
    // Replaces the whole file on each call. An empty QByteArray leaves an empty file, and the file
    // is not removed.
    void writePacket(const QByteArray& bytes)
    {
        QFile f(dir.filePath("APRS.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The primary comes from the server in use and the secondary from the stored second server.
    // The primary host carries blanks, and the sessions still reach the peer with it. `responds`
    // sets the answer switch of both servers at once.
    void servers(quint16 primary, quint16 secondary, const char* responds = "yes")
    {
        use.aprsserver = " 127.0.0.1 ";
        use.APRSport = QString::number(primary);
        use.APRSresp = responds;
        aprs.APRS2server = "127.0.0.1";
        aprs.APRS2port = QString::number(secondary);
        aprs.APRS_2server_responds = responds;
    }
    AprsOutcome upload()
    {
        // A new session for each call, so a session never carries over state of its own. The
        // callback only counts its calls in genuiviews.
        AprsSession s(AprsContext{net, creds, aprs, logs, use, [this] { ++genuiviews; }, dir.path(), desk,
                                  sock});
        return run(s);
    }
    // One session to its end: the peers answer at once, and the session's
    // waits on the test clock are passed as soon as mayPass says so.
    AprsOutcome run(AprsSession& s)
    {
        // `done` is set only by Job::finished. If the job pump gives up first, the test fails
        // naming the step the session was stuck in, and the session is abandoned before its result
        // is read.
        bool done = false;
        QObject::connect(&s, &Job::finished, &s, [&done] { done = true; });
        s.start();
        if (!runJobsUntil(clock, [&] { return done; }, [&] { return mayPass(s); })) {
            ADD_FAILURE() << "the session did not end: " << s.step().toStdString();
            s.abandon();
        }
        return s.result();
    }
    // Decides whether a timed wait of the session may end now. Tests replace it to hold one
    // particular wait until a peer reaches a given state.
    std::function<bool(const AprsSession&)> mayPass = [this](const AprsSession& s) {
        return aprsPauseMayPass(s, sock);
    };

    // Must stay declared before `clock`, which is a reference into it: members are initialised in
    // declaration order.
    InstalledClock installed_;  // the program's clock while the test runs
    FakeClock& clock = installed_.clock;
    QTemporaryDir dir;
    InternetSettings net;
    UploadCredentials creds;
    AprsServerSettings aprs;
    ProgramLogSettings logs;
    AprsServerInUse use;
    // One count per call of the session's callback. A single successful session leaves it at 1.
    int genuiviews = 0;
    RecordingDesk desk;
    // A single socket reused by every session. Each test checks it is closed once the session has
    // ended.
    platform::Winsock sock;
};

// The login the peers must see: the trimmed call sign and passcode, then the version words and a
// CRLF.
const QByteArray login = "user CW1234 pass 12345 vers OTL V2.02\r\n";

TEST_F(Aprs, LoginEchoPacketClose)
{
    // The full exchange on the primary server: login, echo, packet, close. The lamp goes on and
    // off once, and the callback runs once.
    AprsIsPeer peer;
    servers(peer.port(), closedPort());
    EXPECT_EQ(upload(), AprsOutcome::Sent);
    ASSERT_EQ(peer.connections(), 1);
    EXPECT_TRUE(arrives(peer, 0, login + packetLine + "\r\n\r\n"));
    EXPECT_EQ(desk.lines, QStringList{" APRS upload success "});
    EXPECT_EQ(desk.events, QStringList({"lamp 2 on", "lamp 2 off"}));
    EXPECT_EQ(genuiviews, 1);
    EXPECT_EQ(sock.State(), platform::Winsock::sckClosed);
}

TEST_F(Aprs, EchoSplitOverTwoReadsStillCounts)
{
    // Expects exactly the same bytes on the wire as the plain exchange.
    AprsIsPeer peer({true, true, false});
    servers(peer.port(), closedPort());
    EXPECT_EQ(upload(), AprsOutcome::Sent);
    EXPECT_TRUE(arrives(peer, 0, login + packetLine + "\r\n\r\n"));
}

TEST_F(Aprs, NoEcho)
{
    AprsIsPeer silent({false, false, false});
    servers(silent.port(), closedPort());
    // The echo's limit is passed once the silent server has the login.
    mayPass = [&](const AprsSession& s) {
        // The echo wait may end only once the silent peer holds exactly the login. The NoEcho
        // result then comes from an unanswered login, not from a connection that never got its
        // bytes.
        if (s.step() == "waiting for the echo of the call sign")
            return silent.sessions().value(0) == login;
        return aprsPauseMayPass(s, sock);
    };
    EXPECT_EQ(upload(), AprsOutcome::NoEcho);
    EXPECT_EQ(silent.sessions().value(0), login);  // no packet
    EXPECT_EQ(desk.lines, QStringList{" APRS upload Failure. No response to the user command"});
    // A failed upload leaves its line standing under job::Aprs.
    EXPECT_EQ(desk.standing.value(job::Aprs), desk.lines[0]);

    // A server said not to answer: the packet follows the login.
    desk = RecordingDesk{};
    // " No " with blanks and in mixed case still counts as a server that does not answer. So the
    // session sends the packet without waiting for an echo, on the peer's second connection (index
    // 1).
    servers(silent.port(), closedPort(), " No ");
    EXPECT_EQ(upload(), AprsOutcome::Sent);
    EXPECT_TRUE(arrives(silent, 1, login + packetLine + "\r\n\r\n"));
    EXPECT_EQ(desk.lines, QStringList{" APRS upload success "});
}

TEST_F(Aprs, PrimaryRefusedSoTheSecondaryIsUsedUntilTheNextLoad)
{
    AprsIsPeer secondary;
    // The primary is a closed port. Its refusal is reported, the secondary takes the upload, and
    // its port replaces APRSport in `use`.
    servers(closedPort(), secondary.port());
    EXPECT_EQ(upload(), AprsOutcome::Sent);
    EXPECT_EQ(desk.lines, QStringList({" APRS upload Failure. Connection refused on primary server",
                                       " APRS upload success "}));
    EXPECT_TRUE(desk.standing.isEmpty());  // the secondary took it: no failure stands
    EXPECT_TRUE(arrives(secondary, 0, login + packetLine + "\r\n\r\n"));
    EXPECT_EQ(use.APRSport, QString::number(secondary.port()));

    // The next session goes straight to the secondary.
    desk = RecordingDesk{};
    // `use` still holds the secondary's port from the first session, so this session connects
    // straight to it: two connections in all.
    EXPECT_EQ(upload(), AprsOutcome::Sent);
    EXPECT_EQ(desk.lines, QStringList{" APRS upload success "});
    EXPECT_EQ(secondary.connections(), 2);

    // Neither answers.
    desk = RecordingDesk{};
    // Both closed: two failure lines, and the second one (the secondary's) is the one left
    // standing.
    servers(closedPort(), closedPort());
    EXPECT_EQ(upload(), AprsOutcome::NoServer);
    EXPECT_EQ(desk.lines, QStringList({" APRS upload Failure. Connection refused on primary server",
                                       " APRS upload Failure. Connection refused on secondary server"}));
    EXPECT_EQ(desk.standing.value(job::Aprs), desk.lines[1]);
    EXPECT_EQ(desk.events.last(), "lamp 2 off");
}

// A connection that could not be made is named for what it was, on each
// server; a name under .invalid fails in the resolver, so nothing leaves the
// machine.
TEST_F(Aprs, AFailedConnectionIsNamedForWhatItWas)
{
    // Both servers get the same host and port, so each case fails twice with the same reason. The
    // .invalid case never opens a connection, so its port of 14580 is not reached.
    const struct {
        const char* name;
        QString host;
        quint16 port;
        QString reason;
    } cases[] = {
        {"refused", "127.0.0.1", closedPort(), "Connection refused"},
        {"unknown host", "cwop.ostrel-test.invalid", 14580, "Unknown host cwop.ostrel-test.invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desk = RecordingDesk{};
        use.aprsserver = c.host;
        use.APRSport = QString::number(c.port);
        use.APRSresp = "yes";
        aprs.APRS2server = c.host;
        aprs.APRS2port = QString::number(c.port);
        EXPECT_EQ(upload(), AprsOutcome::NoServer);
        EXPECT_EQ(desk.lines, QStringList({" APRS upload Failure. " + c.reason + " on primary server",
                                           " APRS upload Failure. " + c.reason + " on secondary server"}));
        EXPECT_EQ(desk.standing.value(job::Aprs), desk.lines.value(1));
        EXPECT_EQ(desk.events.last(), "lamp 2 off");
        EXPECT_EQ(sock.State(), platform::Winsock::sckClosed);
    }
    // The words for each error, a timed-out connection's among them.
    EXPECT_EQ(aprsConnectFailure(0, {}, "h"), "Connection timed out");
    EXPECT_EQ(aprsConnectFailure(10050, "Network is down", "h"), "Connection failed: Network is down");
}

TEST_F(Aprs, NothingIsSentWithoutAPacketOrAUsableCallSign)
{
    AprsIsPeer peer;
    servers(peer.port(), closedPort());
    // Each case is refused before any connection is made. A CRLF inside the call sign is refused
    // in the same way as a blank.
    const struct {
        const char* name;
        QByteArray file;
        QString callSign;
        QString line;
    } cases[] = {
        {"no location: an empty file", "", "CW1234", " APRS upload Failure. No packet to send (no location is set)"},
        {"blank file", "  \r\n", "CW1234", " APRS upload Failure. No packet to send (no location is set)"},
        {"call sign with a blank", packetLine, "CW 1234",
         " APRS upload Failure. The call sign may hold only letters, digits and \"-\""},
        {"call sign with a line break", packetLine, "CW1234\r\n#filter",
         " APRS upload Failure. The call sign may hold only letters, digits and \"-\""},
        {"empty call sign", packetLine, "", " APRS upload Failure. The call sign may hold only letters, digits and \"-\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desk = RecordingDesk{};
        writePacket(c.file);
        net.weathernet.APRSuser = c.callSign;
        EXPECT_EQ(upload(), AprsOutcome::NotSent);
        EXPECT_EQ(desk.lines, QStringList{c.line});
        EXPECT_EQ(desk.events, QStringList({"lamp 2 on", "lamp 2 off"}));
    }
    // A missing file: its description in the line.
    desk = RecordingDesk{};
    // The call sign is restored first, so this case fails only on the missing file. The text after
    // the file name is not pinned. The final check on connections covers every case above as well.
    net.weathernet.APRSuser = "CW1234";
    QFile::remove(dir.filePath("APRS.txt"));
    EXPECT_EQ(upload(), AprsOutcome::NotSent);
    ASSERT_EQ(desk.lines.size(), 1);
    EXPECT_TRUE(desk.lines[0].startsWith(" APRS upload Failure. APRS.txt: "));
    EXPECT_EQ(peer.connections(), 0);
}

TEST_F(Aprs, ShortIntervalUploadsEveryOtherCycle)
{
    AprsIsPeer peer;
    servers(peer.port(), closedPort());
    // At a 5-minute interval, every other cycle is skipped. Four calls give Sent, Skipped, Sent,
    // Skipped, and two connections.
    net.weathernet.WUmins = "5";
    logs.LogAPRS = false;
    QList<AprsOutcome> got;
    for (int i = 0; i < 4; ++i)
        got << upload();
    EXPECT_EQ(got, QList<AprsOutcome>({AprsOutcome::Sent, AprsOutcome::Skipped, AprsOutcome::Sent,
                                       AprsOutcome::Skipped}));
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_TRUE(desk.lines.isEmpty());  // the log switch is off
}

TEST_F(Aprs, ConnectionEndingBeforeThePacketIsNoSuccess)
{
    // "no" means the session does not wait for an echo after the login.
    AprsIsPeer peer({false, false, true});
    servers(peer.port(), closedPort(), "no");
    // The packet's turn comes once the server has closed the connection.
    mayPass = [&](const AprsSession& s) {
        // The packet's pause ends only once the socket is no longer connected. The peer's close is
        // then seen before the packet is due, so the result is Dropped and only the login arrived.
        if (s.step() == "pausing before the packet")
            return sock.State() != platform::Winsock::sckConnected;
        return aprsPauseMayPass(s, sock);
    };
    EXPECT_EQ(upload(), AprsOutcome::Dropped);
    EXPECT_EQ(peer.sessions().value(0), login);
    EXPECT_EQ(desk.lines, QStringList{" APRS upload Failure. The connection ended before the packet was sent"});
}

// A socket error thrown inside the session (here while the packet file is
// made) ends it with its failure line and notice; the program goes on (the
// next session connects as usual).
TEST_F(Aprs, AThrownSocketErrorEndsTheSessionWithItsFailureLine)
{
    // The callback throws a socket error, which the session turns into a NotSent result. The
    // failure line carries only the error's text, and no connection is made.
    AprsIsPeer peer;
    servers(peer.port(), closedPort());
    // Starts at Sent, so the NotSent checked below can only have come from run().
    AprsOutcome o = AprsOutcome::Sent;
    {
        // Kept in its own scope so this session is destroyed before the next upload() reuses the
        // socket.
        AprsSession s(AprsContext{net, creds, aprs, logs, use,
                                  [] { throw platform::WinsockError{10050, QStringLiteral("Network is down")}; },
                                  dir.path(), desk, sock});
        o = run(s);
    }
    EXPECT_EQ(o, AprsOutcome::NotSent);
    ASSERT_EQ(desk.lines.size(), 1);
    EXPECT_EQ(desk.lines[0], " APRS upload Failure. Network is down");
    EXPECT_EQ(desk.standing.value(job::Aprs), desk.lines[0]);
    EXPECT_EQ(desk.events, QStringList({"lamp 2 on", "lamp 2 off"}));
    EXPECT_EQ(peer.connections(), 0);

    // Only the lines are cleared. The empty standing checked after the successful upload therefore
    // shows that success itself removes the earlier failure.
    desk.lines.clear();
    EXPECT_EQ(upload(), AprsOutcome::Sent);
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_TRUE(desk.standing.isEmpty());
}

}  // namespace
