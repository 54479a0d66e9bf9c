/*
 * A UDP socket bound to one address's LAN client-data port collects the datagrams the program
 * relays. take drains them, the await methods poll take under QTest::qWaitFor, and sendHandled
 * resends a record through the pty until its relay comes back.
 */
#include "support/RelayPeer.h"

#include "core/LanPorts.h"
#include "support/PtyPair.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTest>

namespace {
// awaitBlocks counts only datagrams of exactly this length; any other length is ignored there.
constexpr int BlockSize = 141;
}

RelayPeer::RelayPeer(const QString& address) : address_(address)
{
    // ShareAddress and ReuseAddressHint let several peers bind the same port at once.
    ok_ = socket_.bind(QHostAddress(address), quint16(lanports::ClientData),
                       QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
}

QByteArray RelayPeer::settings() const
{
    return "bcastnet=True\r\nnumofentries=1\r\niplist(0)=" + address_.toLatin1() + "\r\n";
}

QList<QByteArray> RelayPeer::take()
{
    QList<QByteArray> out;
    while (socket_.hasPendingDatagrams())
        out << socket_.receiveDatagram().data();
    return out;
}

bool RelayPeer::awaitRecord(const QByteArray& record, int timeoutMs, const std::function<bool()>& done)
{
    bool relayed = false;
    (void)QTest::qWaitFor([&] {
        // take() drops everything it returns, so a match seen once is remembered in relayed.
        relayed = relayed || take().contains(record);
        return relayed || (done && done());
    }, timeoutMs);
    return relayed;
}

bool RelayPeer::awaitBlocks(int count, int timeoutMs)
{
    int seen = 0;
    return QTest::qWaitFor([&] {
        for (const QByteArray& r : take())
            seen += r.size() == BlockSize ? 1 : 0;
        return seen >= count;
    }, timeoutMs);
}

bool sendHandled(PtyPair& pty, RelayPeer& peer, const QByteArray& record, int limitMs, int resendMs,
                 const std::function<bool()>& done)
{
    // Relays already waiting are dropped first, so one from an earlier send does not count.
    peer.take();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limitMs) {
        if (!pty.send(record))
            return false;
        // Each pass waits up to resendMs, and a miss sends the record again until limitMs is
        // spent; with limitMs 10000 and resendMs 3000 that is up to four sends.
        if (peer.awaitRecord(record, resendMs, done) || (done && done()))
            return true;
    }
    return false;
}
