#pragma once
// Where the program's LAN sockets live: the fixed ports of the LAN protocol
// (the station PC's synchronisation socket, a client's live-data port, the
// port the station PC relays from) and the local address every LAN socket
// binds to.
#include <QString>

namespace platform {
class Winsock;
}

namespace lanports {

constexpr int Sync = 60131;        // TCP: file synchronisation on the station PC
constexpr int ClientData = 60135;  // UDP: a client receives live data here
constexpr int RelayFrom = 60137;   // UDP: the station PC sends from here

// The local address of every LAN socket: $OSTREL_LAN_ADDRESS when it holds a
// dotted IPv4 address, otherwise "" (all addresses). Two installations on one
// machine each take their own loopback address this way (127.0.0.2, 127.0.0.3).
QString localAddress();

// True when two typed addresses name the same IPv4 host ("192.168.01.1" and
// "192.168.1.1" do). An empty or unreadable text matches nothing.
bool sameAddress(const QString& a, const QString& b);

// The live-data socket (DATAsock) as a UDP socket bound to localPort on
// localIP ("" = all addresses), with remoteHost:remotePort as its remote end;
// closed first when open. Throws platform::WinsockError.
void bindDataSocket(platform::Winsock& DATAsock, const QString& remoteHost, int localPort, int remotePort,
                    const QString& localIP);

}  // namespace lanports
