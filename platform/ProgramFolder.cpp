#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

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

}  // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("OSTREL_HOME");
    if (!home.isEmpty())
        return cleaned(home);
    if (QCoreApplication::instance())
        return cleaned(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

QString programFile(const QString& name)
{
    QString n = name;
    while (n.startsWith(QLatin1Char('\\')) || n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return programFolder() + QLatin1Char('/') + n;
}

}  // namespace platform
