#pragma once
// A synchronisation channel without a socket: the test delivers bytes,
// reads what was sent and scripts the peer's answers.
#include "lan/SyncChannel.h"
#include "platform/Winsock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>

class FakeChannel final : public lan::SyncChannel {
public:
    int st = Closed;
    QString peer = QStringLiteral("127.0.0.1");
    QList<QByteArray> sent;
    // The peer: sees every send and may answer through deliverLater().
    std::function<void(const QByteArray&)> onSend;
    std::function<void()> onConnect;
    // The state a connectTo() leads to (Connected, or Closed for a refusal).
    int connectResult = Connected;
    bool completeSends = true;
    int listens = 0, accepts = 0, closes = 0;
    int listenPort = 0;
    QString connectHost;
    int connectPort = 0;

    int state() const override { return st; }
    void listen(int port) override
    {
        ++listens;
        listenPort = port;
        st = Listening;
    }
    void accept() override
    {
        ++accepts;
        st = Connected;
    }
    void connectTo(const QString& host, int port) override
    {
        connectHost = host;
        connectPort = port;
        st = connectResult;
        if (onConnect)
            onConnect();
    }
    QString peerAddress() const override { return peer; }
    void send(const QByteArray& bytes) override
    {
        if (st != Connected)
            throw platform::WinsockError{10057, QStringLiteral("Socket is not connected")};
        sent << bytes;
        if (completeSends && events.sendComplete)
            events.sendComplete();
        if (onSend)
            onSend(bytes);
    }
    QByteArray take() override
    {
        QByteArray out;
        out.swap(pending_);
        return out;
    }
    void close() override
    {
        ++closes;
        st = Closed;
    }

    // Bytes from the peer, now.
    void deliver(const QByteArray& bytes)
    {
        pending_ += bytes;
        if (events.data)
            events.data();
    }
    // Bytes from the peer at the next pass of the event loop.
    void deliverLater(const QByteArray& bytes)
    {
        ++inFlight;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, bytes] {
                --inFlight;
                deliver(bytes);
            },
            Qt::QueuedConnection);
    }
    // The peer closes the connection at the next pass of the event loop.
    void dropLater()
    {
        ++inFlight;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                --inFlight;
                st = Closed;
                if (events.closed)
                    events.closed();
            },
            Qt::QueuedConnection);
    }
    // What the peer has said it will do at the next pass of the event loop
    // and has not done yet.
    int inFlight = 0;
    // Everything sent, joined.
    QByteArray wire() const
    {
        QByteArray out;
        for (const QByteArray& b : sent)
            out += b;
        return out;
    }

private:
    QByteArray pending_;
};
