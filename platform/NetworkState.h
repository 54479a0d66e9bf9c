#pragma once
// Whether the computer reports a network connection: the question the upload
// jobs ask before they send (when it says no, they test reachability
// themselves). Asked once per job, so the answer is read when asked, from
// what the system already keeps: Qt's network information (NetworkManager or
// GLib) when a backend is available and knows, otherwise the routing table.
#include <QByteArray>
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

// The routing table's rule: connected when an IPv4 or IPv6 default route is
// up on an interface that is up and not the loopback. The texts are those of
// /proc/net/route and /proc/net/ipv6_route; interfaceUp tells whether an
// interface (by name) is up, running and not a loopback.
bool defaultRouteUp(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes,
                    const std::function<bool(const QString&)>& interfaceUp);

}  // namespace platform
