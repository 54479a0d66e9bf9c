/*
 * Builds the HTTP URLs of the network jobs from a server setting. httpUrl splits off an optional
 * port, and platform::urlAuthority judges the host and joins it to the port; queryValue
 * percent-encodes a query value.
 */
#include "netservices/NetUrl.h"

#include "platform/CurlThread.h"

#include <QUrl>

namespace netservices {
namespace {

bool readPort(const QString& digits, int& port)
{
    bool ok = false;
    port = digits.toInt(&ok);
    // The first-character test refuses a sign or a blank that toInt would accept, so "+80" fails.
    // Ports outside 1 to 65535 fail too.
    return ok && !digits.isEmpty() && digits.at(0).isDigit() && port >= 1 && port <= 65535;
}

}  // namespace

QString httpUrl(const QString& server, const QString& pathAndQuery)
{
    QString host = server.trimmed();
    int port = 80;
    if (host.startsWith(QLatin1Char('['))) {
        // "[v6 address]" or "[v6 address]:port"
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return {};
        const QString rest = host.mid(close + 1);
        host = host.mid(1, close - 1);
        if (!rest.isEmpty() && (!rest.startsWith(QLatin1Char(':')) || !readPort(rest.mid(1), port)))
            return {};
    } else if (host.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = host.indexOf(QLatin1Char(':'));
        if (!readPort(host.mid(colon + 1), port))
            return {};
        host = host.left(colon);
    }
    const QString authority = platform::urlAuthority(host, port);
    if (authority.isEmpty())
        return {};
    return QStringLiteral("http://") + authority + pathAndQuery;
}

QByteArray queryValue(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

}  // namespace netservices
