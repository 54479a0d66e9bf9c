#include "netservices/Reachability.h"

#include "netservices/NetUrl.h"
#include "platform/Inet.h"

#include <utility>
#include <QTimer>

namespace netservices {

QString reachabilityUrl(const QString& host)
{
    return httpUrl(host, QString::fromLatin1(kReachabilityPath));
}

ReachabilityTest::ReachabilityTest(platform::Inet& Inet2, const QString& host) : inet_(Inet2), host_(host)
{
    connect(&inet_, &platform::Inet::finished, this, [this](const platform::InetReply& reply) {
        if (!running())
            return;  // another user's request
        RetString.clear();
        if (reply.outcome == platform::InetReply::Answered)
            RetString = QString::fromLatin1(reply.body.left(50));
        answer(!RetString.isEmpty());
    });
}

void ReachabilityTest::check(std::function<void(bool)> done)
{
    waiting_.append(std::move(done));
    if (waiting_.size() > 1)
        return;  // joins the test that runs
    const QString url = reachabilityUrl(host_);
    if (url.isEmpty() || inet_.StillExecuting() || !inet_.start(url)) {
        // No test can be made: the answer is no, given from the event loop
        // as a real answer would be.
        QTimer::singleShot(0, this, [this] { answer(false); });
    }
}

void ReachabilityTest::answer(bool reached)
{
    const QList<std::function<void(bool)>> waiting = std::exchange(waiting_, {});
    for (const std::function<void(bool)>& done : waiting)
        done(reached);
}

}  // namespace netservices
