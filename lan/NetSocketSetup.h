#pragma once
// The two LAN sockets as every configuration load sets them up: the UDP
// socket that receives relayed data, and on a station PC that relays, the
// synchronisation listener.
#include "lan/LanEndpoints.h"

#include <QString>
#include <functional>

namespace platform {
class Winsock;
}

namespace lan {

class SyncServer;

// DATAsock as a UDP socket bound to clientData on the LAN address, with
// remoteHost and relayFrom as its remote end.
void bindDataSocket(platform::Winsock& DATAsock, const QString& remoteHost, const Ports& ports,
                    const QString& localIP);

struct NetSocketsContext {
    platform::Winsock& DATAsock;
    SyncServer* server = nullptr;  // listens when broadcasting
    Ports ports = {};
    QString localIP = {};          // lan::localAddress()
    std::function<bool()> closing = {};       // ProgramClosing
    std::function<bool()> broadcasting = {};  // "Broadcast data on network"
    // The program cannot run without TCP/IP: set HaveError and exit.
    std::function<void()> fatal = {};
};

// A missing TCP/IP protocol (error 10047) is told in a message box and ends
// the program; any other error ends the set-up quietly at its step.
void initNetSockets(NetSocketsContext& c);

}  // namespace lan
