#include "app/StaleTemporaries.h"

#include "core/ProgramLog.h"
#include "platform/Files.h"
#include "publish/LocalSave.h"
#include "publish/PageGenerator.h"
#include "records/FileWork.h"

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

// Sweeps the folder of the temporaries of these names and of the work files,
// with a line naming what went; where says which folder it was when it is
// not the program folder.
void sweep(const QString& folder, const QStringList& names, const QStringList& workFiles, const QString& where)
{
    const QStringList removed =
        platform::removeStaleTemporaries(folder, names) + platform::removeNamedFiles(folder, workFiles);
    if (removed.isEmpty())
        return;
    appendProgramLogComputerTime(QStringLiteral(" Removed %1 temporary file(s) left by an interrupted write%2: %3")
                                     .arg(removed.size())
                                     .arg(where, logText(removed.join(QStringLiteral(", ")))));
}

}  // namespace

void removeStaleTemporaries(const QString& folder, const QString& localPath, const QString& remoteFile)
{
    sweep(folder, ReplacedFiles, publish::pageRunWorkFiles(), QString());
    const QString local = records::localSaveFolder(localPath, nullptr);
    if (local.isEmpty())
        return;
    // The local save's files, and the copies of the data log and the almanac.
    const QStringList names =
        localSaveNames(remoteFile) + QStringList{QStringLiteral("ostrel.dat"), QStringLiteral("osextreme.log")};
    sweep(local, names, {}, QStringLiteral(" in the Local Save folder ") + logText(local));
}
