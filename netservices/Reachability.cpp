/*
 * Runs the reachability test as a job over the Inet2 component. run starts one GET, the
 * component's finished signal ends the job, and ending cancels a request that is still open when
 * the job is abandoned.
 */
#include "netservices/Reachability.h"

#include "netservices/NetUrl.h"
#include "platform/Inet.h"

namespace netservices {

QString reachabilityUrl(const QString& host)
{
    return httpUrl(host, QString::fromLatin1(kReachabilityPath));
}

ReachabilityTest::ReachabilityTest(platform::Inet& Inet2, const QString& host) : inet_(Inet2), host_(host)
{
    connect(&inet_, &platform::Inet::finished, this, [this](const platform::InetReply& reply) {
        // Inet2 may also serve others, so only a reply that arrives while this test's request is
        // out counts.
        if (!asked_)
            return;  // another user's request
        asked_ = false;
        runStep([&] {
            RetString.clear();
            if (reply.outcome == platform::InetReply::Answered)
                RetString = QString::fromLatin1(reply.body.left(50));
            // Only an Answered reply with a non-empty body passes. A failed request or an empty
            // body ends Failed.
            finish(RetString.isEmpty() ? Outcome::Failed : Outcome::Done);
        });
    });
}

void ReachabilityTest::run()
{
    setStep(QStringLiteral("asking for the test page"));
    const QString url = reachabilityUrl(host_);
    if (url.isEmpty() || inet_.StillExecuting() || !inet_.start(url)) {
        // No test can be made: it fails, from the event loop as a real
        // answer would come.
        later([this] { finish(Outcome::Failed); });
        return;
    }
    asked_ = true;
}

void ReachabilityTest::ending(Outcome outcome)
{
    if (outcome == Outcome::Abandoned && asked_)
        inet_.Cancel();
    asked_ = false;
}

}  // namespace netservices
