#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace platform {

namespace {

// The folder's clean form, made again only when the path it comes from changes.
QString cleaned(const QString& path)
{
    thread_local QString raw, clean;
    if (path != raw || clean.isEmpty()) {
        clean = QDir::cleanPath(path);
        raw = path;
    }
    return clean;
}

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

QString programFolder()
{
    const QByteArray home = qgetenv("OSTREL_HOME");
    if (!home.isEmpty())
        return homeFolder(home);
    if (QCoreApplication::instance())
        return cleaned(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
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
