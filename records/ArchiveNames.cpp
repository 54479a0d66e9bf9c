#include "records/ArchiveNames.h"

#include "platform/DateText.h"

namespace records {
namespace {

ArchiveName archive(const QString& prefix, const QDateTime& reading, int daysBack, const QDate& computerDate)
{
    const QDate monthDay = reading.date().addDays(-daysBack);
    return {prefix, platform::monthName(monthDay.month()), archiveYear(computerDate)};
}

}  // namespace

QString archiveYear(const QDate& computerDate)
{
    const int year = computerDate.addDays(-1).year();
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

}  // namespace records
