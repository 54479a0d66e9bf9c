#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

QString homeFolder(const QByteArray& home)
{
    thread_local QByteArray raw;
    thread_local QString clean;
    if (home != raw || clean.isEmpty()) {
        clean = QDir::cleanPath(QString::fromLocal8Bit(home));
        raw = home;
    }
    return clean;
}

}  // namespace

QString defaultProgramFolder()
{
    // What QStandardPaths gives as the generic data location, except that a
    // relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/Ostrel"));
}

QString programFolder()
{
    const QByteArray home = qgetenv("OSTREL_HOME");
    if (!home.isEmpty())
        return homeFolder(home);
    return defaultProgramFolder();
}

bool makeProgramFolder(QString* error)
{
    const QString folder = programFolder();
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    errno = 0;
    if (info.exists() || !QDir().mkpath(folder)) {
        const int code = errno;
        if (error)
            *error = info.exists() ? QStringLiteral("it is not a folder")
                                   : QString::fromLocal8Bit(std::strerror(code ? code : EACCES));
        return false;
    }
    if (folder == defaultProgramFolder())
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString programFile(const QString& name)
{
    // The same few files are asked for on every block: their paths are kept
    // for the folder they were made in.
    thread_local QString folderOfKept;
    thread_local QHash<QString, QString> kept;
    const QString folder = programFolder();
    if (folder != folderOfKept) {
        kept.clear();
        folderOfKept = folder;
    }
    auto it = kept.constFind(name);
    if (it != kept.constEnd())
        return *it;
    QString n = name;
    while (n.startsWith(QLatin1Char('\\')) || n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    const QString path = folder + QLatin1Char('/') + n;
    if (kept.size() >= 64)
        kept.clear();
    kept.insert(name, path);
    return path;
}

}  // namespace platform
