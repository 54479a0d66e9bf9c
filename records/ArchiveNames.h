#pragma once
// The names of the monthly archives of the almanac and the data log:
// prefix + the month's full name + the two-digit year + ".csv". The month
// comes from the station's reading, the year from the computer's date less
// one day.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace records {

struct ArchiveName {
    QString prefix;   // "al" or "log"
    QString fnmonth;  // the month's full name
    QString ttyear;   // two digits
    int month = 0;    // 1..12, the month fnmonth names
    QString fileName() const { return prefix + fnmonth + ttyear + QStringLiteral(".csv"); }
};

// The almanac's archive at a roll-over: the month of the reading less 25 days,
// e.g. alJanuary26.csv. The Units dialog's roll-over guard tests this name too.
ArchiveName almanacArchive(const QDateTime& reading, const QDate& computerDate);

// The data log's archive at a roll-over: the month of the reading less 2 days,
// e.g. logJanuary26.csv.
ArchiveName dataLogArchive(const QDateTime& reading, const QDate& computerDate);

// The two-digit year of the computer's date less one day.
QString archiveYear(const QDate& computerDate);

// The path of the archive of that month and year in the folder: its name
// now, or the name a computer in another language gave it (logseptembre26.csv
// for logSeptember26.csv after a change of the desktop's language); empty
// when there is none.
QString existingArchive(const QString& folder, const ArchiveName& name);

}  // namespace records
