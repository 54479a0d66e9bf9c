/*
 * Checks once whether another program holds a file, logging one skip line when it does, and never
 * waits.
 */
#include "records/BusyCheck.h"

#include "platform/Files.h"

#include <QFileInfo>

namespace busycheck {

bool fileFree(const QString& path, const LogLine& log, const QString& outcome)
{
    if (!platform::isFileInUse(path))
        return true;
    if (log)
        log(QLatin1Char(' ') + QFileInfo(path).fileName() + QStringLiteral(" is open in another program, ") + outcome);
    return false;
}

}  // namespace busycheck
