#pragma once
// Looks of the day records at what another job or program holds: a busy
// flag, a file locked elsewhere. They look once and never wait: a step that
// finds the flag set or the file held is skipped (one log line) and runs
// again on its next turn (the next minute, block or request).
#include <QString>
#include <functional>

namespace busycheck {

using LogLine = std::function<void(const QString&)>;

// True when flag is clear. Otherwise one line " <what>: still busy, skipped"
// goes to log (when given).
bool clear(const bool& flag, const QString& what, const LogLine& log);

// True when no other program holds a lock on the file (a missing file is
// free). Otherwise one line " <name> is open in another program, <outcome>"
// goes to log (when given).
bool fileFree(const QString& path, const LogLine& log, const QString& outcome = QStringLiteral("skipped"));

}  // namespace busycheck
