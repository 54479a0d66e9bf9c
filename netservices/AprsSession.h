#pragma once
// APRSupload: the APRS weather packet of APRS.txt delivered to APRS-IS over
// one short TCP session: connect (the primary server, else the secondary,
// which then stays in use until the next configuration load), log in, wait
// for the server to echo the call sign, send the packet, close.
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
    bool& genuibusy;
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

class AprsSession {
public:
    explicit AprsSession(AprsContext c) : c_(std::move(c)) {}

    // Any error inside the session (a connect that throws ...) ends it with
    // " APRS upload Failure. " and the error's description.
    AprsOutcome APRSupload();

    // Time limits (ms): the connection, the echo, and the pauses.
    int connectLimit = 20000;
    int echoLimit = 10000;

private:
    AprsOutcome session();
    bool connectTo(const QString& host, const QString& port);
    // The program-log line (with "Log APRS upload events" on).
    void log(const QString& message) const;
    // A failure that ends the session: logged so, and on the main window.
    void fail(const QString& message) const;
    AprsOutcome end(AprsOutcome o);

    AprsContext c_;
    QByteArray APRSdata;  // what the server sent in this session
    bool socketError_ = false;
    bool written_ = false;
};

}  // namespace netservices
