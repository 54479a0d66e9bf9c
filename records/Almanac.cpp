#include "records/Almanac.h"

#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "core/ValueHelpers.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "records/RecordFiles.h"
#include "formatting/ReadingFormat.h"

#include <QFileInfo>

#include <cmath>

namespace records {
namespace {

const QString AlmanacFile = QStringLiteral("osextreme.log");

QString dotText(double v)
{
    return num::dot(v, fmt::precisionOf(v));
}

double rounded2(double v)
{
    return num::roundHalfEven(v, 2);
}

QString round2(double v)
{
    return dotText(rounded2(v));
}

QString signedTemperature(double celsius, const UnitState& u)
{
    if (u.fahrenheitAlone()) {
        const float f = helpers::ctof(celsius);
        return (f >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + dotText(std::fabs(f));
    }
    return (celsius >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + dotText(std::fabs(celsius));
}

// A failing file step: the notice, the log line, and on with the next step.
void localSaveError(const FileWork& ctx, const QString& description)
{
    const QString text = QStringLiteral("Local save error in almanac routine writing to file: ");
    ctx.notices.showBalloon(QStringLiteral("Local Save Error"), text + description, false);
    ctx.notices.logLine(ctx.dtstring + QLatin1Char(' ') + text + logText(description));
}

// Clears alarchiving however the roll-over ends.
struct ArchivingFlag {
    bool& flag;
    ~ArchivingFlag() { flag = false; }
};

}  // namespace

QByteArray almanacHeader(ChangeoverTime mode)
{
    const QStringList lines = {
        QStringLiteral("This is the Ostrel raw almanac file of daily extremes."),
        QString(),
        QStringLiteral("This file used ") + changeoverWord(mode) + QStringLiteral(" changeover times"),
        QStringLiteral("Each entry details the extreme conditions for the 24 hours ENDING at the changeover "
                       "time on the date shown for that entry."),
        QString(),
        QString(),
        QStringLiteral(
            "DATE,MONTH,MAX TEMPERATURE,MAX TEMP TIME,MIN TEMPERATURE,MIN TEMP TIME,MAX HUMIDITY,MAX HUMIDITY "
            "TIME,MIN HUMIDITY,MIN HUMIDITY TIME,MAX DEWPOINT,MAX DEWPOINT TIME,MIN DEWPOINT,MIN DEWPOINT "
            "TIME,MAX INDOOR TEMP,MAX INDOOR TEMP TIME,MIN INDOOR TEMP,MIN INDOOR TEMP TIME,MIN WIND CHILL, "
            "MIN WIND CHILL TIME,MAX HEAT INDEX,MAX HEAT INDEX TIME,MAX PEAK RAINFALL RATE,MAX PEAK RAINFALL "
            "RATE TIME,MAX BAROMETER (SEA),MAX BAROMETER TIME,MIN BAROMETER (SEA),MIN BAROMETER TIME,MAX WIND "
            "(GUST),MAX WIND GUST TIME,MAX WIND GUST DIRECTION,TOTAL RAINFALL FOR LAST 24 HOURS,DAYS SINCE "
            "RAIN,LAST RAIN AMOUNT"),
        QString(),
    };
    QByteArray out;
    for (const QString& l : lines)
        out += platform::toCodePage(l) + "\r\n";
    return out;
}

QStringList almanacValueFields(const ExtremesRecord& e, const UnitState& u)
{
    const bool noHeatIndex = e.maxhi == -999;
    const double gust = num::roundHalfEven(e.maxwind * u.wcorr, 1);
    QString direction = e.maxwindir;
    if (!direction.isEmpty()) {
        direction.chop(1);
        direction.remove(QLatin1Char(' '));
    }
    return {
        signedTemperature(e.maxtemp, u), e.maxtemptime,
        signedTemperature(e.mintemp, u), e.mintemptime,
        dotText(e.maxhum), e.maxhumtime,
        dotText(e.minhum), e.minhumtime,
        signedTemperature(e.maxdew, u), e.maxdewtime,
        signedTemperature(e.mindew, u), e.mindewtime,
        signedTemperature(e.maxintemp, u), e.maxintemptime,
        signedTemperature(e.minintemp, u), e.minintemptime,
        signedTemperature(e.minwc, u), e.minwctime,
        noHeatIndex ? QStringLiteral("-999") : signedTemperature(e.maxhi, u),
        noHeatIndex ? QStringLiteral("00:00") : e.maxhitime,
        round2(e.maxrain * u.rcorr), e.maxraintime,
        round2(e.maxbar * u.bcorr), e.maxbartime,
        round2(e.minbar * u.bcorr), e.minbartime,
        gust < 0.2 ? QStringLiteral("0") : dotText(gust), e.maxwindtime,
        direction,
        round2(e.raintoday * u.rcorr),
    };
}

QString almanacLine(const QDate& date, const QStringList& valueFields, int DaySinceRain, double LastRain)
{
    QStringList fields{QString::number(date.day()), platform::fileMonthName(date.month())};
    fields += valueFields;
    fields << QString::number(DaySinceRain) << dotText(LastRain);
    return fields.join(QLatin1Char(','));
}

QDate almanacDateOf(const QDateTime& reading)
{
    return reading.addSecs(-60).date();
}

int countAlmanacRecords(const QByteArray& almanac)
{
    int count = 0;
    bool lineStart = true;
    bool counted = false;
    for (const char c : almanac) {
        if (c == '\n') {
            lineStart = true;
            counted = false;
            continue;
        }
        if (!lineStart || counted)
            continue;
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        if (c >= '0' && c <= '9')
            ++count;
        counted = true;
        lineStart = false;
    }
    return count;
}

namespace {

// The almanac's last record: the last line whose first non-blank character
// is a digit, as its day and month fields; empty when there is none.
QStringList lastRecord(const QByteArray& almanac)
{
    const QList<QByteArray> lines = almanac.split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = platform::fromCodePage(*it).trimmed();
        if (line.isEmpty() || !line.front().isDigit())
            continue;
        return line.split(QLatin1Char(',')).mid(0, 2);
    }
    return {};
}

// A day closed late (by the start-up catch-up or after a silence) may be in
// the almanac already: a run killed after the record went in, or a folder
// restored from a backup, leaves the day to be closed once more. The record
// is that day's when its day of month and its month (a name in any
// language) are the date's.
bool alreadyRecorded(const QString& path, const QDate& date, const FileWork& ctx)
{
    if (!platform::fileExists(path))
        return false;
    bool readable = false;
    const QByteArray data = platform::readFile(path, &readable);
    const QStringList last = readable ? lastRecord(data) : QStringList();
    if (last.size() < 2 || last[0].trimmed() != QString::number(date.day()))
        return false;
    const QString day = QString::number(date.day()) + QLatin1Char(' ') + platform::fileMonthName(date.month());
    const int month = platform::monthOfName(last[1]);
    if (month == 0) {
        ctx.notices.logLine(ctx.stamp() + QStringLiteral(" The almanac's last record (osextreme.log) is of a month "
                                                         "whose name cannot be read (\"")
                            + logText(last[1].trimmed().left(40)) + QStringLiteral("\"): the day of ") + day
                            + QStringLiteral(" is added"));
        return false;
    }
    if (month != date.month())
        return false;
    ctx.notices.logLine(ctx.stamp() + QStringLiteral(" The day of ") + day +
                        QStringLiteral(" is the almanac's last record already (osextreme.log): it is not added again"));
    return true;
}

void rollAndReport(int alRollInterval, AlmanacState& state, const FileWork& ctx, const AlmanacHooks& hooks)
{
    state.alarchiving = true;
    RollAlmanac(alRollInterval, state, ctx);
    if (!state.alarchiving && hooks.AutoGenreport)
        hooks.AutoGenreport();
}

}  // namespace

// A day closed late (corralDate set) that is the almanac's last record
// already is not recorded again (one log line); its rain is not counted
// again either, and the roll-over and the report run as usual.
void almanac(const ExtremesRecord& ended, const UnitState& units, ChangeoverTime mode, int alRollInterval,
             RainAccounting& rain, AlmanacState& state, const FileWork& ctx, const AlmanacHooks& hooks)
{
    const QString path = ctx.file(AlmanacFile);

    // The date: the reading less one minute, or the day a late close ended.
    QDate date = almanacDateOf(ctx.dtvar);
    const bool closedLate = state.corralDate.isValid();
    if (closedLate) {
        date = state.corralDate;
        state.corralDate = {};
    }
    // A day recorded already keeps its record and its rain counts; the
    // roll-over and the report still follow.
    if (closedLate && alreadyRecorded(path, date, ctx)) {
        rollAndReport(alRollInterval, state, ctx, hooks);
        return;
    }

    // 1. The copy of the almanac as it was before this record.
    if (platform::fileExists(path)) {
        ctx.notices.beforeCopy(path);
        if (!platform::streamCopy(path, ctx.file(QStringLiteral("osextreme.bak"))))
            localSaveError(ctx, QStringLiteral("Path/File access error (osextreme.bak)"));
    }

    // 3, 4. The day's fields and the rain counts.
    const QStringList fields = almanacValueFields(ended, units);
    const QString dayRain = fields.last();
    // The day's rain as its field shows it: two decimals in the rain unit, at
    // the precision the field is written in.
    const double shownRain = rounded2(ended.raintoday * units.rcorr);
    const double rainValue = fmt::stationValue(shownRain);
    if (rainValue == 0) {
        rain.DaySinceRain += 1;
        if (hooks.showRain)
            hooks.showRain(QString::number(qint64(rain.DaySinceRain)), {});
    } else {
        rain.DaySinceRain = 0;
        rain.LastRain = float(rainValue);
        if (hooks.showRain)
            hooks.showRain(QStringLiteral("0"), dayRain + QLatin1Char(' ') + units.runit);
    }
    if (hooks.SaveExtremes)
        hooks.SaveExtremes();

    // 2, 6. Header and record: a killed program leaves the almanac with the
    // whole record or without it.
    state.cotime = changeoverWord(mode);
    const QString line = almanacLine(date, fields, int(rain.DaySinceRain), rain.LastRain);
    const AppendResult appended = appendRecordWhole(path, platform::toCodePage(line) + "\r\n", almanacHeader(mode));
    if (!appended.ok) {
        const QString text = QStringLiteral("The day's record could not be added to the almanac (osextreme.log): ") +
                             appended.error;
        ctx.notices.showBalloon(QStringLiteral("Almanac Error"), text, false);
        ctx.notices.logLine(ctx.dtstring + QLatin1Char(' ') + text);
    } else if (appended.mendedLastLine) {
        ctx.notices.logLine(ctx.stamp() + QStringLiteral(" The almanac's last line was incomplete and has been ended"));
    }

    // 7. The local-save copy.
    if (ctx.LocalSave && platform::fileExists(path)) {
        QString error;
        const QString folder = localSaveFolder(ctx.LocalPath, &error);
        if (folder.isEmpty()) {
            localSaveError(ctx, error);
        } else {
            ctx.notices.beforeCopy(path);
            if (!platform::streamCopy(path, folder + QLatin1Char('/') + AlmanacFile))
                localSaveError(ctx, QStringLiteral("Path/File access error: ") + folder + QLatin1Char('/') + AlmanacFile);
        }
    }

    // 8. The roll-over; it always clears alarchiving, so the report follows.
    rollAndReport(alRollInterval, state, ctx, hooks);
}

void RollAlmanac(int alRollInterval, AlmanacState& state, const FileWork& ctx)
{
    ArchivingFlag clear{state.alarchiving};
    const QString path = ctx.file(AlmanacFile);
    const QDateTime testdate = ctx.dtvar.addSecs(qint64(alRollInterval) * 60);

    if (testdate.date().day() != 1) {
        state.alarchmessage.clear();
        bool readable = false;
        const QByteArray data = platform::fileExists(path) ? platform::readFile(path, &readable) : QByteArray();
        state.ValidEntries = countAlmanacRecords(data);
        if (state.ValidEntries <= testdate.date().day())
            return;
        // More records than days: a roll-over was missed. Archive all the same.
        state.alarchmessage = QStringLiteral("\r\nbut the raw almanac appears to be corrupt.\r\n"
                                             "Check the archived almanac and the raw almanac (osextreme.log) if it exists");
        ctx.notices.showBalloon(QStringLiteral("Almanac Archiving Error"),
                                QStringLiteral("Your almanac has been archived but it appears to contain errors.\r\n"
                                               "You should check both the archived almanac\r\n"
                                               "and the raw almanac (osextreme.log) if it exists"),
                                false);
    }

    // No wait for the mail, FTP or weather-network jobs: one of them may be
    // beneath this changeover, and a rename does not disturb their reading.
    state.archive = almanacArchive(ctx.dtvar, ctx.computerDate);
    const QString stamp = ctx.stamp();
    if (!platform::fileExists(path)) {
        ctx.notices.logLine(stamp + QStringLiteral(" Almanac not archived and rolled over as the raw archive file doesn't exist"));
        return;
    }
    const QString wanted = state.archive.fileName();
    const MoveResult moved = moveWithoutReplacing(path, ctx.folder, wanted);
    if (!moved.ok) {
        ctx.notices.logLine(stamp + QStringLiteral(" Error archiving almanac: ") + moved.error);
        return;
    }
    ctx.notices.logLine(stamp + QStringLiteral(" Almanac successfully archived and rolled over") + state.alarchmessage);
    if (moved.suffixed)
        ctx.notices.logLine(stamp + QStringLiteral(" Almanac archive ") + wanted +
                            QStringLiteral(" already exists: this almanac was archived as ") + moved.fileName);

    if (!ctx.LocalSave)
        return;
    QString error;
    const QString folder = localSaveFolder(ctx.LocalPath, &error);
    const QString local = folder + QLatin1Char('/') + AlmanacFile;
    if (folder.isEmpty() || !platform::fileExists(local)) {
        ctx.notices.logLine(stamp + QStringLiteral(" Local Save copy of almanac not archived and rolled over"));
        return;
    }
    const MoveResult localMoved = moveWithoutReplacing(local, folder, wanted);
    if (!localMoved.ok)
        ctx.notices.logLine(stamp + QStringLiteral(" Error archiving almanac: ") + localMoved.error);
    else if (localMoved.suffixed)
        ctx.notices.logLine(stamp + QStringLiteral(" Local Save almanac archive ") + wanted +
                            QStringLiteral(" already exists: the copy was archived as ") + localMoved.fileName);
}

}  // namespace records
