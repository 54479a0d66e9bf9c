#pragma once
// A network namespace of the test's own thread, and of every process the
// test starts from it (servers, the program): only root may make one, so a
// test skips without it. It starts with the loopback up and nothing else;
// addLan() adds a LAN interface as a station PC on a LAN without a gateway
// has one: a veth pair 10.1.1.1/24 - 10.1.1.2/24, up, and no default route.
// Traffic stays on the machine (the pair's two ends are both here).
#include <QString>

class LanOnlyNamespace {
public:
    LanOnlyNamespace();
    bool ok() const { return why_.isEmpty(); }
    // Why there is none (for the skip message).
    QString why() const { return why_; }
    bool addLan();
    // The routing table has a default route (IPv4 or IPv6).
    static bool defaultRoute();

private:
    QString why_;
};
