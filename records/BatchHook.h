#pragma once
// The changeover's batch hook: the user's own script ostrelco.bat in the
// program folder, run by /bin/sh after each changeover.
#include "records/FileWork.h"

#include <QString>

namespace records {

// Why the script may not run (empty when it may): it must be a regular file
// (not a link), owned by this user and writable by nobody else.
QString batchFileRefusal(const QString& path);

// Starts ostrelco.bat when it exists and may run: /bin/sh with the file's
// absolute path as its one argument, in the program folder, its standard
// input and output on the null device, not waited for. A refused file or a
// failed start gives one log line. True when it was started.
bool runChangeoverBatch(const FileWork& ctx);

}  // namespace records
