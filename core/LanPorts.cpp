/*
 * Resolves the LAN sockets' local address from the environment and rebinds the live-data socket as
 * UDP, relying on the platform helpers for IPv4 parsing and comparison.
 */
#include "core/LanPorts.h"

#include "platform/NetInterfaces.h"
#include "platform/Winsock.h"

namespace lanports {

QString localAddress()
{
    const QString text = qEnvironmentVariable("OSTREL_LAN_ADDRESS").trimmed();
    return text.isEmpty() ? QString() : platform::ipv4Text(text);
}

bool sameAddress(const QString& a, const QString& b)
{
    return platform::sameIPv4(a, b);
}

void bindDataSocket(platform::Winsock& DATAsock, const QString& remoteHost, int localPort, int remotePort,
                    const QString& localIP)
{
    // Closing first lets the socket be bound again when it was open.
    if (DATAsock.State() != platform::Winsock::sckClosed)
        DATAsock.Close();
    DATAsock.Protocol = platform::Winsock::sckUDPProtocol;
    DATAsock.RemoteHost = remoteHost;
    DATAsock.RemotePort = remotePort;
    DATAsock.Bind(localPort, localIP);
}

}  // namespace lanports
