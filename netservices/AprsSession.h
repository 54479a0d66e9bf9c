#pragma once
// APRSupload: the APRS weather packet of APRS.txt delivered to APRS-IS over
// one short TCP session: connect (the primary server, else the secondary,
// which then stays in use until the next configuration load), log in, wait
// for the server to echo the call sign, send the packet, close.
#include "core/Job.h"
#include "core/Settings.h"
#include "netservices/NetDesk.h"
#include "netservices/UploadCredentials.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {
class Winsock;
}

namespace netservices {

// The server in use (main-window fields; the configuration load puts the
// primary settings here and sets doAPRS).
struct AprsServerInUse {
    QString aprsserver;
    QString APRSport;
    QString APRSresp;  // "yes": wait for the echo of the call sign
    bool doAPRS = true;
};

struct AprsContext {
    const InternetSettings& net;           // txtWUmins, txtAPRSID
    const UploadCredentials& creds;        // APRSpass
    const AprsServerSettings& servers;     // the secondary server's keys
    const ProgramLogSettings& logs;        // LogAPRS
    AprsServerInUse& inUse;
    // Rewrites APRS.txt with the current packet.
    std::function<void()> genuiview;
    QString folder;  // where APRS.txt is
    NetDesk& desk;
    platform::Winsock& APRSsock;
};

// The login line: "user " + call sign + " pass " + passcode + " vers OTL V2.02" CR LF.
QByteArray aprsLogin(const QString& callSign, const QString& passcode);

// The packet as sent: the file's text with blanks trimmed at both ends, then
// CR LF (so the packet line ends with two line ends).
QByteArray aprsPacket(const QByteArray& fileText);

// A call sign the session sends: letters, digits and "-" only, not empty.
bool aprsCallSignUsable(const QString& callSign);

enum class AprsOutcome {
    Skipped,     // this cycle's turn passed (an interval under 10 minutes)
    NotSent,     // no packet, no call sign, or the file could not be read
    NoServer,    // neither server connected
    NoEcho,      // the server did not echo the call sign
    Dropped,     // the connection ended before the packet was written
    Sent,
};

// The words for a connection that could not be made: "Connection timed
// out" (error 0: no answer within the limit), "Connection refused", "Unknown
// host <host>", or the socket's own description.
QString aprsConnectFailure(int error, const QString& description, const QString& host);

// One session at a time, as a job: started, it goes on from the socket's
// events and its waits on the program's clock (the connection's and the
// echo's limits, the pauses); result() says what became of the packet. The
// job ends Done when the packet went or this cycle's turn passed, Failed
// otherwise (its failure line written). Any error inside the session (a
// connect that throws ...) fails it with " APRS upload Failure. " and the
// error's description. Abandoned (the program is closing), the socket is
// closed and nothing reported.
class AprsSession : public Job {
    Q_OBJECT
public:
    explicit AprsSession(AprsContext c);
    // A session still running is ended (socket closed, nothing reported).
    ~AprsSession() override;

    AprsOutcome result() const { return result_; }

    // Time limits (ms): the connection, the echo, and the pauses.
    int connectLimit = 20000;
    int echoLimit = 10000;
    int reopenPause = 100;   // after closing a socket still open
    int loginPause = 1000;   // connected, before the login
    int packetPause = 1000;  // before the packet
    int closePause = 1500;   // after the packet, before the close

protected:
    void run() override;
    void failing(const JobError& e) override;
    void ending(Outcome outcome) override;

private:
    enum class Step { Idle, Connecting, Echo, Closing, Other };

    void connectTo(bool primary);
    void connected();
    void connectFailed();
    void afterLoginPause();
    void afterPacketPause();
    void afterClosePause();
    void onData();
    bool sendIfConnected(const QByteArray& bytes);
    // Goes on with then once ms have passed; text: what the job does meanwhile.
    void pause(const QString& text, int ms, std::function<void()> then);
    // The program-log line (with "Log APRS upload events" on).
    void log(const QString& message) const;
    // A failure that ends the session: logged so, and on the main window.
    void fail(const QString& message) const;
    void end(AprsOutcome o);

    AprsContext c_;
    Step step_ = Step::Idle;
    bool primary_ = true;
    bool lit_ = false;  // the session lit the lamp
    QByteArray packet_;
    QString callSign_;
    QByteArray APRSdata;  // what the server sent in this session
    int socketError_ = -1;  // the socket's error while connecting (-1: none)
    QString socketErrorText_;
    bool written_ = false;
    bool sent_ = false;
    AprsOutcome result_ = AprsOutcome::NotSent;
};

}  // namespace netservices
