#include "platform/NetworkState.h"

#include "platform/Files.h"
#include "platform/NetInterfaces.h"

#include <QList>

namespace platform {
namespace {

constexpr unsigned RouteUp = 0x0001;      // RTF_UP
constexpr unsigned RouteReject = 0x0200;  // RTF_REJECT: an "unreachable" entry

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
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = fieldsOf(lines[i]);
        if (f.size() < 8)
            continue;
        bool ok = false;
        const unsigned flags = f[3].toUInt(&ok, 16);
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

bool SystemNetworkState::connected()
{
    // The system's own report first ("site", a network with a default route
    // whose own Internet check failed, counts as connected), else a default
    // route as below.
    if (const int reachable = reachability(); reachable >= 0)
        return reachable > 0;
    return defaultRouteUp(readFile(QStringLiteral("/proc/net/route")), readFile(QStringLiteral("/proc/net/ipv6_route")),
                          interfaceUp);
}

}  // namespace platform
