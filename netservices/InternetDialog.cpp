/*
 * Handles the internet settings dialog: activation, check boxes, number pickers, the mail-time
 * list, browse buttons, Done and the FTP quit button, all acting on the shared
 * InternetDialogContext. Boxes with side rules and the network interval go through an
 * InternetRules that rulesOf builds on each call; plain fields are written straight into the
 * settings. Activation stops the output timers, resets the mail-time pickers, applies the box
 * rules and enables, then sets the force buttons. Done saves through netservices::Done and hides
 * the dialog only when the save succeeded.
 */
#include "netservices/InternetDialog.h"

#include "core/NumberText.h"
#include "core/UtilityModules.h"
#include "netservices/FtpKeys.h"
#include "netservices/InternetActions.h"
#include "netservices/InternetDialogContext.h"
#include "netservices/InternetDialogRules.h"
#include "netservices/InternetSettingsSave.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

#include <QDir>
#include <algorithm>

using netservices::InternetRules;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Ostrel = QStringLiteral("Ostrel");

void message(const QString& text)
{
    platform::boxes().show(text, platform::MsgButtons::OK, platform::MsgIcon::None, Ostrel);
}

InternetRules rulesOf(InternetDialogContext& c)
{
    // A new InternetRules is made on each call over the live settings and enables; it also gets
    // the start-up flag and the APRS interval notice to show.
    InternetRules rules(c.settings.internet, c.dialog.enables);
    rules.fullystarted = c.run.fullystarted;
    rules.aprsIntervalNotice = showAprsIntervalNotice;
    return rules;
}

// Holds the inclusive range of one picker. kPickers is indexed by picker number 1 to 6; entry 0 is
// never read, because pickerTexts and setScroll return early for numbers outside 1 to 6.
struct Picker {
    int lowest, highest;
};

// VScroll1..VScroll6.
constexpr Picker kPickers[7] = {{0, 0}, {0, 24}, {0, 59}, {5, 60}, {1, 1440}, {0, 23}, {0, 59}};

int wholeNumber(const QString& text, int fallback)
{
    // Parses the trimmed text, rounds half to even and clamps to plus or minus 1e6; text that does
    // not parse gives fallback. For example, 2.5 gives 2, 3.5 gives 4 and x gives fallback.
    const auto v = num::parse(text.trimmed());
    return v ? int(std::clamp(num::roundHalfEven(*v), -1e6, 1e6)) : fallback;
}

// The enabled states of activation: the "e-mail too" box after mail sending
// (and cleared with it off), the network fields after their boxes.
void applyEnables(InternetDialogContext& c, InternetRules& rules)
{
    const InternetSettings& s = c.settings.internet;
    netservices::InternetEnables& e = c.dialog.enables;
    // Mail sending off also clears e-mail too through the rules, before that box is disabled along
    // with it.
    if (!s.mail.EMailEn)
        rules.setChkDoEmailToo(false);
    e.ChkDoEmailToo = s.mail.EMailEn;
    e.txtWUuser = e.txtWUpass = s.weathernet.WUactive;
    e.txtHWUser = e.txtHWpass = s.weathernet.HWactive;
    e.txtAPRSID = s.weathernet.APRSactive;
}

// The force buttons as the fields allow (never before start-up is complete,
// never on a LAN client).
void showForceButtons(InternetDialogContext& c, const netservices::ForceFields& ready)
{
    // usable is false before start-up is complete or on a LAN client, and then all three buttons
    // are disabled whatever the fields hold.
    netservices::setForceButtons(c.dialog, ready, c.run.fullystarted && !c.settings.comms.fromnet);
}

// The force buttons at activation.
void enableForceButtons(InternetDialogContext& c)
{
    InternetSettings& s = c.settings.internet;
    const netservices::ForceFields ready = netservices::forceFieldsComplete(s);
    // A remote name without "." gains ".html" in its box (after its length was checked).
    if (s.ftp.FTPen || s.mail.EMailToo)
        netservices::addHtmlExtension(s.ftp.FTPRemoteFile);
    // entsok takes only the FTP result; mail and upload readiness do not affect it.
    c.dialog.entsok = ready.ftp;
    showForceButtons(c, ready);
}

// A chosen file goes into a list box: in place of a text of fewer than 4
// characters, else after the separator.
void browseInto(QString& field, QChar separator)
{
    const QString path = platform::fileDialogs().openFile();
    // A cancelled dialog returns an empty path and leaves the field unchanged. A field holding
    // only abc is replaced rather than appended to.
    if (path.isEmpty())
        return;
    if (field.size() < 4)
        field = path;
    else
        field += separator + path;
}

}  // namespace

void showAprsIntervalNotice()
{
    platform::boxes().show(QStringLiteral("Weather Underground and Weatherforyou/Hamweather") + CrLf
                               + QStringLiteral("will upload at 5 minute intervals but APRSWXNET/CWOP") + CrLf
                               + QStringLiteral("will remain at a minimum of 10 minute upload intervals."),
                           platform::MsgButtons::OK, platform::MsgIcon::Information,
                           QStringLiteral("Ostrel Information"));
}

void OstrelFTPSetup_Form_Load(InternetDialogContext& c)
{
    OstrelFTPSetup_Form_Activate(c);
}

void OstrelFTPSetup_Form_Activate(InternetDialogContext& c)
{
    InternetSettings& s = c.settings.internet;
    InternetDialogState& d = c.dialog;
    // The timers stop on each activation; only Done's result restarts TimerFTP.
    stopOutputTimers(s, c.outputTimers);
    d.VScroll5 = d.VScroll6 = 0;
    d.TxtMailTimeHours = d.TxtMailTimeMins = QStringLiteral("00");
    InternetRules rules = rulesOf(c);
    // With FTP enabled, e-mail too is cleared, and with e-mail too on, FTP is cleared; the FTP
    // test runs first.
    if (s.ftp.FTPen)
        rules.setChkDoEmailToo(false);
    if (s.mail.EMailToo)
        rules.setChkEnableFTP(false);
    applyEnables(c, rules);
    enableForceButtons(c);
}

void OstrelFTPSetup_fieldsChanged(InternetDialogContext& c)
{
    showForceButtons(c, netservices::forceFieldsComplete(c.settings.internet));
}

bool OstrelFTPSetup_isChecked(const InternetDialogContext& c, InternetCheck box)
{
    const InternetSettings& s = c.settings.internet;
    switch (box) {
    case InternetCheck::ChkEnableFTP: return s.ftp.FTPen;
    case InternetCheck::chkFTPact: return s.ftp.FTPact;
    case InternetCheck::chkLogResponses: return s.ftp.LogFTPResponses;
    case InternetCheck::ChkDoEmailToo: return s.mail.EMailToo;
    case InternetCheck::chkLocal: return s.ftp.LocalSave;
    case InternetCheck::chkWU: return s.weathernet.WUactive;
    case InternetCheck::chkHW: return s.weathernet.HWactive;
    case InternetCheck::chkAPRS: return s.weathernet.APRSactive;
    case InternetCheck::ChkSendMail: return s.mail.EMailEn;
    case InternetCheck::ChkDial: return s.dialup.Dial;
    case InternetCheck::ChkHangup: return s.dialup.Hangup;
    }
    return false;
}

void OstrelFTPSetup_setCheck(InternetDialogContext& c, InternetCheck box, bool on)
{
    InternetSettings& s = c.settings.internet;
    InternetRules rules = rulesOf(c);
    // Boxes with side rules go through InternetRules. The four plain ones, chkFTPact,
    // chkLogResponses, chkLocal and ChkHangup, set their flag directly.
    switch (box) {
    case InternetCheck::ChkEnableFTP: rules.setChkEnableFTP(on); break;
    case InternetCheck::chkFTPact: s.ftp.FTPact = on; break;
    case InternetCheck::chkLogResponses: s.ftp.LogFTPResponses = on; break;
    case InternetCheck::ChkDoEmailToo: rules.setChkDoEmailToo(on); break;
    case InternetCheck::chkLocal: s.ftp.LocalSave = on; break;
    case InternetCheck::chkWU: rules.setChkWU(on); break;
    case InternetCheck::chkHW: rules.setChkHW(on); break;
    case InternetCheck::chkAPRS: rules.setChkAPRS(on); break;
    case InternetCheck::ChkSendMail: rules.setChkSendMail(on); break;
    case InternetCheck::ChkDial: rules.setChkDial(on); break;
    case InternetCheck::ChkHangup: s.dialup.Hangup = on; break;
    }
}

bool OstrelFTPSetup_chkAPRS_MouseDown(InternetDialogContext& c)
{
    const LocationSettings& l = c.settings.location;
    // A coordinate holding the text 999 counts as not set, and either one refuses the click. The
    // function returns true when the click is refused, after the message.
    if (l.Latitude != QLatin1String("999") && l.Longitude != QLatin1String("999"))
        return false;
    message(QStringLiteral("Can't select upload to APRS as there is") + CrLf
            + QStringLiteral("no valid location data entered yet"));
    return true;
}

int OstrelFTPSetup_scroll(const InternetDialogContext& c, int n)
{
    const InternetSettings& s = c.settings.internet;
    switch (n) {
    // The fallbacks match the keys' defaults in the [FTP] table: 0 hours, 2 minutes, 10 network
    // minutes and an upload count of 1. Pickers 5 and 6 live only in the dialog state.
    case 1: return wholeNumber(s.ftp.FTPHours, 0);
    case 2: return wholeNumber(s.ftp.FTPMins, 2);
    case 3: return wholeNumber(s.weathernet.WUmins, 10);
    case 4: return wholeNumber(s.ftp.UploadCount, 1);
    case 5: return c.dialog.VScroll5;
    case 6: return c.dialog.VScroll6;
    }
    return 0;
}

int OstrelFTPSetup_scrollStep(const InternetDialogContext& c, int n)
{
    // Only the network-interval picker has a step other than 1; it comes from a NetworkIntervalBar
    // set to the picker's current value.
    if (n != 3)
        return 1;
    netservices::NetworkIntervalBar bar;
    bar.set(OstrelFTPSetup_scroll(c, 3));
    return bar.step();
}

QStringList OstrelFTPSetup_pickerTexts(int n)
{
    QStringList texts;
    if (n < 1 || n > 6)
        return texts;
    // The mail time's pickers show two digits; the others the number.
    for (int v = kPickers[n].lowest; v <= kPickers[n].highest; ++v)
        texts << (n >= 5 ? netservices::pickerText(v) : QString::number(v));
    return texts;
}

void OstrelFTPSetup_setScroll(InternetDialogContext& c, int n, int value)
{
    if (n < 1 || n > 6)
        return;
    // Out-of-range values are clamped first (70 on picker 2 becomes 59), and a value equal to the
    // current one changes nothing.
    value = std::clamp(value, kPickers[n].lowest, kPickers[n].highest);
    if (value == OstrelFTPSetup_scroll(c, n))
        return;
    FtpSettings& f = c.settings.internet.ftp;
    InternetDialogState& d = c.dialog;
    switch (n) {
    case 1:
    case 2: {
        // Hours and minutes are passed together to ftpInterval, which can adjust both, and both
        // results are stored as text.
        const int hours = n == 1 ? value : OstrelFTPSetup_scroll(c, 1);
        const int minutes = n == 2 ? value : OstrelFTPSetup_scroll(c, 2);
        const netservices::FtpInterval i = netservices::ftpInterval(hours, minutes);
        f.FTPHours = QString::number(i.hours);
        f.FTPMins = QString::number(i.minutes);
        break;
    }
    // The network interval goes through the rules rather than straight into WUmins.
    case 3: rulesOf(c).setNetworkInterval(value); break;
    case 4: f.UploadCount = QString::number(value); break;
    case 5:
        // The mail-time pickers keep both the number and its two-digit text, which Command2 reads
        // to build the entry.
        d.VScroll5 = value;
        d.TxtMailTimeHours = netservices::pickerText(value);
        break;
    case 6:
        d.VScroll6 = value;
        d.TxtMailTimeMins = netservices::pickerText(value);
        break;
    }
}

void OstrelFTPSetup_Command2_Click(InternetDialogContext& c)
{
    const InternetDialogState& d = c.dialog;
    netservices::addMailTime(
        c.settings.internet.mail.MailList,
        netservices::mailTimeEntry(d.TxtMailTimeHours, d.TxtMailTimeMins, c.settings.changeover));
}

void OstrelFTPSetup_Command3_Click(InternetDialogContext& c)
{
    QStringList& list = c.settings.internet.mail.MailList;
    int& index = c.dialog.MailListIndex;
    // No selection (-1) or a stale index removes nothing. After a removal the index becomes -1, so
    // a second click does nothing.
    if (index < 0 || index >= list.size())
        return;
    list.removeAt(index);
    index = -1;
}

void OstrelFTPSetup_Command4_Click(InternetDialogContext& c)
{
    // Attachments are joined with a semicolon, while additional files (Command7) are joined with a
    // comma.
    browseInto(c.settings.internet.mail.MailAttach, QLatin1Char(';'));
}

void OstrelFTPSetup_Command7_Click(InternetDialogContext& c)
{
    browseInto(c.settings.internet.ftp.Additional_Files, QLatin1Char(','));
}

QString OstrelFTPSetup_GetBrowseDirectory()
{
    return platform::fileDialogs().chooseFolder(QStringLiteral("Choose a directory from the list."));
}

void OstrelFTPSetup_Command6_Click(InternetDialogContext& c)
{
    QString& path = c.settings.internet.ftp.LocalPath;
    // The old path is kept in existingentry and restored when the folder dialog is cancelled.
    // Choosing the program folder only draws the warning; the path stays as chosen.
    c.dialog.existingentry = path;
    path = OstrelFTPSetup_GetBrowseDirectory();
    if (path.isEmpty())
        path = c.dialog.existingentry;
    if (netservices::isProgramFolder(path, platform::programFolder()))
        message(QStringLiteral("You can not local save to the the folder where Ostrel is running.") + CrLf
                + QStringLiteral("Please choose a different folder."));
}

void OstrelFTPSetup_Command1_Click(InternetDialogContext& c)
{
    ModPlaySound::Click();
    // The default Local Save folder lies in the program folder: the program
    // makes it when it is first to be used.
    const FtpSettings& f = c.settings.internet.ftp;
    if (f.LocalSave && f.LocalPath.trimmed() == netservices::defaultLocalSaveFolder())
        QDir().mkpath(f.LocalPath.trimmed());
    // Done gets the program folder and a file-exists test through env. On failure its message is
    // shown, filesCaret is set and the dialog stays open. On success, TimerFTP restarts and
    // doneftp clears only as the result says, then the dialog is hidden.
    const netservices::DoneEnv env{platform::programFolder(), Module1::FileExists};
    const netservices::DoneResult r = netservices::Done(c.IniFile, c.settings.internet, c.creds, env);
    c.dialog.entsok = r.saved;
    if (!r.saved) {
        message(r.message);
        c.dialog.filesCaret = r.filesCaret;
        return;
    }
    if (r.startTimerFTP)
        c.outputTimers.TimerFTP.start();
    if (r.clearDoneftp)
        c.upload.doneftp = false;
    c.windows.hide(Form::OstrelFTPSetup);
}

void OstrelFTPSetup_Command5_Click(InternetDialogContext& c)
{
    ModPlaySound::Click();
    // quitFtp may be empty, in which case the click only plays its sound.
    if (c.jobs.quitFtp)
        c.jobs.quitFtp();
}
