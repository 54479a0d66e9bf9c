// The network module (ostrel-net.so): Qt Network behind the program's
// network questions and sockets (platform/NetModule.h). Opened at the first
// of them, so that Qt Network and the libraries under it are not loaded at
// start-up.
#include "platform/NetModule.h"
#include "platform/netdevice/QtSocket.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

// Qt's network information, loaded at the first question: NetworkManager
// where it runs, else any backend that knows reachability. Null when none.
QNetworkInformation* information()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!QNetworkInformation::loadBackendByName(u"networkmanager"))
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    QNetworkInformation* info = QNetworkInformation::instance();
    return info && info->supports(QNetworkInformation::Feature::Reachability) ? info : nullptr;
}

class QtNet final : public platform::NetModule {
public:
    platform::SocketDevice* newSocket(platform::SocketEvents& events) override
    {
        return new netdevice::QtSocket(events);
    }

    bool ipv4InterfaceUp() override
    {
        const auto interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& i : interfaces) {
            if (!(i.flags() & QNetworkInterface::IsUp))
                continue;
            for (const QNetworkAddressEntry& e : i.addressEntries())
                if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                    return true;
        }
        return false;
    }

    int reachability() override
    {
        // "Local" (a network without a gateway) and "site" (one whose own
        // Internet check failed) count as connected.
        using R = QNetworkInformation::Reachability;
        if (QNetworkInformation* info = information()) {
            const R r = info->reachability();
            if (r != R::Unknown)
                return r == R::Disconnected ? 0 : 1;
        }
        return -1;
    }

    QString ipv4Text(const QString& text) override
    {
        const QHostAddress addr = netdevice::parseDottedDecimal(text);
        if (addr.isNull() || addr.protocol() != QAbstractSocket::IPv4Protocol)
            return {};
        return addr.toString();
    }

    bool sameIPv4(const QString& a, const QString& b) override
    {
        const QHostAddress x = netdevice::parseDottedDecimal(a);
        const QHostAddress y = netdevice::parseDottedDecimal(b);
        if (x.isNull() || y.isNull())
            return false;
        bool okX = false, okY = false;
        const quint32 vx = x.toIPv4Address(&okX);
        const quint32 vy = y.toIPv4Address(&okY);
        return okX && okY && vx == vy;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::NetModule* ostrelNetModule()
{
    static QtNet module;
    return &module;
}
