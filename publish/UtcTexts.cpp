#include "publish/UtcTexts.h"

#include "platform/DateText.h"
#include "platform/WallClock.h"

namespace publish {
namespace {

constexpr qint64 DayMs = 24 * 3600 * 1000;
constexpr qint64 UnixEpochDay = 2440588;  // the Julian day of 1970-01-01

// Two digits without a format pass.
QString two(int v)
{
    if (v < 0 || v > 99)
        return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    const QChar digits[2] = {QLatin1Char(char('0' + v / 10)), QLatin1Char(char('0' + v % 10))};
    return QString(digits, 2);
}

// Sets text to head, then the eight characters of clock, then tail. The
// texts change on every reading: a text nobody else shares is written over
// in place rather than made anew.
void setText(QString& text, const QString& head, const QChar (&clock)[8], QLatin1StringView tail)
{
    text.resize(head.size() + 8 + tail.size());
    QChar* at = text.data();
    at = std::copy(head.cbegin(), head.cend(), at);
    at = std::copy(std::begin(clock), std::end(clock), at);
    for (const char c : tail)
        *at++ = QLatin1Char(c);
}

}  // namespace

void MakeUTCStrings(bool fullystarted, const QDateTime& dtvar, UtcTexts& out)
{
    if (!fullystarted || !dtvar.isValid())
        return;
    const qint64 ms = platform::computerInstant(dtvar).toMSecsSinceEpoch();
    const qint64 day = ms / DayMs - (ms % DayMs < 0);
    const int second = int((ms - day * DayMs) / 1000);
    const QDate d = QDate::fromJulianDay(day + UnixEpochDay);
    const int h = second / 3600, m = second / 60 % 60, s = second % 60;
    // Digits are written as ASCII whatever the locale; only the month name is the locale's.
    const QChar clock[8] = {QLatin1Char(char('0' + h / 10)), QLatin1Char(char('0' + h % 10)), QLatin1Char(':'),
                            QLatin1Char(char('0' + m / 10)), QLatin1Char(char('0' + m % 10)), QLatin1Char(':'),
                            QLatin1Char(char('0' + s / 10)), QLatin1Char(char('0' + s % 10))};
    const QString month = platform::monthName(d.month());
    const QString year = QString::number(d.year());
    const QString wuDate = year + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) + QLatin1Char(' ');
    setText(out.wudateutc, wuDate, clock, {});
    setText(out.webutctime, {}, clock, {});
    out.webutcdate = two(d.day()) + QLatin1Char(' ') + month + QLatin1Char(' ') + year;
    setText(out.rawUTCTime, {}, clock, QLatin1StringView(" UTC"));
    out.rawUTCDate = month + QLatin1Char(' ') + two(d.day());
}

}  // namespace publish
