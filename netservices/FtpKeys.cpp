/*
 * Holds every [FTP] key in one table, in the load's order, and writes the section from it. Each
 * row pairs a key with its default, a function giving the stored text from the live settings or
 * the credential copies, and two place numbers, one for Done and one for the changeover rewrite.
 * writeFtpKeys takes the rows whose place is nonzero for its writer, sorts them by that place and
 * writes each. The three password keys go out as bytes, and the mail times follow their count.
 */
#include "netservices/FtpKeys.h"

#include "core/ValueHelpers.h"
#include "netservices/FtpSection.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace netservices {
namespace {

using S = const InternetSettings&;
using C = const UploadCredentials&;

// Each of the three password rows goes through this one call with the same second argument.
QString scrambled(const QString& password)
{
    return helpers::Encrypt(password, 0);
}

// The keys whose text is a scrambled password: written as its bytes.
bool isScrambled(const char* key)
{
    // Only these three keys are routed to SaveBytes; every other key goes through putFtp, which
    // replaces line breaks.
    for (const char* k : {"FTPPass", "WUpass", "HWpass"})
        if (std::strcmp(k, key) == 0)
            return true;
    return false;
}

// The keys in the load's order. The two order columns place each key in the
// writers' own orders.
const FtpKey kKeys[] = {
    // key                dflt     stored                                                   Done  rewrite
    {"FTPen", "False", [](S s, C) { return flagText(s.ftp.FTPen); }, 1, 1},
    {"FTPServer", "", [](S s, C) { return s.ftp.FTPServer; }, 2, 2},
    {"FTPRemDir", "", [](S s, C) { return s.ftp.FTPRemDir; }, 3, 3},
    {"FTPRemoteFile", "", [](S s, C) { return s.ftp.FTPRemoteFile; }, 4, 4},
    {"FTPUser", "", [](S s, C) { return s.ftp.FTPUser; }, 5, 5},
    {"FTPPass", "", [](S s, C) { return scrambled(s.ftp.FTPPass); }, 6, 6},
    {"FTPHours", "0", [](S s, C) { return s.ftp.FTPHours; }, 7, 7},
    {"FTPMins", "2", [](S s, C) { return s.ftp.FTPMins; }, 8, 8},
    {"EMailEn", "False", [](S s, C) { return flagText(s.mail.EMailEn); }, 9, 9},
    {"MailServer", "", [](S s, C) { return s.mail.MailServer; }, 10, 10},
    {"MailTo", "", [](S s, C) { return s.mail.MailTo; }, 11, 11},
    {"MailAttach", "", [](S s, C) { return s.mail.MailAttach; }, 12, 12},
    {"MailMyAddr", "", [](S s, C) { return s.mail.MailMyAddr; }, 13, 13},
    {"numofentries", "0", [](S s, C) { return QString::number(s.mail.MailList.size()); }, 14, 14},
    {"Hangup", "True", [](S s, C) { return flagText(s.dialup.Hangup); }, 15, 15},
    {"Dial", "False", [](S s, C) { return flagText(s.dialup.Dial); }, 16, 16},
    {"EMailToo", "False", [](S s, C) { return flagText(s.mail.EMailToo); }, 17, 17},
    {"MailTitle", "", [](S s, C) { return s.mail.MailTitle; }, 18, 18},
    {"FTPact", "True", [](S s, C) { return flagText(s.ftp.FTPact); }, 19, 19},
    {"Mailcc", "", [](S s, C) { return storedCopyList(s.mail.Mailcc); }, 20, 20},
    {"MailBcc", "", [](S s, C) { return storedCopyList(s.mail.MailBcc); }, 21, 21},
    {"WUactive", "False", [](S s, C) { return flagText(s.weathernet.WUactive); }, 22, 22},
    {"WUmins", "10", [](S s, C) { return s.weathernet.WUmins; }, 23, 23},
    {"WUuser", "", [](S s, C) { return s.weathernet.WUuser; }, 24, 24},
    {"WUpass", "", [](S s, C) { return scrambled(s.weathernet.WUpass); }, 25, 29},
    {"HWactive", "False", [](S s, C) { return flagText(s.weathernet.HWactive); }, 26, 30},
    {"HWuser", "", [](S s, C) { return s.weathernet.HWuser; }, 27, 31},
    {"HWpass", "", [](S s, C) { return scrambled(s.weathernet.HWpass); }, 28, 32},
    {"APRSactive", "False", [](S s, C) { return flagText(s.weathernet.APRSactive); }, 29, 25},
    {"APRSuser", "", [](S s, C) { return s.weathernet.APRSuser.trimmed(); }, 30, 26},
    {"APRSpass", "-1", [](S, C c) { return c.APRSpass.trimmed(); }, 0, 27},
    {"LocalSave", "False", [](S s, C) { return flagText(s.ftp.LocalSave); }, 32, 33},
    {"LocalPath", nullptr, [](S s, C) { return s.ftp.LocalPath; }, 33, 34},
    {"LogFTPResponses", "False", [](S s, C) { return flagText(s.ftp.LogFTPResponses); }, 34, 35},
    {"Additional_Files", "", [](S s, C) { return s.ftp.Additional_Files.trimmed(); }, 31, 28},
    {"UploadCount", "1", [](S s, C) { return s.ftp.UploadCount.trimmed(); }, 35, 0},
    {"WUhost", nullptr, [](S s, C) { return s.weathernet.WUhost.trimmed(); }, 36, 36},
    {"HWhost", nullptr, [](S s, C) { return s.weathernet.HWhost.trimmed(); }, 37, 37},
    {"NetCheckHost", nullptr, [](S s, C) { return s.dialup.NetCheckHost.trimmed(); }, 38, 38},
};

}  // namespace

std::span<const FtpKey> ftpKeys()
{
    return kKeys;
}

QString defaultLocalSaveFolder()
{
    // This is the folder LocalSave under the program folder; OstrelFTPSetup_Command1_Click creates
    // it when Local Save first uses it.
    return platform::programFile(QStringLiteral("LocalSave"));
}

QString ftpDefault(const char* key)
{
    // The lookup is a linear search by strcmp. A row with a nullptr default and a key not in the
    // table both give an empty text.
    for (const FtpKey& k : kKeys)
        if (std::strcmp(k.key, key) == 0)
            return k.dflt ? QString::fromLatin1(k.dflt) : QString();
    return {};
}

void writeFtpKeys(const clsIniFile& ini, FtpWriter writer, const InternetSettings& s,
                  const UploadCredentials& copies)
{
    // Picks the place column for the writer: doneOrder for Done, rewriteOrder for the rewrite.
    const auto order = [writer](const FtpKey& k) {
        return writer == FtpWriter::Done ? k.doneOrder : k.rewriteOrder;
    };
    std::vector<const FtpKey*> keys;
    // Rows with place 0 are skipped. Done omits APRSpass and the rewrite omits UploadCount, so
    // each writes 38 of the 39 keys.
    for (const FtpKey& k : kKeys)
        if (order(k) > 0)
            keys.push_back(&k);
    // Places are distinct within each column, so the sort fixes one order. For example, Done
    // writes WUuser (24) then WUpass (25), while the rewrite puts APRSactive, APRSuser, APRSpass
    // and Additional_Files at 25 to 28 and WUpass at 29.
    std::sort(keys.begin(), keys.end(), [&](const FtpKey* a, const FtpKey* b) { return order(*a) < order(*b); });
    for (const FtpKey* k : keys) {
        // Scrambled text goes out as its Latin-1 bytes through SaveBytes and so skips putFtp's
        // line-break replacement.
        if (isScrambled(k->key))
            ini.SaveBytes(kFtpSection, QLatin1String(k->key), k->stored(s, copies).toLatin1());
        else
            putFtp(ini, QLatin1String(k->key), k->stored(s, copies));
        // The mail times follow their count directly, as MailList(0) up to MailList(n-1). With an
        // empty list, only numofentries=0 is written.
        if (std::strcmp(k->key, "numofentries") == 0)
            for (int i = 0; i < s.mail.MailList.size(); ++i)
                putFtp(ini, QStringLiteral("MailList(%1)").arg(i), s.mail.MailList.at(i));
    }
}

}  // namespace netservices
