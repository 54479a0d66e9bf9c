/*
 * Notice hooks that may be left unset, paths in the program folder, and a check of the local-save
 * folder that reports why it fails.
 */
#include "records/FileWork.h"

#include "platform/DateText.h"

#include <QDir>
#include <QFileInfo>


namespace records {

// An unset hook makes each of these calls do nothing.
void Notices::logLine(const QString& line) const
{
    if (log)
        log(line);
}

void Notices::showBalloon(const QString& title, const QString& text, bool restore) const
{
    if (balloon)
        balloon(title, text, restore);
}

void Notices::beforeCopy(const QString& path) const
{
    if (checkInUse)
        checkInUse(path);
}

QString FileWork::file(const QString& name) const
{
    // folder has no trailing separator, so exactly one '/' joins it to the name.
    return folder + QLatin1Char('/') + name;
}

QString FileWork::stamp() const
{
    return platform::generalDateText(dtvar);
}

QString localSaveFolder(const QString& LocalPath, QString* error)
{
    const QString path = LocalPath.trimmed();
    QString why;
    // The checks run in order: empty, then relative, then not an existing folder. Only the first
    // failing reason is reported.
    if (path.isEmpty())
        why = QStringLiteral("Path not found (no local save folder is set)");
    else if (!QDir::isAbsolutePath(path))
        why = QStringLiteral("Path not found (the local save folder must be a full path): ") + path;
    else if (!QFileInfo(path).isDir())
        why = QStringLiteral("Path not found: ") + path;
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return {};
    }
    // On success the error text is cleared, so the caller can test it alone.
    if (error)
        error->clear();
    return QDir::cleanPath(path);
}

}  // namespace records
