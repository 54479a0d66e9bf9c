/*
 * Adapts the program's socket component to SyncChannel. The constructor forwards the component's
 * four signals to whichever Events callback is set at the moment each signal fires. The destructor
 * disconnects those links so that no lambda runs after this object is gone. Listening and
 * connecting always switch the component to TCP and bind the LAN address given at construction.
 */
#include "lan/SyncChannel.h"

#include "platform/Winsock.h"

namespace lan {

WinsockChannel::WinsockChannel(platform::Winsock& socket, QString localAddress)
    : s_(socket), local_(std::move(localAddress))
{
    using W = platform::Winsock;
    // The callback is looked up when the signal fires, so an owning role may replace events at any
    // time after construction.
    links_.push_back(QObject::connect(&s_, &W::DataArrival, &s_, [this](int) {
        if (events.data)
            events.data();
    }));
    links_.push_back(QObject::connect(&s_, &W::ConnectionRequest, &s_, [this](qintptr) {
        if (events.connectionRequest)
            events.connectionRequest();
    }));
    links_.push_back(QObject::connect(&s_, &W::Closed, &s_, [this] {
        if (events.closed)
            events.closed();
    }));
    links_.push_back(QObject::connect(&s_, &W::SendComplete, &s_, [this] {
        if (events.sendComplete)
            events.sendComplete();
    }));
}

WinsockChannel::~WinsockChannel()
{
    for (const QMetaObject::Connection& c : links_)
        QObject::disconnect(c);
}

int WinsockChannel::state() const
{
    return s_.State();
}

void WinsockChannel::listen(int port)
{
    // Closing first lets listen be called on a socket that is connected or already listening. The
    // remote port is cleared because a listener has no remote end.
    s_.Close();
    s_.Protocol = platform::Winsock::sckTCPProtocol;
    s_.LocalPort = port;
    s_.RemotePort = 0;
    s_.Listen(local_);
}

void WinsockChannel::accept()
{
    // The socket component takes the pending connection and stops listening.
    s_.Accept(0);
}

void WinsockChannel::connectTo(const QString& host, int port)
{
    s_.Protocol = platform::Winsock::sckTCPProtocol;
    // The local port is cleared before connecting. The host is trimmed so that blanks around a
    // stored address do not reach the connect call.
    s_.LocalPort = 0;
    s_.RemotePort = port;
    s_.RemoteHost = host.trimmed();
    s_.Connect(local_);
}

QString WinsockChannel::peerAddress() const
{
    return s_.RemoteHostIP();
}

void WinsockChannel::send(const QByteArray& bytes)
{
    s_.SendData(bytes);
}

QByteArray WinsockChannel::take()
{
    return s_.GetData();
}

void WinsockChannel::close()
{
    s_.Close();
}

int WinsockChannel::boundPort() const
{
    return s_.LocalPortBound();
}

}  // namespace lan
