/*
 * Sets up the LAN sockets at each configuration load. It binds the UDP data socket with the
 * broadcast address as its remote host, then has the synchronisation server listen if one is given
 * and broadcasting is on. A socket error stops the set-up at the step that threw. Only error 10047
 * is reported, and that report leads to the fatal callback.
 */
#include "lan/NetSocketSetup.h"

#include "lan/SyncServer.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/Winsock.h"

namespace lan {

void bindDataSocket(platform::Winsock& DATAsock, const QString& remoteHost, const Ports& ports,
                    const QString& localIP)
{
    lanports::bindDataSocket(DATAsock, remoteHost, ports.clientData, ports.relayFrom, localIP);
}

void initNetSockets(NetSocketsContext& c)
{
    // Nothing is bound or listened to while the program is closing.
    if (c.closing && c.closing())
        return;
    try {
        bindDataSocket(c.DATAsock, QStringLiteral("255.255.255.255"), c.ports, c.localIP);
        // If the bind throws, this step is skipped, so the listener is not started.
        if (c.server && c.broadcasting && c.broadcasting())
            c.server->listen();
    } catch (const platform::WinsockError& e) {
        if (e.number != 10047)
            return;
        // The program ends once the box is closed.
        platform::boxes().tell(
            QStringLiteral("This computer appears not to have the TCP/IP networking protocol installed.\r\n"
                           "You MUST install the TCP/IP protocol before Ostrel can run.\r\n"
                           "The program will now exit."),
            platform::MsgIcon::None, QStringLiteral("Ostrel"), c.fatal);
    }
}

}  // namespace lan
