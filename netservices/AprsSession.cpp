#include "netservices/AprsSession.h"

#include "core/ErrorPolicy.h"
#include "core/JobError.h"
#include "core/JobNames.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "netservices/NetWaits.h"
#include "netservices/WeatherNetQuery.h"
#include "platform/EventPump.h"
#include "platform/UploadSource.h"
#include "platform/Winsock.h"

#include <QList>

namespace netservices {
namespace {

// A packet file is one short line; anything bigger is not one.
constexpr qint64 kMostPacketBytes = 4096;

QByteArray trimBlanks(const QByteArray& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == ' ')
        ++a;
    while (b > a && s.at(b - 1) == ' ')
        --b;
    return s.mid(a, b - a);
}

// The socket's events for one session: connected on entry, dropped on exit.
class SessionEvents {
public:
    explicit SessionEvents(QList<QMetaObject::Connection> c) : c_(std::move(c)) {}
    ~SessionEvents()
    {
        for (const QMetaObject::Connection& c : c_)
            QObject::disconnect(c);
    }

private:
    QList<QMetaObject::Connection> c_;
};

}  // namespace

QByteArray aprsLogin(const QString& callSign, const QString& passcode)
{
    return QByteArrayLiteral("user ") + callSign.toLatin1() + QByteArrayLiteral(" pass ") + passcode.toLatin1()
           + QByteArrayLiteral(" vers OTL V2.02\r\n");
}

QByteArray aprsPacket(const QByteArray& fileText)
{
    return trimBlanks(fileText) + QByteArrayLiteral("\r\n");
}

bool aprsCallSignUsable(const QString& callSign)
{
    if (callSign.isEmpty())
        return false;
    for (const QChar c : callSign) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

void AprsSession::log(const QString& message) const
{
    if (c_.logs.LogAPRS)
        c_.desk.log(message);
}

void AprsSession::fail(const QString& message) const
{
    log(message);
    c_.desk.failed(job::Aprs, message);
}

AprsOutcome AprsSession::end(AprsOutcome o)
{
    if (c_.APRSsock.State() != platform::Winsock::sckClosed)
        c_.APRSsock.Close();
    c_.desk.setLamp(Lamp::Upload, false);
    return o;
}

bool AprsSession::connectTo(const QString& host, const QString& port)
{
    platform::Winsock& sock = c_.APRSsock;
    socketError_ = false;
    sock.Protocol = platform::Winsock::sckTCPProtocol;
    sock.RemoteHost = host.trimmed();
    const double p = num::val(port.trimmed());
    APRSdata.clear();
    if (sock.RemoteHost.isEmpty() || p < 1 || p > 65535)
        return false;
    sock.RemotePort = int(p);
    sock.Connect();
    const int connected = platform::Winsock::sckConnected;
    waitFor([&] { return sock.State() == connected || socketError_; }, connectLimit);
    return sock.State() == connected;
}

AprsOutcome AprsSession::APRSupload()
{
    // Any error inside the session ends it with its failure line; the cycle
    // goes on.
    try {
        return session();
    } catch (const RoutineAborted&) {
        end(AprsOutcome::NotSent);
        return AprsOutcome::NotSent;
    } catch (...) {
        const JobError e = currentJobError();
        end(AprsOutcome::NotSent);
        fail(QStringLiteral(" APRS upload Failure. ") + logText(e.description));
        return AprsOutcome::NotSent;
    }
}

AprsOutcome AprsSession::session()
{
    AprsServerInUse& use = c_.inUse;
    if (networkInterval(c_.net.weathernet.WUmins) < 10) {
        if (!use.doAPRS) {
            use.doAPRS = true;
            return AprsOutcome::Skipped;
        }
        use.doAPRS = false;
    }
    c_.desk.setLamp(Lamp::Upload, true);
    platform::waitUntil([this] { return !c_.genuibusy; });
    if (c_.genuiview)
        c_.genuiview();

    platform::UploadSource file(c_.folder + QStringLiteral("/APRS.txt"), kMostPacketBytes);
    bool read = file.ok();
    const QByteArray text = read ? file.readAll(&read) : QByteArray();
    if (!read) {
        fail(QStringLiteral(" APRS upload Failure. APRS.txt: ")
            + (file.problem().isEmpty() ? QStringLiteral("read error") : logText(file.problem())));
        return end(AprsOutcome::NotSent);
    }
    if (text.trimmed().isEmpty()) {
        fail(QStringLiteral(" APRS upload Failure. No packet to send (no location is set)"));
        return end(AprsOutcome::NotSent);
    }
    const QString callSign = c_.net.weathernet.APRSuser.trimmed();
    if (!aprsCallSignUsable(callSign)) {
        fail(QStringLiteral(" APRS upload Failure. The call sign may hold only letters, digits and \"-\""));
        return end(AprsOutcome::NotSent);
    }

    platform::Winsock& sock = c_.APRSsock;
    SessionEvents events({
        QObject::connect(&sock, &platform::Winsock::DataArrival, &sock, [this] { APRSdata += c_.APRSsock.GetData(); }),
        QObject::connect(&sock, &platform::Winsock::Error, &sock, [this] { socketError_ = true; }),
        QObject::connect(&sock, &platform::Winsock::SendComplete, &sock, [this] { written_ = true; }),
    });
    if (sock.State() != platform::Winsock::sckClosed) {
        sock.Close();
        pauseFor(100);
    }
    if (!connectTo(use.aprsserver, use.APRSport)) {
        log(QStringLiteral(" APRS upload Failure. Connection timed out on primary server"));
        if (sock.State() != platform::Winsock::sckClosed) {
            sock.Close();
            pauseFor(100);
        }
        // Later sessions start with the secondary until the next configuration load.
        use.aprsserver = c_.servers.APRS2server;
        use.APRSport = c_.servers.APRS2port;
        use.APRSresp = c_.servers.APRS_2server_responds;
        if (!connectTo(use.aprsserver, use.APRSport)) {
            fail(QStringLiteral(" APRS upload Failure. Connection timed out on secondary server"));
            return end(AprsOutcome::NoServer);
        }
    }

    auto sendIfConnected = [&sock](const QByteArray& bytes) {
        if (sock.State() != platform::Winsock::sckConnected)
            return false;
        try {
            sock.SendData(bytes);
            return true;
        } catch (const platform::WinsockError&) {
            return false;
        }
    };
    pauseFor(1000);
    APRSdata.clear();
    sendIfConnected(aprsLogin(callSign, c_.creds.APRSpass.trimmed()));
    if (use.APRSresp.trimmed().toUpper() == QLatin1String("YES")) {
        const QByteArray echo = callSign.toLatin1();
        if (!waitFor([&] { return APRSdata.contains(echo); }, echoLimit)) {
            fail(QStringLiteral(" APRS upload Failure. No response to the user command"));
            return end(AprsOutcome::NoEcho);
        }
    }
    APRSdata.clear();
    pauseFor(1000);
    written_ = false;
    const bool sent = sendIfConnected(aprsPacket(text));
    pauseFor(1500);
    // Written means handed to the system before the close (which drops
    // whatever is still queued).
    const bool delivered = sent && written_;
    end(AprsOutcome::Sent);
    if (!delivered) {
        fail(QStringLiteral(" APRS upload Failure. The connection ended before the packet was sent"));
        return AprsOutcome::Dropped;
    }
    log(QStringLiteral(" APRS upload success "));
    c_.desk.succeeded(job::Aprs);
    return AprsOutcome::Sent;
}

}  // namespace netservices
