/*
 * Builds the archive names of the almanac and the data log from a reading and the computer's date,
 * and finds an archive already on disk even when its month was spelled in another language.
 */
#include "records/ArchiveNames.h"

#include "platform/DateText.h"

#include <QDir>
#include <QFileInfo>

namespace records {
namespace {

ArchiveName archive(const QString& prefix, const QDateTime& reading, int daysBack, const QDate& computerDate)
{
    // A reading on 1 February less 25 days is 7 January, so the almanac's archive names January.
    const QDate monthDay = reading.date().addDays(-daysBack);
    return {prefix, platform::monthName(monthDay.month()), archiveYear(computerDate), monthDay.month()};
}

}  // namespace

QString archiveYear(const QDate& computerDate)
{
    const int year = computerDate.addDays(-1).year();
    // For example, 2026 gives "26" and 2005 gives "05"; the added 100 keeps the remainder out of
    // the negatives.
    return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

ArchiveName almanacArchive(const QDateTime& reading, const QDate& computerDate)
{
    return archive(QStringLiteral("al"), reading, 25, computerDate);
}

ArchiveName dataLogArchive(const QDateTime& reading, const QDate& computerDate)
{
    return archive(QStringLiteral("log"), reading, 2, computerDate);
}

QString existingArchive(const QString& folder, const ArchiveName& name)
{
    const QString path = folder + QLatin1Char('/') + name.fileName();
    if (QFileInfo::exists(path))
        return path;
    // When the exact name is missing, files with the same prefix and year are scanned in name
    // order, and the first whose middle part names the wanted month is returned.
    const QString end = name.ttyear + QStringLiteral(".csv");
    const QStringList candidates =
        QDir(folder).entryList({name.prefix + QLatin1Char('*') + end}, QDir::Files, QDir::Name);
    for (const QString& file : candidates) {
        const QString month = file.mid(name.prefix.size(), file.size() - name.prefix.size() - end.size());
        if (platform::monthOfName(month) == name.month)
            return folder + QLatin1Char('/') + file;
    }
    return {};
}

}  // namespace records
