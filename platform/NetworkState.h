#pragma once
// Whether the computer reports a network connection: the question the upload
// jobs ask before they send (when it says no, they test reachability
// themselves). Asked once per job, so the answer is read when asked, from
// what the system already keeps. A connection of any kind counts, a LAN
// without a gateway too: a mail relay or FTP server on the station's own
// network is reached without one.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace platform {

class NetworkState {
public:
    virtual ~NetworkState() = default;
    // True when the system reports a connection.
    virtual bool connected() = 0;
};

class SystemNetworkState final : public NetworkState {
public:
    bool connected() override;
};

// One network interface as the system lists it.
struct NetInterface {
    QString name;
    bool up = false;          // up and running (a link on a cable or radio)
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 address, or an IPv6 address beyond its link-local one
};

// The interfaces of the computer, with their addresses.
QList<NetInterface> systemInterfaces();

// The answer from what the system reports. reachability is Qt's network
// information: -1 none (no backend, or it does not know), 0 disconnected,
// 1 local, site or online. A "disconnected" is not final: the GLib backend
// gives it for a network without a default route. Connected, then, when the
// backend says so, when an interface other than the loopback is up with an
// address, or when a default route is up on such an interface (the texts of
// /proc/net/route and /proc/net/ipv6_route).
bool connectedBy(int reachability, const QList<NetInterface>& interfaces, const QByteArray& ipv4Routes,
                 const QByteArray& ipv6Routes);

// The routing table's rule: an IPv4 or IPv6 default route is up on an
// interface for which interfaceUp (by name) holds.
bool defaultRouteUp(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes,
                    const std::function<bool(const QString&)>& interfaceUp);

}  // namespace platform
