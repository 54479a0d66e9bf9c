#pragma once
// The almanac osextreme.log: one record of the ended day's extremes per
// changeover, in display units, under a header block; the days since rain
// and the last rain amount; the local-save copy; and the monthly roll-over
// to al<Month><yy>.csv.
#include "core/Units.h"
#include "records/ArchiveNames.h"
#include "records/ChangeoverTrigger.h"
#include "records/DayFiles.h"
#include "records/DayState.h"
#include "records/FileWork.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace records {

struct AlmanacState {
    QString cotime;           // the mode word of the last header written
    bool alarchiving = false; // set around the roll-over, cleared on every way out
    QString alarchmessage;    // added to the archive's log line
    int ValidEntries = 0;     // records counted by the last roll-over test
    QDate corralDate;         // the date of a day closed by the start-up catch-up; used once
    ArchiveName archive;      // fnmonth and ttyear of the last roll-over (read by the report)
};

struct AlmanacHooks {
    std::function<void()> SaveExtremes;    // rewrite the today file with the new rain counts
    std::function<void()> AutoGenreport;   // the automatic monthly report
    // The additional-data window's days-since-rain and last-rain boxes.
    std::function<void(const QString& txtDSR, const QString& txtAmtLastRain)> showRain;
};

// The 8 header lines of a new almanac, CR LF ended.
QByteArray almanacHeader(ChangeoverTime mode);

// Fields 3 to 32 of the record (temperatures, humidity, rain rate, pressure,
// gust, the day's rain) in the user's units, "." decimals.
QStringList almanacValueFields(const ExtremesRecord& e, const UnitState& u);

// The whole record: date, month, fields 3..32, days since rain, last rain.
QString almanacLine(const QDate& date, const QStringList& valueFields, int DaySinceRain, double LastRain);

// The date a changeover's record carries: the reading less one minute.
QDate almanacDateOf(const QDateTime& reading);

// Counts the records (lines whose first non-blank character is a digit).
int countAlmanacRecords(const QByteArray& almanac);

// almanac: the backup osextreme.bak, the record appended (with the header
// when the file is new), the rain counts updated, the local copy, then the
// roll-over and the report. File errors are logged and noticed, never stop it.
void almanac(const ExtremesRecord& ended, const UnitState& units, ChangeoverTime mode, int alRollInterval,
             RainAccounting& rain, AlmanacState& state, const FileWork& ctx, const AlmanacHooks& hooks);

// RollAlmanac: archives the almanac when the reading plus alRollInterval
// minutes falls on the 1st, or when it holds more records than that day of
// the month (with a warning). It never waits for other jobs and never
// replaces an existing archive. Clears alarchiving on every way out.
void RollAlmanac(int alRollInterval, AlmanacState& state, const FileWork& ctx);

}  // namespace records
