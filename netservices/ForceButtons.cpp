/*
 * Runs the internet dialog's three force buttons through one frame, runForceButton, which each
 * click handler feeds with a ForceJob. The ForceJob carries the busy text, a prepare step that
 * runs the checks, and a jobThen that starts the upload and later calls finished. runForceButton
 * asks the job rules, disables fmb[1], runs prepare, hides the dialog and hands over a finished
 * callback that shows the dialog again and re-enables fmb[1]. Busy notices wait until the status
 * window is hidden.
 */
#include "netservices/ForceButtons.h"

#include "core/UtilityModules.h"
#include "netservices/InternetSettingsSave.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

namespace netservices {
namespace {

void message(const QString& text)
{
    platform::boxes().show(text, platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Ostrel"));
}

// The missing-field message of the last failing check; true when none failed.
bool complete(const QString& label, const QString& verb = QStringLiteral(" field has not been completed."))
{
    // An empty label means every check passed. Callers overwrite label on each failure, so only
    // the last failing field is named.
    if (label.isEmpty())
        return true;
    message(QStringLiteral("The ") + label + verb);
    return false;
}

// The busy notice, once the status window is free.
void busyNotice(const ForceDesk& d, const QString& text)
{
    // The status window is captured by pointer, so it must outlive the deferred call that
    // whenStatusHidden makes.
    StatusWindow* status = &d.status;
    whenStatusHidden(d.dialog.windows, [status, text] { showStatusMessage(*status, text); });
}

}  // namespace

void missingFieldMessage(const QString& label, bool plural)
{
    message(QStringLiteral("The ") + label
            + (plural ? QStringLiteral(" fields have not been completed.") : QStringLiteral(" field has not been completed.")));
}

void runForceButton(ForceDesk& d, const ForceJob& j)
{
    InternetDialogContext& c = d.dialog;
    // A job that is already running gets only the busy notice: no click sound, no button change
    // and no prepare().
    if (c.jobRules.runs(j.job)) {
        busyNotice(d, j.busyText);
        return;
    }
    ModPlaySound::Click();
    ButtonBar* buttons = &d.buttons;
    // fmb[1] stays disabled until finished runs, or is re-enabled at once when the job does not
    // start.
    buttons->fmb[1].Enabled = false;
    // The rule is asked again after prepare(), which can run other work first (for FTP, the report
    // and the pages). If the job started meanwhile, it is not started twice and no notice is
    // shown.
    if (!j.prepare() || c.jobRules.runs(j.job)) {
        buttons->fmb[1].Enabled = true;
        return;
    }
    InternetDialogContext* dialog = &c;
    // finished holds pointers to the dialog context and the button bar, so both must outlive a job
    // that ends after runForceButton returns.
    const ForceFinished finished = [dialog, buttons] {
        dialog->windows.show(Form::OstrelFTPSetup);
        buttons->fmb[1].Enabled = true;
    };
    // Hidden, not closed: the dialog stays modal to the main window.
    c.windows.setAside(Form::OstrelFTPSetup);
    // The three click handlers set jobThen and leave run empty, so they take this branch. run()
    // serves a job that is over when it returns, and finished is then called at once.
    if (j.jobThen) {
        j.jobThen(finished);
        return;
    }
    j.run();
    finished();
}

void cmdFTP_Click(ForceDesk& d, const FtpForceCalls& calls)
{
    InternetDialogContext& c = d.dialog;
    const ForceJob job{
        LongJob::FtpUpload, QStringLiteral("FTP is currently already busy uploading"),
        [&] {
            // The report and pages are made, and summary_uploaded is cleared, before any check, so
            // this happens even when a check then refuses the send.
            c.upload.summary_uploaded = false;
            calls.AutoGenreport();
            calls.generatePages();
            FtpSettings& f = c.settings.internet.ftp;
            QString label;
            // Field checks apply only with timed FTP or e-mail too on. Each failure overwrites
            // label, so with a short server and a short password the message names FTP Password.
            if (f.FTPen || c.settings.internet.mail.EMailToo) {
                if (f.FTPServer.size() < 4)
                    label = QStringLiteral("Remote FTP Server");
                if (f.FTPRemoteFile.size() < 4)
                    label = QStringLiteral("Remote File Name");
                addHtmlExtension(f.FTPRemoteFile);
                if (f.FTPUser.size() < 2)
                    label = QStringLiteral(" FTP Username");
                if (f.FTPPass.size() < 2)
                    label = QStringLiteral("FTP Password");
            }
            c.dialog.entsok = label.isEmpty();
            if (!c.dialog.entsok) {
                missingFieldMessage(label);
                return false;
            }
            if (f.LocalSave)
                addHtmlExtension(f.FTPRemoteFile);
            const QString name = f.FTPRemoteFile.trimmed();
            // The template test ignores case on the trimmed name, so a name such as
            // myhtml_index.htm is refused.
            if (name.toUpper().contains(QLatin1String("MYHTML"))) {
                message(QStringLiteral("The remote file name can not be the same as a template file name.\r\n"
                                       "Please choose a different remote file name."));
                return false;
            }
            if (!OstrelMisc::IsValidFileName(name)) {
                message(QStringLiteral("The remote file name contains invalid characters."));
                return false;
            }
            return true;
        },
        {},
        calls.FTPupload};
    runForceButton(d, job);
}

void cmdMail_Click(ForceDesk& d, const MailForceCalls& calls)
{
    InternetDialogContext& c = d.dialog;
    const ForceJob job{
        LongJob::Mail, QStringLiteral("Ostrel is currently busy sending email"),
        [&] {
            const MailSettings& m = c.settings.internet.mail;
            QString label;
            // The checks run in order server, recipient, sender; when several are short, the
            // sender's label wins.
            if (m.MailServer.size() < 4)
                label = QStringLiteral("Mail Server");
            if (m.MailTo.size() < 4)
                label = QStringLiteral("Mail To");
            if (m.MailMyAddr.size() < 4)
                label = QStringLiteral("Your email address");
            if (!complete(label))
                return false;
            // The builder runs to its end.
            if (!c.jobRules.runs(LongJob::Mail))
                calls.genmail();
            return true;
        },
        {},
        calls.uploadmail};
    runForceButton(d, job);
}

void cmdUpload_Click(ForceDesk& d, const std::function<void(const ForceFinished& finished)>& wunderground)
{
    InternetDialogContext& c = d.dialog;
    const ForceJob job{
        LongJob::WeatherNet, QStringLiteral("Ostrel is currently busy uploading to Weather Underground/Weatherforyou/APRS"),
        [&] {
            const WeatherNetSettings& w = c.settings.internet.weathernet;
            QString label;
            // A network counts as incomplete only when both its user and its password are under 4
            // characters. For example, user ab with password secret passes.
            if (w.WUactive && w.WUuser.size() < 4 && w.WUpass.size() < 4)
                label = QStringLiteral("Weather Underground upload details");
            if (w.HWactive && w.HWuser.size() < 4 && w.HWpass.size() < 4)
                label = QStringLiteral("Weatherforyou/Hamweather upload details");
            if (w.APRSactive && w.APRSuser.size() < 4)
                label = QStringLiteral("CWOP/APRSWXNET user ID");
            return complete(label, QStringLiteral(" fields have not been completed."));
        },
        {},
        wunderground};
    runForceButton(d, job);
}

}  // namespace netservices
