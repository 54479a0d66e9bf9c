/*
 * Tests the platform Inet component against a local HTTP peer, sending every request through
 * openUrl, which listens for finished, starts the request and spins the event loop until the first
 * reply or HungMs. The cases check that replies are judged by status code, that each kind of
 * failure gets its own outcome with error text that omits the query's password, and that
 * MaxReplyBytes cuts the body. They also check that timers run during a request, that a second
 * start is refused, and that Cancel ends the wait.
 */
#include "platform/Inet.h"

#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using platform::Inet;
using platform::InetReply;

namespace {

// Starts a request and waits for its reply (StillBusy when it cannot start).
InetReply openUrl(Inet& inet, const QString& url)
{
    // Only the first finished reply is kept; any later emission during the wait cannot overwrite
    // it.
    bool got = false;
    InetReply mine;
    const QMetaObject::Connection c = QObject::connect(&inet, &Inet::finished, [&](const InetReply& r) {
        if (!got) {
            got = true;
            mine = r;
        }
    });
    // A refused start never emits, so the connection is dropped before returning; otherwise a
    // later reply would write into this frame's locals through the reference captures.
    if (!inet.start(url)) {
        QObject::disconnect(c);
        mine.outcome = InetReply::StillBusy;
        return mine;
    }
    // qWaitFor processes events while it waits, so the reply's signal and any timers are delivered
    // here.
    EXPECT_TRUE(QTest::qWaitFor([&got] { return got; }, HungMs));
    QObject::disconnect(c);
    return mine;
}

TEST(InetGet, RepliesAreJudgedOnTheirStatus)
{
    HttpPeer peer;
    ASSERT_TRUE(peer.ok());
    struct Case {
        QString path;
        int status;
        QByteArray body;
        bool success;
    } cases[] = {
        {"/status/200", 200, "reply 200", true},
        {"/status/404", 404, "reply 404", false},
        {"/status/500", 500, "reply 500", false},
        {"/status/401", 401, "reply 401", false},
        {"/empty", 200, "", true},
        {"/weatherstation/updateweatherstation.php?ID=K%26X&dateutc=2026-12-14%2012%3A00%3A00", 200, "ok", true},
    };
    Inet inet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const InetReply r = openUrl(inet, peer.url(c.path));
        EXPECT_EQ(r.outcome, InetReply::Answered);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.success(), c.success);
        EXPECT_FALSE(inet.StillExecuting());
    }
    QStringList expected;
    for (const Case& c : cases)
        expected << "GET " + c.path + " HTTP/1.1";
    EXPECT_EQ(peer.requests(), expected);

    // With a 3-byte cap, the body "reply 200" comes back as "rep".
    inet.MaxReplyBytes = 3;
    EXPECT_EQ(openUrl(inet, peer.url("/status/200")).body, "rep");
}

TEST(InetGet, FailuresAreToldApart)
{
    HttpPeer peer;
    ASSERT_TRUE(peer.ok());
    struct Case {
        const char* what;
        QString url;
        InetReply::Outcome outcome;
        int error;
    } cases[] = {
        {"stalled server", peer.url("/stall?PASSWORD=secret"), InetReply::TimedOut, Inet::TimedOutError},
        {"closed port", QStringLiteral("http://127.0.0.1:%1/x?PASSWORD=secret").arg(closedPort()),
         InetReply::ConnectFailed, 0},
        {"unknown host", "http://" + unresolvableHost() + "/x?PASSWORD=secret", InetReply::HostNotFound, 0},
        {"other protocol", "file:///etc/hostname?PASSWORD=secret", InetReply::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inet inet;
        if (c.outcome == InetReply::TimedOut)
            inet.RequestTimeout = 300;  // only the stalled server waits out the limit
        const InetReply r = openUrl(inet, c.url);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.errorNumber, c.error);
        EXPECT_FALSE(r.errorText.isEmpty());
        // The URL carries PASSWORD=secret, so this shows the error text leaves the query's value
        // out.
        EXPECT_FALSE(r.errorText.contains("secret"));
        EXPECT_FALSE(r.success());
        EXPECT_FALSE(inet.StillExecuting());
    }
}

TEST(InetGet, TheWindowRunsMeanwhileAndCancelEndsIt)
{
    HttpPeer peer;
    ASSERT_TRUE(peer.ok());
    Inet inet;
    int ticksWhileWaiting = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!inet.StillExecuting())
            return;
        // A second request while one runs is refused at once.
        if (++ticksWhileWaiting == 2) {
            EXPECT_EQ(openUrl(inet, peer.url("/status/200")).outcome, InetReply::StillBusy);
        }
        // Cancel on the fifth tick ends the stalled request as Cancelled, so at least five ticks
        // show the timer ran during the wait.
        if (ticksWhileWaiting == 5)
            inet.Cancel();
    });
    timer.start();
    const InetReply r = openUrl(inet, peer.url("/stall"));
    EXPECT_EQ(r.outcome, InetReply::Cancelled);
    EXPECT_GE(ticksWhileWaiting, 5);
    EXPECT_FALSE(inet.StillExecuting());
    timer.stop();

    // The component serves the next request.
    EXPECT_EQ(openUrl(inet, peer.url("/status/200")).status, 200);
}

}  // namespace
