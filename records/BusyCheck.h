#pragma once
// Looks of the day records at a file another program holds. They look once
// and never wait: a step that finds the file held is skipped (one log line)
// and runs again on its next turn (the next minute, block or request).
#include <QString>
#include <functional>

namespace busycheck {

using LogLine = std::function<void(const QString&)>;

// True when no other program holds a lock on the file (a missing file is
// free). Otherwise one line " <name> is open in another program, <outcome>"
// goes to log (when given).
bool fileFree(const QString& path, const LogLine& log, const QString& outcome = QStringLiteral("skipped"));

}  // namespace busycheck
