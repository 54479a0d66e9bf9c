#pragma once
// The internet settings dialog's force buttons: the frame they share,
// "Force FTP Now", "Force Email Now" and "Force Upload Now". While its job
// runs a force button only shows the busy notice; otherwise it clicks,
// disables the main window's Settings button, runs its preparation and
// checks and, when they pass, hides the dialog, starts the job as a forced
// one and shows the dialog again once the job has ended.
#include "core/JobRules.h"
#include "core/MainMenus.h"
#include "core/StatusMessage.h"
#include "netservices/InternetDialogContext.h"

#include <QObject>
#include <QString>
#include <functional>

namespace netservices {

// What the buttons reach beside the dialog: the status-message window and
// the main window's button bar.
struct ForceDesk {
    InternetDialogContext& dialog;
    StatusWindow& status;
    ButtonBar& buttons;
};

// Called once when a forced job has ended.
using ForceFinished = std::function<void()>;

struct ForceJob {
    LongJob job;                          // runs: the busy notice
    QString busyText;                     // the notice while it runs
    std::function<bool()> prepare;        // preparation and checks; false: no job
    std::function<void()> run;            // a job that has ended when it returns
    // A job that goes on after it returns (used in place of run when set):
    // it calls finished once it has ended, whatever became of it.
    std::function<void(const ForceFinished& finished)> jobThen{};
};

// The frame: the busy notice (once any status message on show has closed)
// while the job runs; else the click, Settings disabled, prepare(), and when
// it passes and the job is still not running: the dialog hidden and the job
// started (forced); when the job has ended the dialog is shown again and
// Settings enabled.
void runForceButton(ForceDesk& d, const ForceJob& j);

// The message of a check that failed: "The " + label + " field has not been
// completed." ("fields have" with plural). OK button, no icon, "Ostrel".
void missingFieldMessage(const QString& label, bool plural = false);

// What "Force FTP Now" runs: the monthly report, the page run (to its end)
// and the FTP cycle.
struct FtpForceCalls {
    std::function<void()> AutoGenreport;
    std::function<void()> generatePages;
    // Starts the FTP cycle and calls finished once it has ended (at once
    // when none started).
    std::function<void(const ForceFinished& finished)> FTPupload;
};

// "Force FTP Now": the summary page is sent again, the report and the pages
// are made afresh; with timed FTP or "e-mail too" on, the server, remote
// name, user and password must look complete; a remote name like a template's
// or with characters a file name cannot hold is refused.
void cmdFTP_Click(ForceDesk& d, const FtpForceCalls& calls);

// What "Force Email Now" runs: the data mail built (to its end), then asked
// of the mail job, which calls finished once that mail has ended.
struct MailForceCalls {
    std::function<void()> genmail;
    std::function<void(const ForceFinished& finished)> uploadmail;
};

// "Force Email Now": the server, recipient and sender must each hold at
// least 4 characters, whatever the mail times and "Send email at the listed
// times" say; the data mail is built, then sent as a forced send.
void cmdMail_Click(ForceDesk& d, const MailForceCalls& calls);

// "Force Upload Now": each ticked network needs its details (a user name or
// a password of 4 characters or more; the APRS user ID); the cycle sends the
// credentials saved last with "Done", not the boxes' unsaved entries.
void cmdUpload_Click(ForceDesk& d, const std::function<void(const ForceFinished& finished)>& wunderground);

}  // namespace netservices
