// Time, date and humidity group (0x8F).
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/ErrorPolicy.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/QuantityTexts.h"
#include "station/WireFormat.h"

#include <algorithm>
#include <cstdlib>

using namespace stext;

QDateTime stationInstant(int day, int month, const QTime& time, const QDateTime& now)
{
    if (month < 1 || month > 12 || day < 1 || day > 31 || !time.isValid())
        return {};
    // The year nearest to now: 31 December 23:59 read on 1 January belongs
    // to the old year. A day beyond the month's end counts on into the next
    // month for the comparison only. Plain clock arithmetic (no time-zone
    // rules): the station's clock knows none.
    auto seconds = [](const QDate& d, const QTime& t) {
        return d.toJulianDay() * 86400 + t.msecsSinceStartOfDay() / 1000;
    };
    const qint64 at = seconds(now.date(), now.time());
    auto distance = [&](int y) {
        const int last = QDate(y, month, 1).daysInMonth();
        const QDate d = QDate(y, month, std::min(day, last)).addDays(std::max(0, day - last));
        return std::llabs(seconds(d, time) - at);
    };
    // The candidates of neighbouring years lie at least 364 days apart, so
    // one within 150 days of now is the nearest.
    const int thisYear = now.date().year();
    int best = thisYear;
    if (distance(thisYear) > 150 * 86400) {
        qint64 bestDistance = -1;
        for (int y = thisYear - 1; y <= thisYear + 1; ++y) {
            const qint64 d = distance(y);
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = y;
            }
        }
    }
    const QDate date(best, month, day);
    if (!date.isValid())
        return {};
    QDateTime local(date, time);
    if (!local.isValid()) {
        // A wall-clock time that a change to daylight-saving time skips: the
        // station's clock does not change, so its hour still exists for it.
        // It is kept at the offset in force before the change.
        local = QDateTime(date, time, Qt::OffsetFromUTC, QDateTime(date, QTime(0, 0)).offsetFromUtc());
    }
    return local;
}

namespace {

// "HH:MM:SS" of decimal digits with a possible time; invalid otherwise.
QTime readTime(const char* d)
{
    const int order[] = {7, 8, 5, 6, 3, 4};
    int v[6];
    for (int i = 0; i < 6; ++i) {
        const char c = d[order[i]];
        if (c < '0' || c > '9')
            return {};
        v[i] = c - '0';
    }
    const int h = v[0] * 10 + v[1], m = v[2] * 10 + v[3], s = v[4] * 10 + v[5];
    if (h > 23 || m > 59 || s > 59)
        return {};
    return QTime(h, m, s);
}

void clockTexts(StationDecoding& p, StationDisplaySink& show)
{
    const ReadingTexts& r = p.reading;
    StationClock& k = p.clock;
    CurrentConditions& c = p.cc;
    if (!show.windows.isLoaded(Form::OstrelBIG))
        show.windows.load(Form::OstrelBIG);  // loaded, hidden, with its first text
    k.logtime = k.WebTime = r.rdattime;
    c.TxtTime.Text = r.rdattime;
    c.TxtDate.Text = r.rdatmonth % QLatin1String("  ") % r.rdatday;
    show.big.txtDisTimDat.Text = c.TxtDate.Text % QLatin1String("  ") % c.TxtTime.Text;
    k.logdate = k.WebDate = r.rdatday;
    k.logmonth = k.WebMonth = r.rdatmonth;
    k.dtstring = r.rdatday % QLatin1Char(' ') % r.rdatmonth % QLatin1Char(' ') % k.logtime;
}

// Sets dtvar when the station's date and time are valid.
void dateTest(StationDecoding& p)
{
    const char* d = p.digits.g8F;
    const int month = p.reading.rdatmonth.isEmpty() ? 0 : wire::hexValue(d[12]);
    const QDateTime at = stationInstant(p.reading.rdatday.toInt(), month, readTime(d), platform::clock().now());
    p.clock.HaveValidDate = at.isValid();
    if (!at.isValid())
        return;
    // The day of the minute before (00:00:30 on the 14th gives 13).
    const QDate day = at.time() < QTime(0, 1) ? at.date().addDays(-1) : at.date();
    p.clock.almdate = QString::number(day.day());
    p.clock.dtvar = at;
}

void outdoorHumidity(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double value = p.decoded.outdoorRH.value_or(0);
    const qtext::HumidityTexts t = qtext::outdoorHumidityTexts(p.reading.rdathumidity, p.decoded.outdoorRHFullScale);
    c.Text2[ValueBox::OutdoorHum].Text = t.box;
    // The received digits read as a decimal, as the box shows them (100 at full scale).
    c.Text2Number[ValueBox::OutdoorHum] = {p.decoded.outdoorRHShown().value_or(0)};
    show.big.txtDisHum.Text = t.big;
    c.WebOSHumid = t.web;
    c.logoshum = c.dumposhum = c.rawoshum = t.plain;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts humidityAlarms(QStringLiteral("humidity"));
    // The number received, 97 also at full scale.
    RaiseRangeAlarms(p, show, humidityAlarms, value, a.chkAOuHumHi, a.AHumHi,
                     a.chkAOuHumLo, a.AHumLo, c.Text2[ValueBox::OutdoorHum]);
}

struct HumidityExtremes {
    QString high, low;
};

HumidityExtremes makeHumidityExtremes(const char* d, const QString& highMonth, const QString& lowMonth)
{
    const QString at = QStringLiteral(" at "), on = QStringLiteral(" on "), pct = QStringLiteral(" %");
    const QString maxValue = digits(d, {43, 44});
    const QString maxWhen = at % digits(d, {47, 48}) % QLatin1Char(':') % digits(d, {45, 46}) % on
                            % digits(d, {49, 50}) % QLatin1String("  ") % highMonth;
    const double maxNumber = number(maxValue);
    HumidityExtremes e;
    if (maxNumber == 97 && (wire::hexValue(d[66]) & 8))
        e.high = QStringLiteral("100 %") % maxWhen;
    else
        e.high = maxValue % pct % maxWhen;
    e.low = digits(d, {54, 51}) % pct % at % digits(d, {58, 55}) % QLatin1Char(':') % digits(d, {56, 53}) % on
            % digits(d, {60, 57}) % QLatin1String("  ") % lowMonth;
    if (maxNumber <= 10)
        e.high.prepend(QStringLiteral("< "));
    return e;
}

void storedHumidityExtremes(StationDecoding& p)
{
    const char* d = p.digits.g8F;
    const HumidityExtremes e = makeHumidityExtremes(d, monthOf(p, d[52]), monthOf(p, d[59]));
    p.cc.TxtOsHumHi.Text = e.high;
    p.cc.TxtOsHumLo.Text = e.low;
}

void indoorHumidity(StationDecoding& p, StationDisplaySink& show)
{
    const QString& h = p.reading.rdatinhumidity;
    CurrentConditions& c = p.cc;
    const qtext::IndoorHumidityTexts t = qtext::indoorHumidityTexts(h);
    c.Text2[ValueBox::IndoorHum].Text = t.box;
    c.Text2Number[ValueBox::IndoorHum] = {p.decoded.indoorRH.value_or(0)};
    show.big.DisInHum = t.big;
    c.dumpinhum = c.rawinhum = h;
    c.WebInHumid = c.Text2[ValueBox::IndoorHum].Text;
    c.loginhum = h;
}

}  // namespace

void Do8FGroup(StationDecoding& p, StationDisplaySink& show)
{
    Routine r(p.policy, QStringLiteral(" encountered in 8F group."));
    r.step([&] { clockTexts(p, show); });
    r.step([&] { dateTest(p); });
}

void Do8FHumidity(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.clock.HaveValidDate || !p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in 8F group."));
    bool showExtremes = false;
    r.step([&] {
        CheckOutHumSensor(p, show);
        const SensorStatus& s = p.sensors;
        if (s.sensorsok && s.peoherr)
            return;  // a first faulty reading held back
        showExtremes = true;
        if (s.sensorsok)
            outdoorHumidity(p, show);
    });
    if (showExtremes)
        r.step([&] { storedHumidityExtremes(p); });
    r.step([&] {
        CheckInHumSensor(p, show);
        if (p.sensors.sensorsok && !p.sensors.peiherr)
            indoorHumidity(p, show);
    });
}
