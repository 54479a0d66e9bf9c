#include "core/LanPorts.h"

#include "platform/Winsock.h"

#include <QHostAddress>

namespace lanports {

QString localAddress()
{
    const QString text = qEnvironmentVariable("OSTREL_LAN_ADDRESS").trimmed();
    if (text.isEmpty())
        return {};
    const QHostAddress addr = platform::parseDottedDecimal(text);
    if (addr.isNull() || addr.protocol() != QAbstractSocket::IPv4Protocol)
        return {};
    return addr.toString();
}

bool sameAddress(const QString& a, const QString& b)
{
    const QHostAddress x = platform::parseDottedDecimal(a);
    const QHostAddress y = platform::parseDottedDecimal(b);
    if (x.isNull() || y.isNull())
        return false;
    bool okX = false, okY = false;
    const quint32 vx = x.toIPv4Address(&okX);
    const quint32 vy = y.toIPv4Address(&okY);
    return okX && okY && vx == vy;
}

void bindDataSocket(platform::Winsock& DATAsock, const QString& remoteHost, int localPort, int remotePort,
                    const QString& localIP)
{
    if (DATAsock.State() != platform::Winsock::sckClosed)
        DATAsock.Close();
    DATAsock.Protocol = platform::Winsock::sckUDPProtocol;
    DATAsock.RemoteHost = remoteHost;
    DATAsock.RemotePort = remotePort;
    DATAsock.Bind(localPort, localIP);
}

}  // namespace lanports
