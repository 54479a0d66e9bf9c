#pragma once
// The day files: yesterday's extremes ostreYDay.log (32 lines, written at
// each changeover) and the reading of both day files at the start of the
// day, with their age rules. Values are kept in station units; numbers are
// written as single-precision texts with the locale's decimal separator.
#include "records/DayState.h"
#include "records/FileWork.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace records {

struct YesterdayRecord {
    QDateTime stamp;      // the changeover's reading less one minute
    ExtremesRecord ext;
    double rainatchange = 0;  // the station's rain counter at that changeover
};

struct TodayFileRecord {
    QDateTime stamp;      // the reading plus 10 s
    ExtremesRecord ext;
    int DaySinceRain = 0;
    float LastRain = 0;
};

enum class DayFileStatus { Missing, Valid, Stale, Invalid };

struct YesterdayLoad {
    DayFileStatus status = DayFileStatus::Missing;
    YesterdayRecord record;
    QString problem;  // why an invalid file was refused
};

struct TodayLoad {
    DayFileStatus status = DayFileStatus::Missing;
    TodayFileRecord record;
    QString problem;
    // A stale file whose day was read whole (status Stale): a day the
    // program held when it stopped, more than a day ago.
    bool heldOver = false;
};

// The age limit of both files, 24 hours less 20 seconds, measured from the
// stamp to the reading. A stamp after the reading counts as fresh.
constexpr qint64 DayFileAgeLimit = 86380;
bool yesterdayFresh(const QDateTime& stamp, const QDateTime& reading);  // below the limit
bool todayFresh(const QDateTime& stamp, const QDateTime& reading);      // up to and including it

// Reads a day file's stamp (platform::fileStamp, or a general date-time
// text) back as the station's wall-clock time (platform/WallClock.h).
QDateTime parseDayFileStamp(const QString& text);

// The 32 lines of the yesterday file, CR LF ended, 8-bit text.
QByteArray yesterdayFileText(const YesterdayRecord& r);
// Writes it under a temporary name and renames it over the old file.
bool writeYesterdayFile(const QString& path, const YesterdayRecord& r, QString* error = nullptr);

// The 33 lines of a today file, CR LF ended; lines 20 and 33 carry the rain counts.
QByteArray todayFileText(const TodayFileRecord& r);
// Writes it under a temporary name and renames it over the old file.
bool writeTodayFile(const QString& path, const TodayFileRecord& r);

// Reads a day file as the start-of-day load does: a stale yesterday file is
// not read beyond its stamp, a stale today file only for the day it held
// (heldOver); a file that is short, or whose stamp or a value does not read,
// is Invalid.
YesterdayLoad readYesterdayFile(const QString& path, const QDateTime& reading);
TodayLoad readTodayFile(const QString& path, const QDateTime& reading);
// The same from a today file's bytes.
TodayLoad todayFileFromText(const QByteArray& data, const QDateTime& reading);

// An invalid day file is kept as "<name>.bad" (e.g. ostreYDay.bad) beside it
// and one program-log line says why; the load then goes on with start values.
void setAsideBadDayFile(const QString& path, const QString& problem, const FileWork& ctx);

}  // namespace records
