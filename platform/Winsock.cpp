#include "platform/Winsock.h"

#include "platform/EventPump.h"

namespace platform {

// Passes the module socket's reports on as the socket's signals, each
// followed by the program's pass after an event.
struct Winsock::Events final : SocketEvents {
    explicit Events(Winsock& w) : w_(w) {}
    void dataArrival(int bytesTotal) override
    {
        emit w_.DataArrival(bytesTotal);
        afterEvent();
    }
    void dataAtAccept(int bytesTotal) override { emit w_.DataArrival(bytesTotal); }
    void connectionRequest(qintptr requestId) override
    {
        emit w_.ConnectionRequest(requestId);
        afterEvent();
    }
    void connected() override
    {
        emit w_.Connected();
        afterEvent();
    }
    void closed() override
    {
        emit w_.Closed();
        afterEvent();
    }
    void sendComplete() override
    {
        emit w_.SendComplete();
        afterEvent();
    }
    void error(int number, const QString& description) override
    {
        emit w_.Error(number, description);
        afterEvent();
    }

private:
    Winsock& w_;
};

Winsock::Winsock(QObject* parent) : QObject(parent), events_(std::make_unique<Events>(*this)) {}

Winsock::~Winsock()
{
    Close();
}

SocketDevice* Winsock::device()
{
    if (!device_)
        if (NetModule* module = netModule())
            device_.reset(module->newSocket(*events_));
    return device_.get();
}

WinsockError Winsock::noModule() const
{
    return {10050, QStringLiteral("The network module (ostrel-net.so) could not be loaded")};
}

int Winsock::State() const
{
    return device_ ? device_->state() : sckClosed;
}

QString Winsock::RemoteHostIP() const
{
    return device_ ? device_->remoteHostIP() : QString();
}

int Winsock::LocalPortBound() const
{
    return device_ ? device_->localPortBound() : 0;
}

void Winsock::Bind(int localPort, const QString& localIP)
{
    Close();
    Protocol = sckUDPProtocol;
    LocalPort = localPort;
    SocketDevice* d = device();
    if (!d)
        throw noModule();
    if (const WinsockError err = d->bind(localPort, localIP); err.number)
        throw err;
}

void Winsock::Connect(const QString& localIP)
{
    Close();
    Protocol = sckTCPProtocol;
    SocketDevice* d = device();
    if (!d)
        throw noModule();
    if (const WinsockError err = d->connect(RemoteHost, RemotePort, localIP); err.number)
        throw err;
}

void Winsock::Listen(const QString& localIP)
{
    Close();
    Protocol = sckTCPProtocol;
    SocketDevice* d = device();
    if (!d)
        throw noModule();
    if (const WinsockError err = d->listen(LocalPort, localIP); err.number)
        throw err;
}

void Winsock::Accept(qintptr)
{
    if (device_)
        device_->accept();
}

void Winsock::SendData(const QByteArray& data)
{
    if (!device_)
        throw WinsockError{10057, QStringLiteral("Socket is not connected")};
    if (const WinsockError err = device_->sendData(Protocol == sckUDPProtocol, RemoteHost, RemotePort, data);
        err.number)
        throw err;
}

QByteArray Winsock::GetData()
{
    return device_ ? device_->takeData() : QByteArray();
}

void Winsock::Close()
{
    if (device_)
        device_->close();
}

}  // namespace platform
