/*
 * Tests the reachability job, which sends one GET for a fixed path to a host and reports online
 * when any non-empty reply comes back, and the dial-up connection, which reports what the system's
 * network state says. answerOf starts a job, checks that its answer never arrives before start()
 * returns, and waits for it. The reachability tests run the same job object against local peers, a
 * closed port, malformed and unresolvable hosts, a busy Inet, a joined start and an abandon. The
 * dial-up test swaps a fake network into the platform services and counts the questions and
 * hang-ups.
 */
#include "netservices/DialUp.h"
#include "netservices/Reachability.h"

#include "support/Fakes.h"
#include "support/NetFakes.h"
#include "support/NetPeers.h"
#include "platform/Inet.h"
#include "platform/Services.h"
#include "support/WaitLimit.h"

#include <QTest>
#include <optional>
#include <gtest/gtest.h>

using namespace netservices;

namespace {

// The job's answer, once it has come (nothing when it never came).
std::optional<bool> answerOf(ReachabilityTest& test)
{
    // Stays empty when finished never fires within HungMs, so the caller sees nullopt rather than
    // a false answer.
    std::optional<bool> answer;
    bool returned = false;
    // The connection's context lives only for this call, so a later finished signal cannot write
    // into these dead locals.
    QObject context;
    QObject::connect(&test, &Job::finished, &context, [&](Job::Outcome o) {
        // returned is set only after the start() and step() checks, so a finished emitted from
        // inside start() fails here.
        EXPECT_TRUE(returned) << "answered before start() returned";
        // Done means reachable; every other outcome maps to false.
        answer = o == Job::Outcome::Done;
    });
    EXPECT_TRUE(test.start());
    EXPECT_FALSE(test.step().isEmpty());
    returned = true;
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, HungMs);
    return answer;
}

TEST(Reachability, NonEmptyReplyMeansOnline)
{
    // Each case gives the peer's status, body and stall flag, and the expected answer.
    const struct {
        const char* name;
        WeatherNetPeer::Options peer;
        bool online;
    } cases[] = {
        {"a page", {200, "Tue Dec 13 18:05:09 UTC 2026", false}, true},
        {"an error page still came back", {404, "not here", false}, true},
        {"an empty reply", {200, "", false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherNetPeer peer(c.peer);
        ASSERT_TRUE(peer.ok());
        platform::Inet inet;
        const QString host = peer.host();
        ReachabilityTest test(inet, host);
        // The 404 case shows that the status does not decide: a non-empty body counts as online.
        EXPECT_EQ(answerOf(test), std::optional<bool>(c.online));
        // RetString keeps at most the body's first 50 characters; these bodies are shorter, so it
        // equals the whole body.
        EXPECT_EQ(test.RetString, QString(c.peer.body.left(50)));
        ASSERT_EQ(peer.requests().size(), 1);
        EXPECT_EQ(peer.requests()[0], "GET /cgi-bin/timer.pl HTTP/1.1");
        EXPECT_FALSE(test.running());
    }
}

TEST(Reachability, NoServerOrBusy)
{
    platform::Inet inet;
    QString host;
    // The same job is reused while host changes below, so the test relies on it reading host at
    // each start.
    ReachabilityTest test(inet, host);
    // A refused connection, a host with a space and a slash, and a name that does not resolve.
    for (const QString& h : {QStringLiteral("127.0.0.1:%1").arg(closedPort()), QStringLiteral("bad host/x"),
                             unresolvableHost()}) {
        SCOPED_TRACE(h.toStdString());
        host = h;
        EXPECT_EQ(answerOf(test), std::optional<bool>(false));
    }

    // While the component serves another request the answer is no, and
    // nothing new is sent.
    WeatherNetPeer stall({200, "", true});
    ASSERT_TRUE(stall.ok());
    host = stall.host();
    // Inet is occupied by a request of its own to a peer that never replies.
    ASSERT_TRUE(inet.start(reachabilityUrl(stall.host())));
    EXPECT_EQ(answerOf(test), std::optional<bool>(false));
    inet.Cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !inet.StillExecuting(); }, HungMs));
    // At most the request Inet started directly; the busy job sends none.
    EXPECT_LE(stall.requests().size(), 1);

    // A test that runs is joined: one request answers both.
    WeatherNetPeer page({200, "Tue Dec 13 18:05:09 UTC 2026", false});
    ASSERT_TRUE(page.ok());
    host = page.host();
    int answers = 0;
    QObject::connect(&test, &Job::finished, &test, [&] { ++answers; });
    EXPECT_TRUE(test.start());
    // A second start while running returns false and sends nothing; the one reply finishes the job
    // once.
    EXPECT_FALSE(test.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, HungMs));
    EXPECT_EQ(test.outcome(), Job::Outcome::Done);
    EXPECT_EQ(page.requests().size(), 1);

    // Abandoned: the request is cancelled, no answer follows.
    WeatherNetPeer slow({200, "late", true});
    ASSERT_TRUE(slow.ok());
    host = slow.host();
    test.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.requests().size() == 1; }, HungMs));
    test.abandon();
    EXPECT_EQ(test.outcome(), Job::Outcome::Abandoned);
    // abandon itself emits the second finished.
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !inet.StillExecuting(); }, HungMs));  // the cancel's reply came
    // The cancelled request's late reply adds no answer.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(test.outcome(), Job::Outcome::Abandoned);

    // An explicit port is kept, port 80 is added when none is given, and a host with user info
    // gives an empty URL.
    EXPECT_EQ(reachabilityUrl("127.0.0.1:8080"), "http://127.0.0.1:8080/cgi-bin/timer.pl");
    EXPECT_EQ(reachabilityUrl("time.gov"), "http://time.gov:80/cgi-bin/timer.pl");
    EXPECT_EQ(reachabilityUrl("user@host"), "");
}

TEST(DialUp, ConnectionAsTheSystemReportsItAndHangUpOnlyAfterDialling)
{
    FakeNetworkState network;
    platform::Services s;
    s.network = &network;
    // Routes the platform's network questions to the fake for this scope.
    platform::ServicesOverride use(s);

    bool CnxByOTL = false;
    ScriptedReachability test;
    test.reached = true;
    DialUpConnection c(CnxByOTL, test);
    EXPECT_TRUE(c.IsConnected());
    network.online = false;
    EXPECT_FALSE(c.IsConnected());
    // Each IsConnected asks the system once.
    EXPECT_EQ(network.asked, 2);
    EXPECT_EQ(test.runs, 0);  // the reachability test is the jobs' next step, not part of the question
    c.HangUpDialUp();
    // Without a prior DialUp, hanging up does nothing.
    EXPECT_EQ(c.hangUps(), 0);
    c.DialUp();
    // DialUp sets the flag passed by reference.
    EXPECT_TRUE(CnxByOTL);
    EXPECT_FALSE(c.IsConnected());  // there is no line to dial
    c.HangUpDialUp();
    c.HangUpDialUp();
    // After dialling, every hang-up is counted.
    EXPECT_EQ(c.hangUps(), 2);
    EXPECT_TRUE(CnxByOTL);  // stays for the run
    EXPECT_EQ(&c.reachability(), &test);
}

}  // namespace
