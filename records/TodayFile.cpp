#include "records/TodayFile.h"

#include "core/NumberText.h"
#include "platform/Files.h"
#include "records/BoundedWait.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace todayfile {
namespace {

using num::Precision;

const QString StampPattern = QStringLiteral("dd MMM yyyy HH:mm:ss");
const QString StampDatePattern = QStringLiteral("dd MMM yyyy");
// Anything much larger is not a today file.
constexpr qsizetype MaxFileSize = 64 * 1024;

// A value with its time, in file order.
struct Timed {
    double DayExtremes::*value;
    QString DayExtremes::*time;
};

// Lines 2 to 17.
const Timed MainLines[] = {
    {&DayExtremes::maxtemp, &DayExtremes::maxtemptime}, {&DayExtremes::mintemp, &DayExtremes::mintemptime},
    {&DayExtremes::maxhum, &DayExtremes::maxhumtime},   {&DayExtremes::minhum, &DayExtremes::minhumtime},
    {&DayExtremes::maxrain, &DayExtremes::maxraintime}, {&DayExtremes::maxbar, &DayExtremes::maxbartime},
    {&DayExtremes::minbar, &DayExtremes::minbartime},   {&DayExtremes::maxwind, &DayExtremes::maxwindtime},
};
// Lines 21 to 32.
const Timed OtherLines[] = {
    {&DayExtremes::maxdew, &DayExtremes::maxdewtime},       {&DayExtremes::mindew, &DayExtremes::mindewtime},
    {&DayExtremes::maxintemp, &DayExtremes::maxintemptime}, {&DayExtremes::minintemp, &DayExtremes::minintemptime},
    {&DayExtremes::minwc, &DayExtremes::minwctime},         {&DayExtremes::maxhi, &DayExtremes::maxhitime},
};

// A value as the file holds it: single precision, the locale's separator.
QString value(double v)
{
    return num::display(v, Precision::Single);
}

QString stampText(const QDateTime& dtvar)
{
    // Wall-clock arithmetic: the station's clock knows no zone rules.
    const QDateTime at = QDateTime(dtvar.date(), dtvar.time(), Qt::UTC).addSecs(10);
    const QString text = QLocale().toString(at, StampPattern);
    // A month name the 8-bit file cannot hold would make the file unreadable.
    if (QString::fromLatin1(text.toLatin1()) != text)
        return QLocale::c().toString(at, StampPattern);
    return text;
}

QDateTime localAt(const QDate& d, const QTime& t)
{
    QDateTime local(d, t);
    if (!local.isValid())  // a time that a change to daylight saving skips
        local = QDateTime(d, t, Qt::OffsetFromUTC, QDateTime(d, QTime(0, 0)).offsetFromUtc());
    return local;
}

QDateTime parseStamp(const QString& line)
{
    const QString s = line.trimmed();
    const int blank = int(s.lastIndexOf(QLatin1Char(' ')));
    if (blank < 0)
        return {};
    const QTime t = QTime::fromString(s.mid(blank + 1), QStringLiteral("HH:mm:ss"));
    QDate d = QLocale().toDate(s.left(blank), StampDatePattern);
    if (!d.isValid())
        d = QLocale::c().toDate(s.left(blank), StampDatePattern);
    if (!d.isValid() || !t.isValid())
        return {};
    return localAt(d, t);
}

// A count or an amount: a line that is no number reads as 0.
double lenient(const QString& line)
{
    const std::optional<double> v = num::parse(line);
    return v && std::fabs(*v) < 1e9 ? *v : 0.0;
}

}  // namespace

QByteArray text(const DayExtremes& e, const RainAccounting& rain, const QDateTime& dtvar)
{
    QStringList lines;
    lines.reserve(LineCount);
    lines << stampText(dtvar);
    for (const Timed& t : MainLines)
        lines << value(e.*t.value) << e.*t.time;
    lines << e.maxwindir << value(e.raintoday) << num::display(rain.DaySinceRain);
    for (const Timed& t : OtherLines)
        lines << value(e.*t.value) << e.*t.time;
    lines << num::display(rain.LastRain, Precision::Single);
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

bool due(const DayExtremes& e, const QString& logdate)
{
    return !logdate.isEmpty() && e.maxtemp != -999 && e.mintemp != 999 && e.maxhum != -999 && e.minhum != 999
           && e.maxrain != -999 && e.maxbar != -999 && e.minbar != 9999 && e.maxwind != -999;
}

std::optional<Record> parse(const QByteArray& data)
{
    if (data.size() > MaxFileSize)
        return std::nullopt;
    QStringList lines = QString::fromLatin1(data).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the end of the last line
    if (lines.size() < LineCount)
        return std::nullopt;
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);

    Record r;
    r.stamp = parseStamp(lines[0]);
    if (!r.stamp.isValid())
        return std::nullopt;
    int at = 1;
    auto readValue = [&](double& to) {
        const std::optional<double> v = num::parse(lines[at++]);
        if (v)
            to = *v;
        return v.has_value();
    };
    for (const Timed& t : MainLines) {
        if (!readValue(r.ext.*t.value))
            return std::nullopt;
        r.ext.*t.time = lines[at++];
    }
    r.ext.maxwindir = lines[at++];
    if (!readValue(r.ext.raintoday))
        return std::nullopt;
    r.DaySinceRain = num::roundHalfEven(lenient(lines[at++]), 0);
    for (const Timed& t : OtherLines) {
        if (!readValue(r.ext.*t.value))
            return std::nullopt;
        r.ext.*t.time = lines[at++];
    }
    r.LastRain = double(float(lenient(lines[at++])));
    return r;
}

}  // namespace todayfile

namespace {

// Clears a busy flag when the scope ends, however it ends.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

TodaySave SaveExtremes(const QString& folder, const DayExtremes& e, const RainAccounting& rain,
                       const StationClock& clock, bool& tdaysaving, const todayfile::LogLine& log)
{
    const ClearOnExit clear{tdaysaving};
    TodaySave result = TodaySave::NotDue;
    if (todayfile::due(e, clock.logdate) && clock.dtvar.isValid()) {
        const QString path = folder + QLatin1Char('/') + todayfile::FileName;
        if (platform::replaceFile(path, todayfile::text(e, rain, clock.dtvar))) {
            result = TodaySave::Written;
        } else {
            result = TodaySave::Failed;
            if (log)
                log(QStringLiteral(" Today's extremes could not be saved to ") + todayfile::FileName);
        }
    }
    return result;
}

bool RequestTodaySave(bool& tdaysaving, const std::function<void()>& save, const todayfile::LogLine& log,
                      int limitMs)
{
    if (tdaysaving)
        return boundedwait::whileSet(tdaysaving, limitMs, QStringLiteral("Saving today's extremes"), log);
    tdaysaving = true;
    // Cleared however the save ends, a failure included: no later request
    // waits on a stuck flag.
    const ClearOnExit clear{tdaysaving};
    if (save)
        save();
    return true;
}

TodayFileRead ReadTodayFile(const QString& folder, const todayfile::LogLine& log)
{
    TodayFileRead out;
    const QString path = folder + QLatin1Char('/') + todayfile::FileName;
    if (!platform::fileExists(path))
        return out;
    bool ok = false;
    const QByteArray data = platform::readFile(path, &ok);
    std::optional<todayfile::Record> r;
    if (ok)
        r = todayfile::parse(data);
    if (r) {
        out.status = TodayFileRead::Valid;
        out.record = *r;
        return out;
    }
    out.status = TodayFileRead::Invalid;
    const QString bad = folder + QLatin1Char('/') + todayfile::BadName;
    const bool kept = std::rename(QFile::encodeName(path).constData(), QFile::encodeName(bad).constData()) == 0;
    if (log)
        log(QStringLiteral(" ") + todayfile::FileName + QStringLiteral(" is short or unreadable; ")
            + (kept ? QStringLiteral("kept as ") + todayfile::BadName + QStringLiteral(", today's extremes start afresh")
                    : QStringLiteral("today's extremes start afresh")));
    return out;
}

void ApplyTodayRecord(const todayfile::Record& r, DayExtremes& e, RainAccounting& rain)
{
    const DayExtremes& f = r.ext;
    for (double DayExtremes::*v : {&DayExtremes::maxtemp, &DayExtremes::mintemp, &DayExtremes::maxhum,
                                   &DayExtremes::minhum, &DayExtremes::maxrain, &DayExtremes::maxbar,
                                   &DayExtremes::minbar, &DayExtremes::maxwind, &DayExtremes::raintoday,
                                   &DayExtremes::maxdew, &DayExtremes::mindew, &DayExtremes::maxintemp,
                                   &DayExtremes::minintemp, &DayExtremes::minwc, &DayExtremes::maxhi})
        e.*v = f.*v;
    for (QString DayExtremes::*t : {&DayExtremes::maxtemptime, &DayExtremes::mintemptime, &DayExtremes::maxhumtime,
                                    &DayExtremes::minhumtime, &DayExtremes::maxraintime, &DayExtremes::maxbartime,
                                    &DayExtremes::minbartime, &DayExtremes::maxwindtime, &DayExtremes::maxwindir,
                                    &DayExtremes::maxdewtime, &DayExtremes::mindewtime, &DayExtremes::maxintemptime,
                                    &DayExtremes::minintemptime, &DayExtremes::minwctime, &DayExtremes::maxhitime})
        e.*t = f.*t;
    rain.DaySinceRain = r.DaySinceRain;
    rain.LastRain = r.LastRain;
}
