#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

bool DesktopLauncher::startProgram(const QString& program, const QStringList& args)
{
    return QProcess::startDetached(program, args);
}

bool DesktopLauncher::startProgramDetachedSilent(const QString& program, const QStringList& args,
                                                 const QString& workingDir)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool DesktopLauncher::openDocument(const QString& pathOrUrl)
{
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl)
                                                              : QUrl::fromLocalFile(pathOrUrl);
    if (!url.isLocalFile())
        return QDesktopServices::openUrl(url);
    // A file goes to the desktop's opener by name, so a failure can say
    // which program was missing.
    const QString file = url.toLocalFile();
    if (!QFileInfo::exists(file))
        return false;
    const QString opener = QStandardPaths::findExecutable(documentOpener());
    return !opener.isEmpty() && startProgramDetachedSilent(opener, {file});
}

}  // namespace platform
