// The routing table's rule for "the system reports a connection", on the
// texts of /proc/net/route and /proc/net/ipv6_route.
#include "platform/NetworkState.h"

#include <gtest/gtest.h>

using platform::defaultRouteUp;

namespace {

const QByteArray v4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const QByteArray v4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const QByteArray v4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const QByteArray v6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
    "00000400 00000002 00000000 00000003     eth0\n";
const QByteArray v6LinkLocal =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000100 00000002 00000000 00000001     eth0\n";
// The kernel's "unreachable" default on the loopback.
const QByteArray v6Unreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";

TEST(NetworkState, ConnectedWhenADefaultRouteIsUpOnAnInterfaceThatIsUp)
{
    const auto upExceptLo = [](const QString& name) { return name != "lo"; };
    const auto nothingUp = [](const QString&) { return false; };
    const struct {
        const char* name;
        QByteArray v4, v6;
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

}  // namespace
