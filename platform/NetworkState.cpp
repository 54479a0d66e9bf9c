/*
 * Decides whether the computer is connected from three sources, asked in turn: the system's
 * reachability report, the interfaces getifaddrs lists, and the kernel's default routes in
 * /proc/net/route and /proc/net/ipv6_route. connectedBy holds the rule and takes all three as
 * values, so it can be checked with made-up tables. SystemNetworkState::connected feeds it the
 * live ones.
 */
#include "platform/NetworkState.h"

#include "platform/Files.h"
#include "platform/NetInterfaces.h"

#include <QFile>
#include <QList>

#include <algorithm>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace platform {
namespace {

constexpr unsigned RouteUp = 0x0001;      // RTF_UP
constexpr unsigned RouteReject = 0x0200;  // RTF_REJECT: an "unreachable" entry

// simplified collapses the runs of spaces and tabs between columns, so splitting on one space
// gives the fields.
QList<QByteArray> fieldsOf(const QByteArray& line)
{
    return line.simplified().split(' ');
}

bool usable(unsigned flags)
{
    return (flags & RouteUp) && !(flags & RouteReject);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask ...
bool ipv4Default(const QByteArray& text, const std::function<bool(const QString&)>& interfaceUp)
{
    const QList<QByteArray> lines = text.split('\n');
    // Starts at 1 to skip the header line of the IPv4 table.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = fieldsOf(lines[i]);
        if (f.size() < 8)
            continue;
        bool ok = false;
        const unsigned flags = f[3].toUInt(&ok, 16);
        // A default route has destination and mask both "00000000", eight hex digits each, as in
        // "eth0 00000000 0102A8C0 0003 0 0 100 00000000"; its flags 0003 are up and gateway.
        if (ok && f[1].toUInt(nullptr, 16) == 0 && f[1].size() == 8 && f[7].toUInt(nullptr, 16) == 0
            && f[7].size() == 8 && usable(flags) && interfaceUp(QString::fromLatin1(f[0])))
            return true;
    }
    return false;
}

// Destination PrefixLength Source SourcePrefix NextHop Metric RefCnt Use Flags Iface
bool ipv6Default(const QByteArray& text, const std::function<bool(const QString&)>& interfaceUp)
{
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = fieldsOf(line);
        // The IPv6 table has no header; its default route is destination :: (32 zeros) with prefix
        // length 00.
        if (f.size() < 10 || f[0] != QByteArray(32, '0') || f[1] != "00")
            continue;
        bool ok = false;
        const unsigned flags = f[8].toUInt(&ok, 16);
        if (ok && usable(flags) && interfaceUp(QString::fromLatin1(f[9])))
            return true;
    }
    return false;
}

}  // namespace

bool defaultRouteUp(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes,
                    const std::function<bool(const QString&)>& interfaceUp)
{
    return ipv4Default(ipv4Routes, interfaceUp) || ipv6Default(ipv6Routes, interfaceUp);
}

QList<NetInterface> systemInterfaces()
{
    QList<NetInterface> list;
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0)
        return list;
    for (const ifaddrs* a = all; a; a = a->ifa_next) {
        // getifaddrs lists one entry per address, so an interface shows up several times and is
        // merged into one NetInterface by name.
        if (!a->ifa_name)
            continue;
        const QString name = QFile::decodeName(a->ifa_name);
        auto it = std::find_if(list.begin(), list.end(), [&name](const NetInterface& i) { return i.name == name; });
        if (it == list.end()) {
            list.append(NetInterface{name});
            it = list.end() - 1;
        }
        // Needs both up and running, so an interface that is up but not running counts as down.
        it->up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        it->loopback = a->ifa_flags & IFF_LOOPBACK;
        if (!a->ifa_addr)
            continue;
        // Any IPv4 address counts; an IPv6 one counts only when it is not link-local (fe80::/10).
        if (a->ifa_addr->sa_family == AF_INET)
            it->hasAddress = true;
        else if (a->ifa_addr->sa_family == AF_INET6
                 && !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr))
            it->hasAddress = true;
    }
    ::freeifaddrs(all);
    return list;
}

bool connectedBy(int reachability, const QList<NetInterface>& interfaces, const QByteArray& ipv4Routes,
                 const QByteArray& ipv6Routes)
{
    // A local, site or online report settles it, but a disconnected report (0) does not, and the
    // interfaces and routes are still asked.
    if (reachability > 0)
        return true;
    const auto usable = [](const NetInterface& i) { return i.up && !i.loopback; };
    // Any up, non-loopback interface with an address counts as connected.
    if (std::any_of(interfaces.cbegin(), interfaces.cend(),
                    [&usable](const NetInterface& i) { return usable(i) && i.hasAddress; }))
        return true;
    // Otherwise an up, non-loopback interface carrying a default route counts, even one without an
    // address.
    return defaultRouteUp(ipv4Routes, ipv6Routes, [&](const QString& name) {
        return std::any_of(interfaces.cbegin(), interfaces.cend(),
                           [&](const NetInterface& i) { return i.name == name && usable(i); });
    });
}

bool SystemNetworkState::connected()
{
    // Reads the live report, the interfaces and both route tables on every call.
    return connectedBy(reachability(), systemInterfaces(), readFile(QStringLiteral("/proc/net/route")),
                       readFile(QStringLiteral("/proc/net/ipv6_route")));
}

}  // namespace platform
