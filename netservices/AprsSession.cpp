/*
 * Runs one APRS upload as a job driven by socket signals and timed waits. run reads APRS.txt,
 * checks the call sign and builds the packet, then connectTo tries the primary server; an error or
 * the connectLimit wait moves inUse to the secondary and tries once more before ending NoServer.
 * Once connected, a chain of pauses sends the login, waits in the Echo step for the call sign when
 * APRSresp is "yes", sends the packet and waits closePause before judging delivery from sent_ and
 * written_. step_ decides which socket signals still matter, and ending closes the socket and puts
 * the lamp out however the job ends.
 */
#include "netservices/AprsSession.h"

#include "core/JobNames.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "netservices/WeatherNetQuery.h"
#include "platform/UploadSource.h"
#include "platform/Winsock.h"

#include <algorithm>
#include <utility>

namespace netservices {
namespace {

// A packet file is one short line; anything bigger is not one.
constexpr qint64 kMostPacketBytes = 4096;

// Strips spaces only, not tabs or line ends: "  ab \r\n" becomes "ab \r\n", since the trailing
// '\n' stops the scan from the right, and aprsPacket then adds a second CR LF.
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

// Each UTF-16 unit is checked against ASCII ranges, so "AB1-2" passes while "AB 1" fails on the
// blank and any accented letter fails too.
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
    // Error 0 is what connectFailed passes for a wait that ran out.
    case 0: return QStringLiteral("Connection timed out");
    case 10061: return QStringLiteral("Connection refused");
    case 11001: return QStringLiteral("Unknown host ") + logText(host);
    default: return QStringLiteral("Connection failed: ") + logText(description);
    }
}

AprsSession::AprsSession(AprsContext c) : c_(std::move(c))
{
    platform::Winsock* sock = &c_.APRSsock;
    // Connected and Error count only in the Connecting step, so a signal that comes after the
    // limit has already failed the attempt, or during a pause, is ignored.
    QObject::connect(sock, &platform::Winsock::Connected, this, [this] {
        if (step_ == Step::Connecting)
            runStep([this] { connected(); });
    });
    QObject::connect(sock, &platform::Winsock::Error, this, [this](int number, const QString& description) {
        if (step_ != Step::Connecting)
            return;
        socketError_ = number;
        socketErrorText_ = description;
        runStep([this] { connectFailed(); });
    });
    QObject::connect(sock, &platform::Winsock::DataArrival, this, [this] { runStep([this] { onData(); }); });
    // written_ is set in any step; afterPacketPause clears it just before the packet, so only a
    // hand-over that follows the packet counts.
    QObject::connect(sock, &platform::Winsock::SendComplete, this, [this] {
        written_ = true;
        if (step_ == Step::Closing && sent_)
            setStep(QStringLiteral("pausing before the close, the packet handed over"));
    });
}

AprsSession::~AprsSession()
{
    // Only a running session closes the socket here; a finished one already closed it in ending.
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
    result_ = o;
    finish(o == AprsOutcome::Sent || o == AprsOutcome::Skipped ? Outcome::Done : Outcome::Failed);
}

// The socket is closed and the lamp put out on every way out.
void AprsSession::ending(Outcome)
{
    if (c_.APRSsock.State() != platform::Winsock::sckClosed)
        c_.APRSsock.Close();
    // The lamp is put out only if this session lit it, and std::exchange makes sure that happens
    // once.
    if (std::exchange(lit_, false))
        c_.desk.setLamp(Lamp::Upload, false);
    step_ = Step::Idle;
}

void AprsSession::pause(const QString& text, int ms, std::function<void()> then)
{
    // Step::Other makes Connected and Error signals that arrive during the pause do nothing; a
    // negative ms is treated as 0.
    step_ = Step::Other;
    setStep(text);
    after(std::max(0, ms), std::move(then));
}

// Any error inside the session ends it with its failure line; the cycle
// goes on.
void AprsSession::failing(const JobError& e)
{
    result_ = AprsOutcome::NotSent;
    fail(QStringLiteral(" APRS upload Failure. ") + logText(e.description));
}

void AprsSession::run()
{
    result_ = AprsOutcome::NotSent;
    written_ = sent_ = false;
    step_ = Step::Other;
    setStep(QStringLiteral("reading the packet"));
    AprsServerInUse& use = c_.inUse;
    // With an interval under 10 minutes, doAPRS alternates: a run that finds it false sets it and
    // skips, and the next run clears it and uploads, so every second cycle sends.
    if (networkInterval(c_.net.weathernet.WUmins) < 10) {
        if (!use.doAPRS) {
            use.doAPRS = true;
            return end(AprsOutcome::Skipped);
        }
        use.doAPRS = false;
    }
    // The lamp is lit before the checks below, so their failures also pass through ending, which
    // puts it out.
    c_.desk.setLamp(Lamp::Upload, true);
    lit_ = true;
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
    callSign_ = c_.net.weathernet.APRSuser.trimmed();
    if (!aprsCallSignUsable(callSign_)) {
        fail(QStringLiteral(" APRS upload Failure. The call sign may hold only letters, digits and \"-\""));
        return end(AprsOutcome::NotSent);
    }
    packet_ = aprsPacket(text);
    primary_ = true;
    // A socket left open is closed first, and the connect follows after reopenPause.
    if (c_.APRSsock.State() != platform::Winsock::sckClosed) {
        c_.APRSsock.Close();
        pause(QStringLiteral("pausing before the connection"), reopenPause, [this] { connectTo(true); });
        return;
    }
    connectTo(true);
}

void AprsSession::connectTo(bool primary)
{
    primary_ = primary;
    platform::Winsock& sock = c_.APRSsock;
    const AprsServerInUse& use = c_.inUse;
    // -1 means no socket error seen yet; connectFailed reads it as a timeout.
    socketError_ = -1;
    socketErrorText_.clear();
    APRSdata.clear();
    sock.Protocol = platform::Winsock::sckTCPProtocol;
    sock.RemoteHost = use.aprsserver.trimmed();
    const double p = num::val(use.APRSport.trimmed());
    // An empty host or a port outside 1 to 65535 goes straight to connectFailed with -2, so an
    // unusable primary still falls back to the secondary; a port of 1234.5 is cut to 1234.
    if (sock.RemoteHost.isEmpty() || p < 1 || p > 65535) {
        socketError_ = -2;
        socketErrorText_ = QStringLiteral("the server or its port is not usable");
        connectFailed();
        return;
    }
    sock.RemotePort = int(p);
    step_ = Step::Connecting;
    setStep(primary ? QStringLiteral("connecting to the primary server")
                    : QStringLiteral("connecting to the secondary server"));
    // The limit is armed before Connect, so an attempt that never signals still ends as
    // "Connection timed out".
    after(connectLimit, [this] {
        socketError_ = -1;  // no answer within the limit
        connectFailed();
    });
    sock.Connect();
}

void AprsSession::connectFailed()
{
    // Cancels the connect limit, so an Error signal followed by the limit cannot fail the attempt
    // twice.
    stopWaits();
    step_ = Step::Other;
    const QString reason = socketError_ == -1
                               ? aprsConnectFailure(0, {}, {})
                               : aprsConnectFailure(socketError_, socketErrorText_, c_.APRSsock.RemoteHost);
    const QString line = QStringLiteral(" APRS upload Failure. ") + reason
                         + (primary_ ? QStringLiteral(" on primary server") : QStringLiteral(" on secondary server"));
    // Only the secondary's failure ends the job; the primary's is just logged before the retry.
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
        pause(QStringLiteral("pausing before the secondary server"), reopenPause, [this] { connectTo(false); });
        return;
    }
    connectTo(false);
}

void AprsSession::connected()
{
    stopWaits();
    pause(QStringLiteral("pausing before the login"), loginPause, [this] { afterLoginPause(); });
}

// Returns false instead of throwing when the socket is not connected or the send fails.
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
    // The login's result is ignored; a lost connection is caught later by the echo limit or by the
    // check after the close pause.
    sendIfConnected(aprsLogin(callSign_, c_.creds.APRSpass.trimmed()));
    if (c_.inUse.APRSresp.trimmed().toUpper() == QLatin1String("YES")) {
        step_ = Step::Echo;
        setStep(QStringLiteral("waiting for the echo of the call sign"));
        after(echoLimit, [this] {
            fail(QStringLiteral(" APRS upload Failure. No response to the user command"));
            end(AprsOutcome::NoEcho);
        });
        onData();  // what came with the connection may hold it already
        return;
    }
    APRSdata.clear();
    pause(QStringLiteral("pausing before the packet"), packetPause, [this] { afterPacketPause(); });
}

void AprsSession::onData()
{
    APRSdata += c_.APRSsock.GetData();
    // The call sign may appear anywhere in everything received since the login; data arriving in
    // other steps only accumulates.
    if (step_ == Step::Echo && APRSdata.contains(callSign_.toLatin1())) {
        APRSdata.clear();
        stopWaits();
        pause(QStringLiteral("pausing before the packet"), packetPause, [this] { afterPacketPause(); });
    }
}

void AprsSession::afterPacketPause()
{
    written_ = false;
    sent_ = false;
    sent_ = sendIfConnected(packet_);
    pause(QStringLiteral("pausing before the close"), closePause, [this] { afterClosePause(); });
    // This is set after pause, which sets Other, so that SendComplete can report the hand-over
    // during the close pause.
    step_ = Step::Closing;
}

void AprsSession::afterClosePause()
{
    // Written means handed to the system before the close (which drops
    // whatever is still queued).
    const bool delivered = sent_ && written_;
    // A packet that sendIfConnected took but whose hand-over was never signalled before the close
    // pause ended counts as Dropped.
    if (!delivered) {
        fail(QStringLiteral(" APRS upload Failure. The connection ended before the packet was sent"));
        return end(AprsOutcome::Dropped);
    }
    log(QStringLiteral(" APRS upload success "));
    c_.desk.succeeded(job::Aprs);
    end(AprsOutcome::Sent);
}

}  // namespace netservices
