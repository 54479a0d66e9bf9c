#pragma once
// Where the LAN sockets live: the fixed ports of the data relay and the file
// synchronisation, and the local address every LAN socket binds to.
#include <QString>

namespace lan {

struct Ports {
    int sync = 60131;        // TCP: the station PC's synchronisation listener
    int clientData = 60135;  // UDP: every PC receives relayed data here
    int relayFrom = 60137;   // UDP: the station PC relays from here
};

// The local address of every LAN socket: $OSTREL_LAN_ADDRESS when it holds a
// dotted IPv4 address, otherwise "" (all addresses). Two installations on one
// machine each take their own loopback address this way (127.0.0.2, 127.0.0.3).
QString localAddress();

// True when two typed addresses name the same IPv4 host ("192.168.01.1" and
// "192.168.1.1" do). An empty or unreadable text matches nothing.
bool sameAddress(const QString& a, const QString& b);

}  // namespace lan
