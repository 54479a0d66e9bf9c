#include "records/DayFiles.h"

#include "core/NumberText.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "platform/Files.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace records {
namespace {

QString valueText(double v)
{
    return num::display(v, num::Precision::Single);
}

// The lines of a text file, CR LF or LF ended; a last line end adds no line.
QStringList fileLines(const QByteArray& data)
{
    QStringList lines = platform::fromCodePage(data).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

// Lines 2 to 19 and 21 to 32 (index 1.. of lines), shared by both files.
struct ExtremesReader {
    const QStringList& lines;
    QString problem;

    double value(int line, double& field)
    {
        const auto v = num::parse(lines.at(line - 1));
        if (!v && problem.isEmpty())
            problem = QStringLiteral("line %1 is not a number").arg(line);
        field = v.value_or(field);
        return field;
    }
    void text(int line, QString& field) { field = lines.at(line - 1); }

    void read(ExtremesRecord& e)
    {
        value(2, e.maxtemp), text(3, e.maxtemptime);
        value(4, e.mintemp), text(5, e.mintemptime);
        value(6, e.maxhum), text(7, e.maxhumtime);
        value(8, e.minhum), text(9, e.minhumtime);
        value(10, e.maxrain), text(11, e.maxraintime);
        value(12, e.maxbar), text(13, e.maxbartime);
        value(14, e.minbar), text(15, e.minbartime);
        value(16, e.maxwind), text(17, e.maxwindtime);
        text(18, e.maxwindir);
        value(19, e.raintoday);
        value(21, e.maxdew), text(22, e.maxdewtime);
        value(23, e.mindew), text(24, e.mindewtime);
        value(25, e.maxintemp), text(26, e.maxintemptime);
        value(27, e.minintemp), text(28, e.minintemptime);
        value(29, e.minwc), text(30, e.minwctime);
        value(31, e.maxhi), text(32, e.maxhitime);
    }
};

// Anything much larger is not a day file.
constexpr qsizetype MaxFileSize = 64 * 1024;

// A stamp more than this after the reading was written by a clock set ahead
// (a console clock put right while the program was stopped): the file's day
// is not the station's, and the file is refused as invalid, so it neither
// gives today's values nor closes a day. A today file is stamped 10 s ahead
// of its reading, so a few minutes leave room.
constexpr qint64 AheadLimit = 300;

bool stampedAhead(const QDateTime& stamp, const QDateTime& reading)
{
    return reading.secsTo(stamp) > AheadLimit;
}

// The common first steps on a file's bytes: the stamp (never ahead of the
// reading), the age, the length.
// A stale file is read no further, unless readStale asks for its lines (its
// status stays Stale).
template <typename Load>
bool readDayText(const QByteArray& data, const QDateTime& reading, int lineCount,
                 bool (*fresh)(const QDateTime&, const QDateTime&), Load& load, QStringList& lines,
                 bool readStale = false)
{
    load.status = DayFileStatus::Invalid;
    if (data.size() > MaxFileSize) {
        load.problem = QStringLiteral("it is far too long");
        return false;
    }
    lines = fileLines(data);
    if (lines.isEmpty()) {
        load.problem = QStringLiteral("it is empty");
        return false;
    }
    load.record.stamp = parseDayFileStamp(lines.first());
    if (!load.record.stamp.isValid()) {
        load.problem = QStringLiteral("its first line is not a date");
        return false;
    }
    if (stampedAhead(load.record.stamp, reading)) {
        load.problem = QStringLiteral("it is stamped ") + platform::fileStamp(load.record.stamp) +
                       QStringLiteral(", ahead of the station's clock (") + platform::fileStamp(reading) +
                       QLatin1Char(')');
        return false;
    }
    if (!fresh(load.record.stamp, reading)) {
        load.status = DayFileStatus::Stale;
        return readStale && lines.size() >= lineCount;
    }
    if (lines.size() < lineCount) {
        load.problem = QStringLiteral("it ends after line %1 of %2").arg(lines.size()).arg(lineCount);
        return false;
    }
    return true;
}

// The file's bytes; false with the load's status set when it is missing or
// cannot be read.
template <typename Load>
bool readDayFile(const QString& path, Load& load, QByteArray& data)
{
    if (!QFileInfo::exists(path)) {
        load.status = DayFileStatus::Missing;
        return false;
    }
    if (QFileInfo(path).size() > MaxFileSize) {
        load.status = DayFileStatus::Invalid;
        load.problem = QStringLiteral("it is far too long");
        return false;
    }
    bool ok = false;
    QString why;
    data = platform::readFile(path, &ok, &why);
    if (!ok) {
        load.status = DayFileStatus::Invalid;
        load.problem = QStringLiteral("it cannot be read (%1)").arg(why);
        return false;
    }
    return true;
}

}  // namespace

bool yesterdayFresh(const QDateTime& stamp, const QDateTime& reading)
{
    return stamp.secsTo(reading) < DayFileAgeLimit;
}

bool todayFresh(const QDateTime& stamp, const QDateTime& reading)
{
    return stamp.secsTo(reading) <= DayFileAgeLimit;
}

QDateTime parseDayFileStamp(const QString& text)
{
    QDateTime dt = platform::parseFileStamp(text);
    if (!dt.isValid())
        dt = platform::parseGeneralDate(text);
    return dt;
}

namespace {

// One line in the file's 8-bit text, CR LF ended; a character it cannot hold
// becomes "?".
void appendLine(QByteArray& out, QStringView line)
{
    platform::codePage().append(out, line);
    out += "\r\n";
}

// Lines 1 to 32 with the given line 20.
QByteArray dayFileText(const QDateTime& stamp, const ExtremesRecord& e, const QString& line20)
{
    const QString lines[] = {
        platform::fileStamp(stamp),
        valueText(e.maxtemp), e.maxtemptime,
        valueText(e.mintemp), e.mintemptime,
        valueText(e.maxhum), e.maxhumtime,
        valueText(e.minhum), e.minhumtime,
        valueText(e.maxrain), e.maxraintime,
        valueText(e.maxbar), e.maxbartime,
        valueText(e.minbar), e.minbartime,
        valueText(e.maxwind), e.maxwindtime,
        e.maxwindir,
        valueText(e.raintoday),
        line20,
        valueText(e.maxdew), e.maxdewtime,
        valueText(e.mindew), e.mindewtime,
        valueText(e.maxintemp), e.maxintemptime,
        valueText(e.minintemp), e.minintemptime,
        valueText(e.minwc), e.minwctime,
        valueText(e.maxhi), e.maxhitime,
    };
    QByteArray out;
    out.reserve(1024);
    for (const QString& l : lines)
        appendLine(out, l);
    return out;
}

}  // namespace

QByteArray yesterdayFileText(const YesterdayRecord& r)
{
    return dayFileText(r.stamp, r.ext, valueText(r.rainatchange));
}

QByteArray todayFileText(const TodayFileRecord& r)
{
    QByteArray out = dayFileText(r.stamp, r.ext, QString::number(r.DaySinceRain));
    appendLine(out, num::display(r.LastRain, num::Precision::Single));
    return out;
}

bool writeTodayFile(const QString& path, const TodayFileRecord& r)
{
    return platform::replaceFile(path, todayFileText(r));
}

bool writeYesterdayFile(const QString& path, const YesterdayRecord& r, QString* error)
{
    const bool ok = platform::replaceFile(path, yesterdayFileText(r));
    if (!ok && error)
        *error = QStringLiteral("the file could not be written");
    return ok;
}

YesterdayLoad readYesterdayFile(const QString& path, const QDateTime& reading)
{
    YesterdayLoad load;
    QByteArray data;
    QStringList lines;
    if (!readDayFile(path, load, data) || !readDayText(data, reading, 32, &yesterdayFresh, load, lines))
        return load;
    ExtremesReader in{lines, {}};
    in.read(load.record.ext);
    in.value(20, load.record.rainatchange);
    if (!in.problem.isEmpty()) {
        load.problem = in.problem;
        return load;
    }
    load.status = DayFileStatus::Valid;
    return load;
}

TodayLoad readTodayFile(const QString& path, const QDateTime& reading)
{
    TodayLoad load;
    QByteArray data;
    if (!readDayFile(path, load, data))
        return load;
    return todayFileFromText(data, reading);
}

TodayLoad todayFileFromText(const QByteArray& data, const QDateTime& reading)
{
    TodayLoad load;
    QStringList lines;
    if (!readDayText(data, reading, 33, &todayFresh, load, lines, true))
        return load;
    const bool stale = load.status == DayFileStatus::Stale;
    ExtremesReader in{lines, {}};
    in.read(load.record.ext);
    if (!in.problem.isEmpty()) {
        if (!stale)  // a stale file that does not read is simply not used
            load.problem = in.problem;
        return load;
    }
    // The two rain lines count as 0 when they hold no number.
    const auto dsr = num::parse(lines.at(19));
    const double days = dsr ? num::roundHalfEven(*dsr) : 0;
    load.record.DaySinceRain = std::isfinite(days) && std::fabs(days) < 1e9 ? int(days) : 0;
    const double last = num::parse(lines.at(32)).value_or(0);
    load.record.LastRain = std::fabs(last) < 1e9 ? float(last) : 0.0f;
    if (stale)
        load.heldOver = true;
    else
        load.status = DayFileStatus::Valid;
    return load;
}

// The line says "kept" only when the copy was made: a device or a file too
// large to read is not copied.
void setAsideBadDayFile(const QString& path, const QString& problem, const FileWork& ctx)
{
    const QFileInfo info(path);
    const QString bad = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".bad");
    bool readable = false;
    QString why;
    const QByteArray data = platform::readFile(path, &readable, &why);
    if (readable && !platform::replaceFile(bad, data, 0, &why))
        readable = false;
    const QString kept = readable ? QStringLiteral(" (kept as ") + QFileInfo(bad).fileName() + QLatin1Char(')')
                                  : QStringLiteral(" (no copy kept: ") + why + QLatin1Char(')');
    ctx.notices.logLine(ctx.stamp() + QStringLiteral(" The day file ") + info.fileName() +
                        QStringLiteral(" was not used: ") + problem + kept);
}

}  // namespace records
