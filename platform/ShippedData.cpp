/*
 * Finds data files shipped with the program: first in the executable's folder, then in a folder
 * reached from it by a relative path fixed at build time. The executable's folder comes from
 * /proc/self/exe unless a ShippedDataOverride has set another one, which it undoes when destroyed.
 * playableSound prefers an existing file at the given path and falls back to the shipped file of
 * the same name.
 */
#include "platform/ShippedData.h"

#include <QDir>
#include <QFileInfo>

#ifndef OSTREL_DATA_FROM_BIN
// A build may define its own relative path; this one is used otherwise.
#define OSTREL_DATA_FROM_BIN "../share/ostrel"
#endif

namespace platform {

namespace {

QString& executableFolderOverride()
{
    static QString folder;
    return folder;
}

QString executableFolder()
{
    if (!executableFolderOverride().isEmpty())
        return executableFolderOverride();
    // Works before the application object exists (--help is answered then).
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

// The file beside the executable, else in the installed folder reached from
// the executable's by fromBin.
QString besideOrInstalled(const QString& name, const QString& fromBin)
{
    const QString bin = executableFolder();
    // An unresolvable executable path gives an empty folder, and then nothing is searched.
    if (bin.isEmpty())
        return {};
    // Example: bin /opt/x/bin with ../share/ostrel also tries /opt/x/share/ostrel; the
    // executable's own folder wins when both hold the file.
    for (const QString& folder : {bin, QDir::cleanPath(bin + QLatin1Char('/') + fromBin)}) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

}  // namespace

QString shippedFile(const QString& name)
{
    return besideOrInstalled(name, QStringLiteral(OSTREL_DATA_FROM_BIN));
}

QString helpDocumentName()
{
    return QStringLiteral("ostrel-help.html");
}

QString helpDocument()
{
    return shippedFile(helpDocumentName());
}

QString playableSound(const QString& path)
{
    const QFileInfo own(path);
    if (own.isFile())
        return path;
    // Only the file name is kept, so the fallback ignores the folder of the given path.
    return shippedFile(own.fileName());
}

ShippedDataOverride::ShippedDataOverride(const QString& executableFolder) : saved_(executableFolderOverride())
{
    executableFolderOverride() = executableFolder;
}

ShippedDataOverride::~ShippedDataOverride()
{
    executableFolderOverride() = saved_;
}

}  // namespace platform
