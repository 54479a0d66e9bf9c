/*
 * Keeps the data log ostrel.dat. TimLog_Tick decides when a record is due; dataLogRecord and
 * dataLogHeader build the text, and WrtLog appends it to the program folder's file and the local
 * copy before running the roll-over test. RollMainLog moves both copies to the month's archive
 * name without replacing an existing file. appendUnitsLine serves a change of units, and
 * copyDataLogToLocalFolder serves the changeover. DataLogState carries the minute count, the
 * archive name from the last test and the last error logged for each folder.
 */
#include "records/DataLog.h"

#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "platform/CodePage.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "records/RecordFiles.h"
#include "formatting/ReadingFormat.h"

#include <QStringList>

namespace records {
namespace {

const QString LogFile = QStringLiteral("ostrel.dat");

// A repeated error is logged once, until it changes or clears.
void logOnce(QString& last, const QString& error, const QString& line, const FileWork& ctx)
{
    // A success passes an empty error and clears last, so a returning error is logged again. For
    // example, errors A, A, none, A log A twice.
    if (error != last && !error.isEmpty())
        ctx.notices.logLine(line);
    last = error;
}

}  // namespace

// The count rises before the logging test, so with logging off it falls back to 0 every tick. With
// LogMin "5", the fifth tick returns true and restarts the count; a LogMin of 0 or less makes
// every tick reach the test.
bool TimLog_Tick(int& LogMinCount, const TimLogInputs& in)
{
    if (in.client || in.ProgramClosing)
        return false;
    ++LogMinCount;
    if (!in.logging)
        LogMinCount = 0;
    if (LogMinCount >= num::val(in.LogMin)) {
        LogMinCount = 0;
        return in.logging;
    }
    return false;
}

// The fields line up with the header's 18 columns; DATE, MONTH, TIME and TREND have no unit and
// stay empty.
QString dataLogUnitsLine(const UnitState& u)
{
    return QStringLiteral(",,,") + u.tunit + QStringLiteral(",%,") + u.tunit + QLatin1Char(',') + u.tunit +
           QLatin1Char(',') + u.tunit + QLatin1Char(',') + u.wunit + QStringLiteral(",\u00B0,") + u.wunit +
           QStringLiteral(",\u00B0,") + u.bunit + QStringLiteral(",,") + u.runit + QStringLiteral(" /hour,") +
           u.runit + QLatin1Char(',') + u.tunit + QStringLiteral(",%");
}

QByteArray dataLogHeader(const UnitState& u)
{
    // Seven lines, with the title, the column names and the units line separated by blank lines.
    const QStringList lines = {
        QStringLiteral("This is the Ostrel Log"),
        QString(),
        QString(),
        QStringLiteral("DATE,MONTH,TIME,TEMPERATURE,HUMIDITY,DEWPOINT,WINDCHILL,HEAT INDEX,WIND SPEED,WIND "
                       "DIRECTION,GUST SPEED,GUST DIRECTION,BAROMETER,TREND,RAIN RATE,RAIN TOTAL,INDOOR "
                       "TEMPERATURE,INDOOR HUMIDITY"),
        QString(),
        dataLogUnitsLine(u),
        QString(),
    };
    QByteArray out;
    for (const QString& l : lines)
        out += platform::toCodePage(l) + "\r\n";
    return out;
}

QString dataLogRecord(const StationClock& clock, const fmt::MonthNames& months, const CurrentConditions& cc)
{
    constexpr fmt::Purpose log = fmt::Purpose::Log;
    // The order must match the header's column names, since the file is read by position.
    const QStringList fields = {
        fmt::logDay(clock),
        fmt::clockMonth(clock, months),
        fmt::clockMinute(clock),
        fmt::outdoorTemperature(cc.outdoorTemp, log),
        fmt::outdoorHumidity(cc.outdoorHum, log),
        fmt::dewPoint(cc.dewPoint, log),
        fmt::chill(cc.chill, log),
        fmt::heatIndex(cc.heatIndex, log),
        fmt::average(cc.averageWind, log),
        fmt::averageDirection(cc.averageDirection, log),
        fmt::gust(cc.gust, log),
        fmt::gustDirection(cc.gustDirection, log),
        fmt::pressure(cc.pressure, log),
        fmt::trend(cc.pressureTrend, log),
        fmt::rainRate(cc.rainRate, log),
        fmt::rainTotal(cc.rainCounter, log),
        fmt::indoorTemperature(cc.indoorTemp, log),
        fmt::indoorHumidity(cc.indoorHum, log),
    };
    return fields.join(QLatin1Char(','));
}

WrtLogResult WrtLog(const QString& record, const UnitState& units, const QString& LogMin, DataLogState& state,
                    const FileWork& ctx)
{
    WrtLogResult r;
    // The record is converted once, so both folders get the same bytes.
    const QByteArray line = platform::toCodePage(record) + "\r\n";
    const QByteArray header = dataLogHeader(units);

    // The program folder's record first, and on its own.
    const AppendResult main = platform::appendLines(ctx.file(LogFile), line, header);
    r.written = main.ok;
    r.created = main.ok && main.created;
    // The message is built with main.error even on success, but logOnce logs nothing for an empty
    // error.
    logOnce(state.lastError, main.ok ? QString() : main.error,
            ctx.stamp() + QStringLiteral(" Data log record not written to ostrel.dat: ") + main.error, ctx);

    // Then the local copy; its folder may be gone or read-only.
    if (ctx.LocalSave) {
        QString error;
        // If the folder cannot be had, the error comes from localSaveFolder; otherwise it is
        // replaced by the append's own result.
        const QString folder = localSaveFolder(ctx.LocalPath, &error);
        if (!folder.isEmpty()) {
            const AppendResult local = platform::appendLines(folder + QLatin1Char('/') + LogFile, line, header);
            error = local.ok ? QString() : local.error + QStringLiteral(": ") + folder + QLatin1Char('/') + LogFile;
        }
        logOnce(state.lastLocalError, error,
                ctx.stamp() + QStringLiteral(" Data log record not written to the local save folder: ") + logText(error), ctx);
    }

    // The roll-over test. The name tested is the name the roll-over writes,
    // or that month's name in another language: an archive written before a
    // change of the desktop's language is last month's archive all the same.
    const bool first = ctx.dtvar.date().day() == 1;
    // The archive name is worked out anew at every record, from the station's time and the
    // computer's date.
    state.archive = dataLogArchive(ctx.dtvar, ctx.computerDate);
    if (first && existingArchive(ctx.folder, state.archive).isEmpty()) {
        // On the 1st: last month's log, not archived at its end.
        r.rolled = RollMainLog(state, ctx);
        return r;
    }
    // On the 1st with an archive already present, the existing log is this month's own, so it is
    // left alone.
    if (first && platform::fileExists(ctx.file(LogFile)))
        return r;
    // Otherwise the log rolls when the next record falls on the 1st. With LogMin 10, 31 Jan 23:55
    // tests 1 Feb 00:05, so January's last record closes the file.
    const QDateTime testdate = ctx.dtvar.addSecs(qint64(num::val(LogMin) * 60));
    if (testdate.date().day() == 1)
        r.rolled = RollMainLog(state, ctx);
    return r;
}

bool RollMainLog(DataLogState& state, const FileWork& ctx)
{
    state.archive = dataLogArchive(ctx.dtvar, ctx.computerDate);
    const QString path = ctx.file(LogFile);
    // With no program-folder log the local copy is not moved either.
    if (!platform::fileExists(path))
        return false;
    const QString wanted = state.archive.fileName();
    const QString stamp = ctx.stamp();
    const MoveResult moved = moveWithoutReplacing(path, ctx.folder, wanted);
    // If the move fails, false is returned and the local copy stays where it is.
    if (!moved.ok) {
        ctx.notices.logLine(stamp + QStringLiteral(" Error archiving main log: ") + moved.error);
        return false;
    }
    ctx.notices.logLine(stamp + QStringLiteral(" Main log successfully archived and rolled over"));
    if (moved.suffixed)
        ctx.notices.logLine(stamp + QStringLiteral(" Main log archive ") + wanted +
                            QStringLiteral(" already exists: this log was archived as ") + moved.fileName);

    // The local copy, whether or not Local Save is on now.
    QString error;
    const QString folder = localSaveFolder(ctx.LocalPath, &error);
    // A missing folder or local file still returns true, since the program folder's log was
    // archived.
    if (folder.isEmpty() || !platform::fileExists(folder + QLatin1Char('/') + LogFile))
        return true;
    const MoveResult local = moveWithoutReplacing(folder + QLatin1Char('/') + LogFile, folder, wanted);
    if (!local.ok)
        ctx.notices.logLine(stamp + QStringLiteral(" Error archiving the local save copy of the main log: ") + local.error);
    else if (local.suffixed)
        ctx.notices.logLine(stamp + QStringLiteral(" Local save main log archive ") + wanted +
                            QStringLiteral(" already exists: the copy was archived as ") + local.fileName);
    // A failed local move is logged but does not change the result.
    return true;
}

bool appendUnitsLine(const UnitState& units, const FileWork& ctx)
{
    const QString path = ctx.file(LogFile);
    // Only an existing log gets the line: a new log gets the units in its header anyway.
    if (!platform::fileExists(path))
        return false;
    const AppendResult r = platform::appendLines(path, platform::toCodePage(dataLogUnitsLine(units)) + "\r\n");
    if (!r.ok)
        ctx.notices.logLine(ctx.stamp() + QStringLiteral(" Units line not written to ostrel.dat: ") + r.error);
    return r.ok;
}

QString copyDataLogToLocalFolder(const FileWork& ctx)
{
    QString error;
    const QString folder = localSaveFolder(ctx.LocalPath, &error);
    if (folder.isEmpty())
        return error;
    const QString path = ctx.file(LogFile);
    const QString local = folder + QLatin1Char('/') + LogFile;
    ctx.notices.beforeCopy(path);
    ctx.notices.beforeCopy(local);
    // A missing program-folder log counts as done, with nothing copied; a failed copy names the
    // local path.
    if (platform::fileExists(path) && !platform::streamCopy(path, local))
        return QStringLiteral("Path/File access error: ") + local;
    return {};
}

}  // namespace records
