#pragma once
// The synchronisation socket as the server and the client use it: listen,
// accept, connect, send and receive bytes, close. The program plugs in its
// socket component (WinsockChannel); tests may plug in a scripted one.
#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <vector>

namespace platform {
class Winsock;
}

namespace lan {

class SyncChannel {
public:
    // States as the socket component numbers them.
    enum { Closed = 0, Listening = 2, Connected = 7 };

    virtual ~SyncChannel() = default;

    virtual int state() const = 0;
    // Listens on port of the LAN address; throws platform::WinsockError.
    virtual void listen(int port) = 0;
    // Takes the pending connection request in place of the listener.
    virtual void accept() = 0;
    // Starts a connection to host:port; the outcome shows in state().
    virtual void connectTo(const QString& host, int port) = 0;
    // The connected peer's address.
    virtual QString peerAddress() const = 0;
    // Sends bytes; throws platform::WinsockError.
    virtual void send(const QByteArray& bytes) = 0;
    // Everything received and not yet taken.
    virtual QByteArray take() = 0;
    virtual void close() = 0;

    // What the channel reports; the role that owns the channel sets them.
    struct Events {
        std::function<void()> data;               // bytes arrived
        std::function<void()> connectionRequest;  // a peer asks to connect
        std::function<void()> closed;             // the peer closed the connection
        std::function<void()> sendComplete;       // the last send has been handed over
    };
    Events events;
};

// The channel over the program's socket component. Listening and connecting
// bind the LAN address given at construction ("" = all addresses).
class WinsockChannel final : public SyncChannel {
public:
    WinsockChannel(platform::Winsock& socket, QString localAddress);
    ~WinsockChannel() override;
    WinsockChannel(const WinsockChannel&) = delete;
    WinsockChannel& operator=(const WinsockChannel&) = delete;

    int state() const override;
    void listen(int port) override;
    void accept() override;
    void connectTo(const QString& host, int port) override;
    QString peerAddress() const override;
    void send(const QByteArray& bytes) override;
    QByteArray take() override;
    void close() override;

    int boundPort() const;

private:
    platform::Winsock& s_;
    QString local_;
    std::vector<QMetaObject::Connection> links_;
};

}  // namespace lan
