#pragma once
// uploadmail: sends one built mail through the SMTP component, after the
// declines and deferrals, the connection test and the pause of the competing
// jobs; then, after a data or changeover mail with "FTP upload only when
// sending email", the pages and the FTP upload. The outcome events report and
// log; the send runs on the component's thread while the job yields, so the
// window and the station link keep running.
#include "core/Settings.h"
#include "netservices/DialUp.h"
#include "netservices/MailBuilders.h"
#include "netservices/NetDesk.h"
#include "formatting/ReadingFormat.h"
#include "station/StationState.h"

#include <QList>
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
    const bool& ForceUpload;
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
    const StationClock& clock;          // the time and date of the subject
    const fmt::MonthNames& months;      // the date's month names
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

// What became of one call of uploadmail.
enum class MailOutcome {
    Declined,      // dropped without a trace
    Deferred,      // kept for the changeover check's repeat (revisitmail)
    NotSending,    // "Send email at the listed times" is off
    NoConnection,  // the no-connection notice and log line
    NoComponent,   // no mail component: logged
    Sent,
    Failed,        // the component's failure event ran
};

class MailJob {
public:
    explicit MailJob(MailJobContext ctx) : c_(std::move(ctx)) {}

    // Sends mail (see the header comment). Returns after the send and the
    // follow-up have finished, or at once when it declines or defers.
    MailOutcome uploadmail(const OutgoingMail& mail);

    // The changeover check's repeat (after it cleared revisitmail): sends the
    // mails that met another job, each with its own kind, oldest first. An
    // alarm mail kept here goes out even though the block processing has
    // marked the alarm as mailed meanwhile: it is that one alarm mail.
    void revisit();

    // Mails waiting for revisit(): at most one of each kind, the newest.
    const QList<OutgoingMail>& deferred() const { return deferred_; }

private:
    MailOutcome send(const OutgoingMail& mail, bool repeated);
    MailOutcome attempt(const OutgoingMail& mail, bool repeated);
    void prepare(platform::MailSender& m, const OutgoingMail& mail);
    void restartTimers();
    void onSendFailed(platform::MailSender& m, const QString& explanation);
    void onSendSuccesful(platform::MailSender& m);
    void logAttachments(const platform::MailSender& m);

    MailJobContext c_;
    QList<OutgoingMail> deferred_;
};

}  // namespace netservices
