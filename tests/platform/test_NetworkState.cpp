// "The system reports a connection": a connection of any kind, a LAN without
// a gateway included, from the backend's answer, the interfaces and the
// routing table (the texts of /proc/net/route and /proc/net/ipv6_route).
#include "platform/NetworkState.h"

#include <gtest/gtest.h>

using platform::connectedBy;
using platform::defaultRouteUp;
using platform::NetInterface;

namespace {

// Each IPv4 text starts with this header row, as the kernel's route file does, while the IPv6
// texts carry no header row, as that file has none.
const QByteArray v4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// An IPv4 default route on eth0, with Destination and Mask both zero; the "not up" and "with a
// mask" cases below copy this line and change only the Flags or the Mask column.
const QByteArray v4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
// The LAN's own route: a nonzero destination and a zero gateway, so it never counts as a default
// route.
const QByteArray v4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const QByteArray v6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
    "00000400 00000002 00000000 00000003     eth0\n";
// A route that is not a default one, so adding it alone must not make a case connected.
const QByteArray v6LinkLocal =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000100 00000002 00000000 00000001     eth0\n";
// The kernel's "unreachable" default on the loopback.
const QByteArray v6Unreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";

// Each case gives defaultRouteUp the two route texts and a predicate telling whether an interface
// by that name is up.
TEST(NetworkState, ConnectedWhenADefaultRouteIsUpOnAnInterfaceThatIsUp)
{
    // Every name but "lo" is up here, so the loopback's unreachable default never counts;
    // nothingUp marks even eth0 down.
    const auto upExceptLo = [](const QString& name) { return name != "lo"; };
    const auto nothingUp = [](const QString&) { return false; };
    const struct {
        const char* name;
        QByteArray v4, v6;
        // A std::function, so both lambdas, whose types differ, fit this one field.
        std::function<bool(const QString&)> up;
        bool connected;
    } cases[] = {
        {"IPv4 default route", v4Header + v4Subnet + v4Default, v6LinkLocal + v6Unreachable, upExceptLo, true},
        {"IPv6 default route only", v4Header + v4Subnet, v6LinkLocal + v6Default + v6Unreachable, upExceptLo, true},
        {"local routes only", v4Header + v4Subnet, v6LinkLocal + v6Unreachable, upExceptLo, false},
        {"no routes at all (no files)", {}, {}, upExceptLo, false},
        {"the default routes' interface is down", v4Header + v4Default, v6Default, nothingUp, false},
        {"a default route that is not up",
         v4Header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", {}, upExceptLo, false},
        {"a route to 0.0.0.0 with a mask is no default",
         v4Header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n", {}, upExceptLo, false},
        {"a line cut short", v4Header + "eth0\t00000000\t010200C0\n", "0000 00\n", upExceptLo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(defaultRouteUp(c.v4, c.v6, c.up), c.connected);
    }
}

// The reachability value is -1 in every case that does not name the backend, and 0 or 1 in those
// that do.
TEST(NetworkState, ALanCountsAsConnectedOnlyNoUsableInterfaceIsOffline)
{
    // The fields are positional: name, up, loopback, hasAddress, as the "no cable" and "link-local
    // IPv6 only" notes below show.
    const NetInterface lo{"lo", true, true, true};
    const NetInterface lan{"eth0", true, false, true};
    const NetInterface lanDown{"eth0", false, false, true};            // no cable
    const NetInterface lanNoAddress{"eth0", true, false, false};       // link-local IPv6 only
    const QByteArray v4Routes = v4Header + v4Subnet;                    // the LAN's own route
    const QByteArray withDefault = v4Header + v4Subnet + v4Default;
    const struct {
        const char* name;
        int reachability;
        QList<NetInterface> interfaces;
        QByteArray v4;
        bool connected;
    } cases[] = {
        {"no interface but the loopback", -1, {lo}, v4Header, false},
        {"no interfaces at all", -1, {}, {}, false},
        {"a LAN interface without a default route", -1, {lo, lan}, v4Routes, true},
        {"a LAN interface with a default route", -1, {lo, lan}, withDefault, true},
        {"a default route on an interface up without an address", -1, {lo, lanNoAddress}, withDefault, true},
        {"the LAN interface is down", -1, {lo, lanDown}, withDefault, false},
        {"an interface up with no address and no default route", -1, {lo, lanNoAddress}, v4Routes, false},
        {"the backend: local, site or online", 1, {lo}, v4Header, true},
        {"the backend: disconnected, nothing but the loopback", 0, {lo}, v4Header, false},
        // GLib's backend reports a network without a gateway as disconnected.
        {"the backend: disconnected, a LAN interface up", 0, {lo, lan}, v4Routes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The IPv6 text is the same in every case and holds no default route, so only the
        // backend's value, the interfaces and the IPv4 routes decide each result.
        EXPECT_EQ(connectedBy(c.reachability, c.interfaces, c.v4, v6LinkLocal + v6Unreachable), c.connected);
    }
}

// The machine's own list: the loopback is there, marked as such, up with its
// address.
TEST(NetworkState, TheSystemListsItsLoopback)
{
    // This reads the running machine's own interfaces, so its result depends on the host, unlike
    // the tests above.
    const QList<NetInterface> list = platform::systemInterfaces();
    const auto lo = std::find_if(list.cbegin(), list.cend(), [](const NetInterface& i) { return i.loopback; });
    ASSERT_NE(lo, list.cend());
    EXPECT_TRUE(lo->up);
    EXPECT_TRUE(lo->hasAddress);
}

}  // namespace
