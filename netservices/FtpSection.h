#pragma once
// Writing the [FTP] section: the helpers both of its writers use (the
// dialog's "Done" and the rewrite after a change of the changeover mode).
#include "core/IniFile.h"
#include "core/Settings.h"

#include <QString>

namespace netservices {

inline const QString kFtpSection = QStringLiteral("FTP");

// "True" or "False".
QString flagText(bool on);

// A cc or bcc box as stored: "null" when it holds fewer than 5 characters.
QString storedCopyList(const QString& box);

// Writes key=value into [FTP]. A line break in the value becomes a blank, so
// a value can never end its line early and start another key.
void putFtp(const clsIniFile& ini, const QString& key, const QString& value);

// The servers the settings name beside the dialog's fields (the two upload
// hosts and the reachability host), written after the dialog's keys.
void putServerKeys(const clsIniFile& ini, const InternetSettings& s);

}  // namespace netservices
