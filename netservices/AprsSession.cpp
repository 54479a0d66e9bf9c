#include "netservices/AprsSession.h"

#include "core/ErrorPolicy.h"
#include "core/JobError.h"
#include "core/JobNames.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "netservices/WeatherNetQuery.h"
#include "platform/UploadSource.h"
#include "platform/Winsock.h"

#include <utility>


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

QString aprsConnectFailure(int error, const QString& description, const QString& host)
{
    switch (error) {
    case 0: return QStringLiteral("Connection timed out");
    case 10061: return QStringLiteral("Connection refused");
    case 11001: return QStringLiteral("Unknown host ") + logText(host);
    default: return QStringLiteral("Connection failed: ") + logText(description);
    }
}

AprsSession::AprsSession(AprsContext c) : c_(std::move(c))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { guarded([this] { onTimer(); }); });
    platform::Winsock* sock = &c_.APRSsock;
    connect(sock, &platform::Winsock::Connected, this, [this] {
        if (step_ == Step::Connecting)
            guarded([this] { connected(); });
    });
    connect(sock, &platform::Winsock::Error, this, [this](int number, const QString& description) {
        if (step_ != Step::Connecting)
            return;
        socketError_ = number;
        socketErrorText_ = description;
        guarded([this] { connectFailed(); });
    });
    connect(sock, &platform::Winsock::DataArrival, this, [this] {
        if (running())
            guarded([this] { onData(); });
    });
    connect(sock, &platform::Winsock::SendComplete, this, [this] { written_ = true; });
}

AprsSession::~AprsSession()
{
    if (running() && c_.APRSsock.State() != platform::Winsock::sckClosed)
        c_.APRSsock.Close();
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

void AprsSession::end(AprsOutcome o)
{
    timer_.stop();
    if (c_.APRSsock.State() != platform::Winsock::sckClosed)
        c_.APRSsock.Close();
    c_.desk.setLamp(Lamp::Upload, false);
    step_ = Step::Idle;
    if (const std::function<void(AprsOutcome)> done = std::exchange(done_, {}))
        done(o);
}

void AprsSession::abandon()
{
    if (!running())
        return;
    done_ = {};
    end(AprsOutcome::NotSent);
}

void AprsSession::wait(Step step, int ms)
{
    step_ = step;
    timer_.start(std::max(0, ms));
}

// Any error inside the session ends it with its failure line; the cycle
// goes on.
void AprsSession::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const RoutineAborted&) {
        end(AprsOutcome::NotSent);
    } catch (...) {
        const JobError e = currentJobError();
        fail(QStringLiteral(" APRS upload Failure. ") + logText(e.description));
        end(AprsOutcome::NotSent);
    }
}

void AprsSession::APRSupload(std::function<void(AprsOutcome)> done)
{
    if (running()) {
        if (done)
            done(AprsOutcome::NotSent);
        return;
    }
    done_ = std::move(done);
    step_ = Step::Reopen;  // running from here on
    guarded([this] { begin(); });
}

void AprsSession::begin()
{
    AprsServerInUse& use = c_.inUse;
    if (networkInterval(c_.net.weathernet.WUmins) < 10) {
        if (!use.doAPRS) {
            use.doAPRS = true;
            step_ = Step::Idle;
            if (const std::function<void(AprsOutcome)> done = std::exchange(done_, {}))
                done(AprsOutcome::Skipped);
            return;
        }
        use.doAPRS = false;
    }
    c_.desk.setLamp(Lamp::Upload, true);
    // A pass never waits, so none runs now; should one (inside an error's
    // retry), it writes the file itself and the session sends what is there.
    if (c_.genuiview && !c_.genuibusy)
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
    callSign_ = c_.net.weathernet.APRSuser.trimmed();
    if (!aprsCallSignUsable(callSign_)) {
        fail(QStringLiteral(" APRS upload Failure. The call sign may hold only letters, digits and \"-\""));
        return end(AprsOutcome::NotSent);
    }
    packet_ = aprsPacket(text);
    primary_ = true;
    if (c_.APRSsock.State() != platform::Winsock::sckClosed) {
        c_.APRSsock.Close();
        wait(Step::Reopen, reopenPause);
        return;
    }
    connectTo(true);
}

void AprsSession::connectTo(bool primary)
{
    primary_ = primary;
    platform::Winsock& sock = c_.APRSsock;
    const AprsServerInUse& use = c_.inUse;
    socketError_ = -1;
    socketErrorText_.clear();
    APRSdata.clear();
    sock.Protocol = platform::Winsock::sckTCPProtocol;
    sock.RemoteHost = use.aprsserver.trimmed();
    const double p = num::val(use.APRSport.trimmed());
    if (sock.RemoteHost.isEmpty() || p < 1 || p > 65535) {
        socketError_ = -2;
        socketErrorText_ = QStringLiteral("the server or its port is not usable");
        connectFailed();
        return;
    }
    sock.RemotePort = int(p);
    wait(Step::Connecting, connectLimit);
    sock.Connect();
}

void AprsSession::connectFailed()
{
    timer_.stop();
    const QString reason = socketError_ == -1
                               ? aprsConnectFailure(0, {}, {})
                               : aprsConnectFailure(socketError_, socketErrorText_, c_.APRSsock.RemoteHost);
    const QString line = QStringLiteral(" APRS upload Failure. ") + reason
                         + (primary_ ? QStringLiteral(" on primary server") : QStringLiteral(" on secondary server"));
    if (!primary_) {
        fail(line);
        return end(AprsOutcome::NoServer);
    }
    log(line);
    // Later sessions start with the secondary until the next configuration load.
    AprsServerInUse& use = c_.inUse;
    use.aprsserver = c_.servers.APRS2server;
    use.APRSport = c_.servers.APRS2port;
    use.APRSresp = c_.servers.APRS_2server_responds;
    primary_ = false;
    if (c_.APRSsock.State() != platform::Winsock::sckClosed) {
        c_.APRSsock.Close();
        wait(Step::Retry, reopenPause);
        return;
    }
    connectTo(false);
}

void AprsSession::connected()
{
    timer_.stop();
    wait(Step::LoginPause, loginPause);
}

bool AprsSession::sendIfConnected(const QByteArray& bytes)
{
    platform::Winsock& sock = c_.APRSsock;
    if (sock.State() != platform::Winsock::sckConnected)
        return false;
    try {
        sock.SendData(bytes);
        return true;
    } catch (const platform::WinsockError&) {
        return false;
    }
}

void AprsSession::afterLoginPause()
{
    APRSdata.clear();
    sendIfConnected(aprsLogin(callSign_, c_.creds.APRSpass.trimmed()));
    if (c_.inUse.APRSresp.trimmed().toUpper() == QLatin1String("YES")) {
        wait(Step::Echo, echoLimit);
        onData();  // what came with the connection may hold it already
        return;
    }
    APRSdata.clear();
    wait(Step::PacketPause, packetPause);
}

void AprsSession::onData()
{
    APRSdata += c_.APRSsock.GetData();
    if (step_ == Step::Echo && APRSdata.contains(callSign_.toLatin1())) {
        APRSdata.clear();
        wait(Step::PacketPause, packetPause);
    }
}

void AprsSession::afterPacketPause()
{
    written_ = false;
    sent_ = sendIfConnected(packet_);
    wait(Step::ClosePause, closePause);
}

void AprsSession::afterClosePause()
{
    // Written means handed to the system before the close (which drops
    // whatever is still queued).
    const bool delivered = sent_ && written_;
    if (!delivered) {
        fail(QStringLiteral(" APRS upload Failure. The connection ended before the packet was sent"));
        return end(AprsOutcome::Dropped);
    }
    log(QStringLiteral(" APRS upload success "));
    c_.desk.succeeded(job::Aprs);
    end(AprsOutcome::Sent);
}

void AprsSession::onTimer()
{
    switch (step_) {
    case Step::Idle: return;
    case Step::Reopen: return connectTo(true);
    case Step::Retry: return connectTo(false);
    case Step::Connecting:
        socketError_ = -1;  // no answer within the limit
        return connectFailed();
    case Step::LoginPause: return afterLoginPause();
    case Step::Echo:
        fail(QStringLiteral(" APRS upload Failure. No response to the user command"));
        return end(AprsOutcome::NoEcho);
    case Step::PacketPause: return afterPacketPause();
    case Step::ClosePause: return afterClosePause();
    }
}

}  // namespace netservices
