/*
 * Gives the program-folder paths of the running almanac and of its monthly archive.
 */
#include "records/AlmanacFiles.h"

#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

QString almanacPath()
{
    return platform::programFile(QStringLiteral("osextreme.log"));
}

QString almanacArchivePath(const QDateTime& dtvar)
{
    // An invalid reading falls back to the computer's clock.
    const QDateTime base = dtvar.isValid() ? dtvar : platform::clock().now();
    // Two days back, so a reading on 1 March names February's archive.
    const QDate d = base.addDays(-2).date();
    return platform::programFile(QStringLiteral("al") + platform::monthName(d.month())
                                 + QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                                 + QStringLiteral(".csv"));
}
