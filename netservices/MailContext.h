#pragma once
// What the mail job and each mail's send work on: the program's state they
// read and write, the desk, the connection, the mail component and the work
// after a sent mail; the texts of the job and what became of a mail.
#include "core/JobRules.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "netservices/DialUp.h"
#include "netservices/MailBuilders.h"
#include "netservices/NetDesk.h"
#include "station/StationState.h"

#include <QString>
#include <functional>

namespace platform {
class MailSender;
}

namespace netservices {

// The work after a data or changeover mail with "FTP upload only when sending
// email" ticked (not after a forced send).
struct MailFollowUp {
    // Locks the visible Comms/Files, internet and Units dialogs
    // ("Temporarily Locked", disabled).
    std::function<void()> lockDialogs;
    std::function<void()> AutoGenreport;
    // The page generation, run to its end.
    std::function<void()> genhtml;
    // The FTP cycle, as a mail's follow-up (no page run or connection test
    // of its own).
    std::function<void()> FTPupload;
};

struct MailJobContext {
    const RunState& run;     // fullystarted, ProgramClosing
    const bool& lanClient;   // Form2.Check2
    JobRules& jobs;          // which jobs run; the mail's re-run
    AlarmState& alarm;
    const InternetSettings& net;
    const ProgramLogSettings& logs;     // mlogmail
    const DisplaySettings& display;     // NoMailPop
    NetDesk& desk;
    Connection& connection;
    // The mail component of this configuration (null on a LAN client).
    std::function<platform::MailSender*()> sender;
    MailFollowUp followUp;
    // The mail's time, the component's first option: 45 seconds.
    int mailSeconds = 45;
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
    Deferred,      // kept for the re-run at the end of a changeover check
    NotSending,    // "Send email at the listed times" is off
    Queued,        // accepted: it goes out from the event loop (its send job tells the end)
    NoConnection,  // the no-connection notice and log line
    NoComponent,   // no mail component: logged
    Sent,
    Failed,        // the component's failure event ran (or the send failed with an error)
};

}  // namespace netservices
