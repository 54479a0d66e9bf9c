/*
 * Works out the folder the program keeps its files in: $OSTREL_HOME when set, otherwise the XDG
 * data folder plus "Ostrel". makeProgramFolder creates that folder when missing, and programFile
 * joins a name onto it.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace platform {

QString defaultProgramFolder()
{
    // What QStandardPaths gives as the generic data location, except that a
    // relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty XDG_DATA_HOME is not absolute either, so it also falls back to
    // ~/.local/share.
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/Ostrel"));
}

QString programFolder()
{
    const QByteArray home = qgetenv("OSTREL_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(home));
    return defaultProgramFolder();
}

bool makeProgramFolder(QString* error)
{
    const QString folder = programFolder();
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // Cleared so that a mkpath failure that sets no errno reports EACCES rather than a stale code.
    errno = 0;
    if (info.exists() || !QDir().mkpath(folder)) {
        const int code = errno;
        if (error)
            *error = info.exists() ? QStringLiteral("it is not a folder")
                                   : QString::fromLocal8Bit(std::strerror(code ? code : EACCES));
        return false;
    }
    // Only a newly made default folder is narrowed to owner-only; an $OSTREL_HOME folder, or one
    // that already existed, keeps its mode.
    if (folder == defaultProgramFolder())
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString programFile(const QString& name)
{
    QString n = name;
    while (n.startsWith(QLatin1Char('\\')) || n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return programFolder() + QLatin1Char('/') + n;
}

}  // namespace platform
