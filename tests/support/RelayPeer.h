#pragma once
// A LAN client's live-data port on one loopback address, listed by a
// relaying program: the program relays each record once it has handled it,
// so a test paces the station by the relays instead of by the clock. Tests
// that use it hold the LAN ports' lock.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include <functional>

class PtyPair;

class RelayPeer {
public:
    explicit RelayPeer(const QString& address);
    bool ok() const { return ok_; }
    QString address() const { return address_; }
    // The settings lines of a program that relays to this peer alone.
    QByteArray settings() const;

    // Waits for the relay of this record; records relayed before it are
    // taken and dropped. False when timeoutMs passed first, or when done()
    // (if given) came true first.
    bool awaitRecord(const QByteArray& record, int timeoutMs, const std::function<bool()>& done = {});
    // Waits until count more blocks (not wind records) have been relayed.
    bool awaitBlocks(int count, int timeoutMs);
    // Records relayed so far and not yet taken.
    QList<QByteArray> take();

private:
    QUdpSocket socket_;
    QString address_;
    bool ok_ = false;
};

// Sends the record until the program relays it: a record the program missed
// (sent while it could not read yet, or while it handled the one before) is
// sent again after resendMs. False when the program relayed nothing of it
// within limitMs. With done given, the waits also end when it comes true
// (the caller waits for that, the record is only the station going on).
bool sendHandled(PtyPair& pty, RelayPeer& peer, const QByteArray& record, int limitMs, int resendMs = 3000,
                 const std::function<bool()>& done = {});
