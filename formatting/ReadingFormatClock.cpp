// The formatting module: the station clock's texts.
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "formatting/ReadingFormat.h"

#include "station/StationClock.h"

namespace fmt {

// Nothing before the first time record. The six digits are cut at fixed positions 0, 2 and 4 with
// no check of their values, so "180700" gives "18:07:00" and a corrupt digit passes through as it
// came.
QString clockTime(const StationClock& k)
{
    if (!k.sent())
        return {};
    const QString d = digits(k.time);
    return QStringView(d).left(2) % QLatin1Char(':') % QStringView(d).mid(2, 2) % QLatin1Char(':')
           % QStringView(d).mid(4, 2);
}

// The first five characters of clockTime: "18:07:00" gives "18:07", and an empty time stays empty.
QString clockMinute(const StationClock& k)
{
    return clockTime(k).left(5);
}

// The fields come from the parsed time, so QString::number drops the leading zero (minute 07 gives
// "7"). Digits that name no valid time give nothing.
QString clockField(const StationClock& k, ClockField f)
{
    const QTime t = k.sentTime();
    if (!t.isValid())
        return {};
    return QString::number(f == ClockField::Hour ? t.hour() : f == ClockField::Minute ? t.minute() : t.second());
}

QString clockDay(const StationClock& k)
{
    return k.sent() ? QString::number(k.day) : QString();
}

// The cleared flag wins over a sent day, so the log shows no day between a start-of-day load and
// the next record.
QString logDay(const StationClock& k)
{
    return k.logdateCleared ? QString() : clockDay(k);
}

// The range check keeps the index inside the 13-entry name array.
QString clockMonth(const StationClock& k, const MonthNames& months)
{
    return k.sent() && k.month >= 0 && k.month <= 12 ? months[k.month] : QString();
}

// Two spaces between month and day, as in "December  13".
QString clockDate(const StationClock& k, const MonthNames& months)
{
    return k.sent() ? clockMonth(k, months) % QLatin1String("  ") % clockDay(k) : QString();
}

QString clockDateTime(const StationClock& k, const MonthNames& months)
{
    return k.sent() ? clockDate(k, months) % QLatin1String("  ") % clockTime(k) : QString();
}

// Day first, then month, then time: "13 December 18:07:00".
QString clockStamp(const StationClock& k, const MonthNames& months)
{
    return k.sent() ? clockDay(k) % QLatin1Char(' ') % clockMonth(k, months) % QLatin1Char(' ') % clockTime(k)
                    : QString();
}

}  // namespace fmt
