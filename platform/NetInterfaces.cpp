/*
 * Answers the program's network questions with Qt Network: IPv4 texts read with decimal parts,
 * whether an up interface holds an IPv4 address, and the system's reachability from a
 * QNetworkInformation backend that is loaded once.
 */
#include "platform/NetInterfaces.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace platform {

namespace {

// Qt's network information, loaded at the first question: NetworkManager
// where it runs, else any backend that knows reachability. Null when none.
QNetworkInformation* information()
{
    // Loading is tried only once per process; later calls just read the instance, which stays null
    // when no backend loaded.
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!QNetworkInformation::loadBackendByName(u"networkmanager"))
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    QNetworkInformation* info = QNetworkInformation::instance();
    // A backend that cannot report reachability counts as none.
    return info && info->supports(QNetworkInformation::Feature::Reachability) ? info : nullptr;
}

}  // namespace

QHostAddress parseDottedDecimal(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // Only exactly four parts take the decimal path; "10.1" or "::1" go to Qt's own reading.
    if (parts.size() == 4) {
        quint32 v = 0;
        bool all = true;
        for (const QString& p : parts) {
            bool ok = false;
            // Base 10, so "01" is 1 and "08" is 8.
            const uint n = p.toUInt(&ok, 10);
            // An empty part, as in "1..2.3", or one above 255 sends the whole text to Qt's
            // reading.
            if (!ok || n > 255 || p.isEmpty()) {
                all = false;
                break;
            }
            v = (v << 8) | n;
        }
        if (all)
            return QHostAddress(v);
    }
    return QHostAddress(text.trimmed());
}

QString ipv4Text(const QString& text)
{
    const QHostAddress addr = parseDottedDecimal(text);
    // An IPv6 address reads fine but gives empty text here.
    if (addr.isNull() || addr.protocol() != QAbstractSocket::IPv4Protocol)
        return {};
    return addr.toString();
}

bool sameIPv4(const QString& a, const QString& b)
{
    const QHostAddress x = parseDottedDecimal(a);
    const QHostAddress y = parseDottedDecimal(b);
    if (x.isNull() || y.isNull())
        return false;
    bool okX = false, okY = false;
    const quint32 vx = x.toIPv4Address(&okX);
    const quint32 vy = y.toIPv4Address(&okY);
    return okX && okY && vx == vy;
}

bool ipv4InterfaceUp()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        // A down interface is skipped even when it still holds an address.
        if (!(i.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return true;
    }
    return false;
}

int reachability()
{
    // "Local" (a network without a gateway) and "site" (one whose own
    // Internet check failed) count as connected.
    using R = QNetworkInformation::Reachability;
    if (QNetworkInformation* info = information()) {
        const R r = info->reachability();
        // Unknown falls through to -1, the same as having no backend.
        if (r != R::Unknown)
            return r == R::Disconnected ? 0 : 1;
    }
    return -1;
}

}  // namespace platform
