#pragma once
// The keys of [FTP], one table in the order the load reads them: each key's
// default (what the load gives when the key is missing), the text written for
// the live setting, and where each of the two writers puts it: the dialog's
// Done and the rewrite after a change of the changeover mode write their keys
// in orders of their own, which the files keep (a key new to the file is
// added at the section's end).
#include "core/IniFile.h"
#include "core/InternetSettings.h"
#include "netservices/UploadCredentials.h"

#include <QString>
#include <span>

namespace netservices {

struct FtpKey {
    const char* key;
    // The load's default; nullptr: the settings' own (the three servers) or
    // one of the program folder (the Local Save folder).
    const char* dflt;
    // The text written for the live settings (the APRS passcode is the main
    // window's copy; the dialog holds none).
    QString (*stored)(const InternetSettings& s, const UploadCredentials& copies);
    int doneOrder;     // 1.. the place in Done's writing, 0 not written
    int rewriteOrder;  // 1.. the place in the rewrite's, 0 not written
};

// In the load's order. "numofentries" stands for the mail times: the count,
// then MailList(0).. (written after it).
std::span<const FtpKey> ftpKeys();

// The key's default (an empty text for a key without one in the table).
QString ftpDefault(const char* key);

// The Local Save folder ([FTP] LocalPath) when the key is absent: the folder
// LocalSave in the program folder (the program folder itself is refused).
QString defaultLocalSaveFolder();

enum class FtpWriter { Done, ChangeoverRewrite };

// Writes the writer's keys of [FTP] in its order.
void writeFtpKeys(const clsIniFile& ini, FtpWriter writer, const InternetSettings& s,
                  const UploadCredentials& copies);

}  // namespace netservices
