#include "app/StaleTemporaries.h"

#include "core/ProgramLog.h"
#include "platform/Files.h"

namespace {

// The program folder's files that are replaced through a temporary name
// (name + "." + six letters or digits): the settings, the LAN files, the day
// files and their copies, the almanac and its copy, the graph store, the rain
// reference, the summary, the minute's data files and the viewers' copies.
const QStringList ReplacedFiles{
    QStringLiteral("Ostrel.ini"),     QStringLiteral("sync.cfg"),       QStringLiteral("rainlh.log"),
    QStringLiteral("ostreTDay.log"),  QStringLiteral("ostreYDay.log"),  QStringLiteral("ostreTDay.bak"),
    QStringLiteral("ostreYDay.bak"),  QStringLiteral("ostreTDay.bad"),  QStringLiteral("ostreYDay.bad"),
    QStringLiteral("osextreme.log"),  QStringLiteral("osextreme.bak"),  QStringLiteral("grafdata.dat"),
    QStringLiteral("rnslm.dat"),      QStringLiteral("OTLSummary.txt"), QStringLiteral("TempSummary.html"),
    QStringLiteral("OstrelData.txt"), QStringLiteral("OstrelData.csv"), QStringLiteral("ostrelUI.txt"),
    QStringLiteral("APRS.txt"),       QStringLiteral("altemp.csv"),     QStringLiteral("logtemp.csv"),
    QStringLiteral("plogtemp.log"),
};

}  // namespace

void removeStaleTemporaries(const QString& folder)
{
    const QStringList removed = platform::removeStaleTemporaries(folder, ReplacedFiles);
    if (removed.isEmpty())
        return;
    appendProgramLogComputerTime(QStringLiteral(" Removed %1 temporary file(s) left by an interrupted write: %2")
                                     .arg(removed.size())
                                     .arg(removed.join(QStringLiteral(", "))));
}
