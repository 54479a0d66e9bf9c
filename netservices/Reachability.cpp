#include "netservices/Reachability.h"

#include "netservices/NetUrl.h"
#include "platform/EventPump.h"
#include "platform/Inet.h"

namespace netservices {

QString reachabilityUrl(const QString& host)
{
    return httpUrl(host, QString::fromLatin1(kReachabilityPath));
}

bool CheckInternet(platform::Inet& Inet2, const QString& host, QString* RetString)
{
    if (Inet2.StillExecuting()) {
        Inet2.Cancel();
        return false;
    }
    const QString url = reachabilityUrl(host);
    bool result = false;
    if (!url.isEmpty()) {
        const platform::InetReply reply = Inet2.OpenURL(url);
        platform::yieldOnce();
        QString text;
        if (reply.outcome == platform::InetReply::Answered)
            text = QString::fromLatin1(reply.body.left(50));
        if (RetString)
            *RetString = text;
        result = !text.isEmpty();
    }
    // The request has ended; wait for the component only, as the reply is in.
    do
        platform::yieldOnce();
    while (Inet2.StillExecuting());
    Inet2.Cancel();
    return result;
}

}  // namespace netservices
