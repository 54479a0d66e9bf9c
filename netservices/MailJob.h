#pragma once
// The mail job (uploadmail): sends built mails through the SMTP component,
// one at a time, beside the window and the station link. A request is judged
// at once (declined, deferred for the changeover check's repeat, or not sent
// while mailing is off); a mail accepted is queued and the job goes on from
// the event loop, never inside the caller: the forced send's status message,
// the connection test, the send on the component's thread, and from the
// component's outcome event the report, the log lines and, after a data or
// changeover mail with "FTP upload only when sending email", the pages and
// the FTP upload. The job's state is emailbusy: set from the request
// accepted until the last queued mail has ended. The link watchdog and the
// output timers keep running; their jobs read emailbusy.
#include "core/Settings.h"
#include "netservices/DialUp.h"
#include "netservices/MailBuilders.h"
#include "netservices/NetDesk.h"
#include "station/StationState.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace platform {
class MailSender;
}

namespace netservices {

// The program's state the job reads and writes (references to its fields).
struct MailJobFlags {
    const bool& fullystarted;
    const bool& ProgramClosing;
    const bool& lanClient;     // Form2.Check2
    bool& emailbusy;
    bool& revisitmail;
    const bool& uloadftpbusy;
    const bool& changebusy;
    const bool& wubusy;
    const bool& ForceUpload;   // read when a mail is asked for
    bool& CalledByMail;
};

// The work after a data or changeover mail with "FTP upload only when sending
// email" ticked (not after a forced send).
struct MailFollowUp {
    // Locks the visible Comms/Files, internet and Units dialogs
    // ("Temporarily Locked", disabled).
    std::function<void()> lockDialogs;
    std::function<void()> AutoGenreport;
    // The page generation, run to its end.
    std::function<void()> genhtml;
    std::function<void()> FTPupload;
};

struct MailJobContext {
    MailJobFlags flags;
    AlarmState& alarm;
    const InternetSettings& net;
    const ProgramLogSettings& logs;     // mlogmail
    const DisplaySettings& display;     // NoMailPop
    NetDesk& desk;
    Connection& connection;
    // The mail component of this configuration (null on a LAN client).
    std::function<platform::MailSender*()> sender;
    MailFollowUp followUp;
};

// The texts of the job.
namespace mailtext {
inline const QString SenderName = QStringLiteral("Ostrel_Automatic_Weather_Email");
inline const QString ForcedSend = QStringLiteral("Performing a forced email send\r\n"
                                                 "Please wait until sending completes\r\n"
                                                 "and the Internet Settings window re-appears.");
}  // namespace mailtext

// "Weather Data " or "Weather Alarm " + time + " " + date.
QString mailSubject(MailKind kind, const QString& time, const QString& date);

// What became of a mail.
enum class MailOutcome {
    Declined,      // dropped without a trace
    Deferred,      // kept for the changeover check's repeat (revisitmail)
    NotSending,    // "Send email at the listed times" is off
    Queued,        // accepted: it goes out from the event loop (finished() tells)
    NoConnection,  // the no-connection notice and log line
    NoComponent,   // no mail component: logged
    Sent,
    Failed,        // the component's failure event ran (or the send was cancelled)
};

// Called once when a mail asked for has ended, whatever became of it.
using MailDone = std::function<void(MailOutcome)>;

class MailJob : public QObject {
    Q_OBJECT
public:
    explicit MailJob(MailJobContext ctx, QObject* parent = nullptr) : QObject(parent), c_(std::move(ctx)) {}
    ~MailJob() override;

    // Asks for a mail. Returns Declined, Deferred or NotSending when the mail
    // goes no further (done, when given, is called before the return), else
    // Queued: the mail waits behind those asked for before it (a waiting
    // mail of the same kind is replaced) and goes out once the job reaches
    // it; done and finished() tell its outcome. A forced mail is one asked
    // for while ForceUpload is set.
    MailOutcome uploadmail(const OutgoingMail& mail, MailDone done = {});

    // The changeover check's repeat (after it cleared revisitmail): asks
    // again for the mails that met another job, each with its own kind,
    // oldest first. An alarm mail kept here goes out even though the block
    // processing has marked the alarm as mailed meanwhile: it is that one
    // alarm mail.
    void revisit();

    // Ends the job at the program's exit: the send under way is cancelled
    // (its failure line logged), the waiting and deferred mails are dropped,
    // the lamp goes out and emailbusy is clear. Nothing of it runs later.
    void abort();

    // Mails waiting for revisit(): at most one of each kind, the newest.
    const QList<OutgoingMail>& deferred() const { return deferred_; }
    // Mails accepted and not yet ended, the one going out first.
    qsizetype pending() const { return queue_.size() + (state_ != State::Idle ? 1 : 0); }

    // The connection step: true when connected (the reachability test when
    // the system says no and dialling is off); the test's answer comes from
    // the event loop, and the step continues from then().
    void checkConnection(const std::function<void(bool)>& then);

signals:
    // One mail has ended (not for the requests that ended at once).
    void finished(netservices::MailOutcome outcome);

private:
    enum class State { Idle, Starting, StatusWait, Connecting, Sending, Ending };
    struct Request {
        OutgoingMail mail;
        bool forced = false;    // ForceUpload held when it was asked for
        bool repeated = false;  // the changeover check's repeat
        MailDone done;
    };

    MailOutcome judge(const Request& r);
    void defer(const OutgoingMail& mail);
    void next();
    void begin();
    void afterStatus();
    void connected(bool ok);
    void send();
    void onSendFailed(const QString& explanation);
    void onSendSuccesful();
    void end(MailOutcome outcome);
    void conclude(MailOutcome outcome);
    void guarded(const std::function<void()>& step);
    void prepare(platform::MailSender& m, const OutgoingMail& mail);
    void restartTimers();
    void logAttachments(const platform::MailSender& m);
    void disconnectSender();
    void updateBusy();

    MailJobContext c_;
    QList<OutgoingMail> deferred_;
    QList<Request> queue_;
    Request current_;
    State state_ = State::Idle;
    QPointer<platform::MailSender> sender_;  // the component of the send under way
    QList<QMetaObject::Connection> senderLinks_;
};

}  // namespace netservices
