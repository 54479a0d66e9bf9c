#pragma once
// Qt Network and the libraries under it (Kerberos, the proxy library and
// more) live in a module of their own, ostrel-net.so beside the executable or
// in the installed module folder (lib/ostrel), opened at the first socket or
// network question: a station PC that shares nothing on the LAN and reports
// to nobody never loads them, and no start-up waits for them.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

// A socket error, numbered like the program's network messages expect
// (10013 access, 10040 message too long, 10047 address family, 10048 address
// in use, 10050 network down, 10051 network unreachable, 10053 aborted,
// 10054 reset, 10060 timed out, 10061 refused, 11001 host not found).
// Number 0 is no error.
struct WinsockError {
    int number = 0;
    QString description;
};

// What a socket of the module reports; the program's socket passes each on.
class SocketEvents {
public:
    virtual void dataArrival(int bytesTotal) = 0;
    // Data taken with an accepted connection: reported without the pass of
    // the program's work that follows an event.
    virtual void dataAtAccept(int bytesTotal) = 0;
    virtual void connectionRequest(qintptr requestId) = 0;
    virtual void connected() = 0;
    virtual void closed() = 0;
    virtual void sendComplete() = 0;
    virtual void error(int number, const QString& description) = 0;

protected:
    ~SocketEvents() = default;
};

// One UDP or TCP socket of the module (see Winsock for what each call does).
class SocketDevice {
public:
    virtual ~SocketDevice() = default;
    virtual int state() const = 0;  // a Winsock::StateValue
    virtual int localPortBound() const = 0;
    virtual QString remoteHostIP() const = 0;
    virtual WinsockError bind(int localPort, const QString& localIP) = 0;
    virtual WinsockError connect(const QString& remoteHost, int remotePort, const QString& localIP) = 0;
    virtual WinsockError listen(int localPort, const QString& localIP) = 0;
    virtual void accept() = 0;
    virtual WinsockError sendData(bool udp, const QString& remoteHost, int remotePort, const QByteArray& data) = 0;
    virtual QByteArray takeData() = 0;
    virtual void close() = 0;
};

class NetModule {
public:
    virtual ~NetModule() = default;
    virtual SocketDevice* newSocket(SocketEvents& events) = 0;
    // Some interface that is up has an IPv4 address.
    virtual bool ipv4InterfaceUp() = 0;
    // The system's own reachability report: -1 none (no backend, or it does
    // not know), 0 disconnected, 1 local, site or online.
    virtual int reachability() = 0;
    // An IPv4 address typed as users type it (each part decimal: "192.168.01.1"
    // is 192.168.1.1), in its usual text; empty when it is not one.
    virtual QString ipv4Text(const QString& text) = 0;
    // Both texts are addresses with the same IPv4 value.
    virtual bool sameIPv4(const QString& a, const QString& b) = 0;
};

// The module, opened at the first call; null when it cannot be opened (then
// no socket opens and the network questions answer no).
NetModule* netModule();

// Tests: the module's code linked into the test program, used instead of the
// file.
void useNetModule(NetModule* module);

}  // namespace platform
