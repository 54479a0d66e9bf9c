/*
 * Checks and saves the internet dialog when "Done" is pressed. checkDone runs the field checks in
 * a fixed order and returns the first message, or empty when all pass. Along the way it can append
 * .html to the remote file name and store "null" in empty cc/Bcc fields. Done writes [FTP] and
 * refreshes the credential copies only after an empty message. It then reports whether TimerFTP
 * starts and doneftp is cleared.
 */
#include "netservices/InternetSettingsSave.h"

#include "core/ValueHelpers.h"
#include "netservices/FtpKeys.h"
#include "netservices/FtpSection.h"

#include <QDir>
#include <QFileInfo>

namespace netservices {
namespace {

const QString CrLf = QStringLiteral("\r\n");

// This always returns true, so it can sit at the end of an && condition that fills the message and
// returns it in one statement.
bool invalidEntry(const QString& label, QString& message)
{
    message = QStringLiteral("The \"") + label + QStringLiteral("\" entry appears invalid.");
    return true;
}

// A password the scrambler cannot store would be written as nothing.
bool storable(const QString& password)
{
    // Encrypt in mode 0 scrambles the password. An empty result for a non-empty password means it
    // cannot be stored.
    return password.isEmpty() || !helpers::Encrypt(password, 0).isEmpty();
}

}  // namespace

void addHtmlExtension(QString& remoteFile)
{
    // Example: "index" becomes "index.html", while "index.htm" is kept as it is.
    if (!remoteFile.trimmed().contains(QLatin1Char('.')))
        remoteFile += QStringLiteral(".html");
}

bool isProgramFolder(const QString& path, const QString& programFolder)
{
    QString p = path.trimmed();
    // Trailing separators are dropped down to one character, so "/" is kept rather than emptied.
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    // The text match works even for a folder that does not exist. Otherwise both paths are
    // resolved to canonical paths, which are empty when the path does not exist.
    if (p.compare(programFolder, Qt::CaseInsensitive) == 0)
        return true;
    const QString a = QFileInfo(p).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(programFolder).canonicalFilePath();
}

bool IsValidEmail(const QString& address)
{
    if (!address.contains(QLatin1Char('@')) || !address.contains(QLatin1Char('.')))
        return false;
    if (address.size() < 6 || address.contains(QLatin1Char('"')) || address.contains(QLatin1String("..")))
        return false;
    static const QString refused = QStringLiteral("!#$%^&*()=+{}[]|\\:'/?>,< ");
    for (const QChar c : address)
        if (refused.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool remoteNameUsable(const QString& name)
{
    // Path separators, wildcards and ".." are refused, so the name cannot leave the remote folder.
    if (name.contains(QLatin1Char('"')) || name.contains(QLatin1String("..")))
        return false;
    static const QString refused = QStringLiteral("\\/?<>*|:");
    for (const QChar c : name.trimmed())
        if (refused.contains(c))
            return false;
    return true;
}

QString checkDone(InternetSettings& dlg, const DoneEnv& env, int* filesCaret)
{
    FtpSettings& f = dlg.ftp;
    MailSettings& m = dlg.mail;
    bool entsok = true;
    QString label;
    // A later failure overwrites the label, so the message names the last incomplete field that
    // was checked.
    auto fail = [&](const char* l) {
        entsok = false;
        label = QLatin1String(l);
    };
    auto addHtml = [&] { addHtmlExtension(f.FTPRemoteFile); };

    // The FTP fields are checked when FTP or email-too is on, except when local save is on and FTP
    // is off.
    if (!(f.LocalSave && !f.FTPen) && (f.FTPen || m.EMailToo)) {
        if (f.FTPServer.size() < 4)
            fail("Remote FTP Server");
        if (f.FTPRemoteFile.size() < 4)
            fail("Remote File Name");
        // .html is added before the character check, so the name that is checked is the name that
        // is saved.
        addHtml();
        if (!remoteNameUsable(f.FTPRemoteFile))
            fail("Remote File Name");
        if (f.FTPUser.size() < 2)
            fail(" FTP Username");
        if (f.FTPPass.size() < 2)
            fail("FTP Password");
    }
    if (m.EMailEn) {
        if (m.MailServer.size() < 4)
            fail("Mail Server");
        if (m.MailTo.size() < 4)
            fail("Mail To");
        if (m.MailMyAddr.size() < 4)
            fail("Your email address");
        if (m.MailList.isEmpty())
            fail("Mail Sending Times");
    }
    if (f.LocalSave) {
        // This check returns at once, ahead of the incomplete-field message.
        if (!remoteNameUsable(f.FTPRemoteFile))
            return QStringLiteral("The remote file name contains invalid characters.");
        if (f.FTPRemoteFile.size() < 4)
            fail("Local save destination");
        addHtml();
    }
    if (dlg.weathernet.APRSactive && dlg.weathernet.APRSuser.trimmed().size() < 3)
        fail("CWOP/APRSWXNET Callsign/ID");
    if (!entsok)
        return QStringLiteral("The ") + label + QStringLiteral(" field has not been completed.");

    // The test is made on the upper-cased name, so "myHtml.htm" is refused as well.
    if (f.FTPRemoteFile.trimmed().toUpper().contains(QLatin1String("MYHTML")))
        return QStringLiteral("The remote file name can not be the same as a template file name.") + CrLf
               + QStringLiteral("Please choose a different remote file name.");
    if (f.LocalSave) {
        // Without a FileExists hook the local path counts as not found.
        if (!env.FileExists || !env.FileExists(f.LocalPath.trimmed()))
            return QStringLiteral("The local save destination can't be found");
        if (isProgramFolder(f.LocalPath, env.programFolder))
            return QStringLiteral("You can not save to the the folder where Ostrel is running.") + CrLf
                   + QStringLiteral("Please choose a different folder.");
    }
    QString message;
    if (m.EMailEn) {
        if (!IsValidEmail(m.MailTo) && invalidEntry(QStringLiteral("Mail To"), message))
            return message;
        if (!IsValidEmail(m.MailMyAddr) && invalidEntry(QStringLiteral("Your Email Address"), message))
            return message;
    }
    // Empty cc/Bcc fields become "null" in the settings themselves, so they pass the checks below
    // and are saved as "null".
    if (m.Mailcc.trimmed().isEmpty())
        m.Mailcc = QStringLiteral("null");
    if (m.MailBcc.trimmed().isEmpty())
        m.MailBcc = QStringLiteral("null");
    if (m.Mailcc.trimmed() != QLatin1String("null") && !IsValidEmail(m.Mailcc)
        && invalidEntry(QStringLiteral("The cc Email Address"), message))
        return message;
    if (m.MailBcc.trimmed() != QLatin1String("null") && !IsValidEmail(m.MailBcc)
        && invalidEntry(QStringLiteral("The Bcc Email Address"), message))
        return message;
    if (f.Additional_Files.trimmed().contains(QLatin1Char('*'))) {
        if (filesCaret)
            *filesCaret = int(f.Additional_Files.indexOf(QLatin1Char('*'))) + 1;
        return QStringLiteral("You can not use the * character in the filename.") + CrLf
               + QStringLiteral("Wildcards are not permitted.");
    }
    // The scrambler keeps printable ASCII only: any other character would
    // leave the stored password empty.
    const struct {
        // This field holds a reference, so the check reads the current settings without copying
        // them.
        const QString& password;
        const char* label;
    } passwords[] = {{f.FTPPass, "FTP Password"},
                     {dlg.weathernet.WUpass, "Weather Underground Password"},
                     {dlg.weathernet.HWpass, "Weatherforyou Password"}};
    // Only the first password that cannot be stored is named.
    for (const auto& p : passwords)
        if (!storable(p.password))
            return QStringLiteral("The ") + QLatin1String(p.label)
                   + QStringLiteral(" holds characters that can not be stored.");
    return {};
}

void writeFtpSection(const clsIniFile& ini, const InternetSettings& s)
{
    // Done writes no APRS passcode: the copy it would take is not the dialog's.
    writeFtpKeys(ini, FtpWriter::Done, s, UploadCredentials{});
}

DoneResult Done(const clsIniFile& ini, InternetSettings& dlg, UploadCredentials& copies, const DoneEnv& env)
{
    DoneResult r;
    r.message = checkDone(dlg, env, &r.filesCaret);
    if (!r.message.isEmpty())
        return r;
    // A single trailing comma is removed, and the trimmed text is stored back only in that case.
    QString files = dlg.ftp.Additional_Files.trimmed();
    if (files.endsWith(QLatin1Char(','))) {
        files.chop(1);
        dlg.ftp.Additional_Files = files;
    }
    writeFtpSection(ini, dlg);
    copies.wunderuser = dlg.weathernet.WUuser;
    copies.wunderpass = dlg.weathernet.WUpass;
    copies.HWuser = dlg.weathernet.HWuser;
    copies.HWpass = dlg.weathernet.HWpass;
    r.saved = true;
    // TimerFTP starts when either FTP or local save is on. doneftp is cleared whenever FTP is off.
    r.startTimerFTP = dlg.ftp.FTPen || dlg.ftp.LocalSave;
    r.clearDoneftp = !dlg.ftp.FTPen;
    return r;
}

}  // namespace netservices
