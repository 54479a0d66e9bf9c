#include "records/SunTexts.h"

#include "core/NumberText.h"
#include "platform/DateText.h"

#include <optional>

namespace {

QString hms(const QDateTime& t)
{
    return t.isValid() ? t.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

// Wall-clock seconds from a to b, whatever zone rules hold between them.
qint64 wallSeconds(const QDateTime& a, const QDateTime& b)
{
    const QDateTime pa(a.date(), a.time(), Qt::UTC);
    const QDateTime pb(b.date(), b.time(), Qt::UTC);
    return pa.secsTo(pb);
}

// The reading lies 61 seconds or more after the event.
bool passed(const QDateTime& dtvar, const QDateTime& event)
{
    return dtvar.isValid() && event.isValid() && wallSeconds(event, dtvar) >= 61;
}

// Minutes between two times of day from their hours and minutes (seconds
// do not count).
int minutesBetween(const QDateTime& from, const QDateTime& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return to.time().hour() * 60 + to.time().minute() - (from.time().hour() * 60 + from.time().minute());
}

// A location text as a number; "999", or a text that is no number, is no location.
std::optional<double> coordinate(const QString& text)
{
    if (text == QLatin1String("999"))
        return std::nullopt;
    return num::parse(text);
}

void showRows(SunDisplay& d, bool shown)
{
    for (TextBox* b : {&d.TxtSunrise, &d.TxtSunset, &d.TxtSunriseTom, &d.TxtSunsetTom, &d.txtTwiStart,
                       &d.txtTwiEnd, &d.Text18, &d.Text19, &d.Text20})
        b->Visible = shown;
    for (Label* l : {&d.Label22, &d.Label23, &d.Label24, &d.Label25, &d.Label27, &d.Label28, &d.Label29,
                     &d.Label30, &d.Label31})
        l->Visible = shown;
    d.Label26.Visible = !shown;
}

}  // namespace

QString lengthText(int minutes)
{
    return QString::number(minutes / 60) + QStringLiteral(" h ") + QString::number(minutes % 60)
           + QStringLiteral(" m");
}

void UpdateSunTimes(const SunInputs& in, clsSunrise& SunCalc, SunTimes& sun, SunDisplay& d)
{
    const std::optional<double> latitude = coordinate(in.location.Latitude);
    const std::optional<double> longitude = coordinate(in.location.Longitude);
    if (!latitude || !longitude) {
        for (TextBox* b : {&d.TxtSunrise, &d.TxtSunset, &d.TxtSunriseTom, &d.TxtSunsetTom})
            b->Text.clear();
        showRows(d, false);
        d.DisSunrise = QStringLiteral("Can't calculate Sunrise as no location entered");
        d.DisSunset = QStringLiteral("Can't calculate Sunset as no location entered");
        return;
    }
    showRows(d, true);

    SunCalc.DaySavings = in.zone.DaylightInForce;
    // The standard offset as a number: a half-hour zone keeps its half hour
    // whatever decimal separator the locale writes.
    SunCalc.TimeZone = (in.zone.Bias + in.zone.StandardBias) / 60.0;
    SunCalc.Latitude = *latitude;
    SunCalc.Longitude = -*longitude;  // the calculator counts west positive
    const QString today = platform::formatDate(in.now, QStringLiteral("dd MMMM yyyy"));
    const QDateTime tomorrowAt = in.now.addDays(1);
    const QString tomorrow = platform::formatDate(tomorrowAt, QStringLiteral("dd MMMM yyyy"));

    // Today's sunrise and sunset.
    SunCalc.DateDay = in.now;
    SunCalc.twilight = false;
    SunCalc.CalculateSun();
    d.TxtSunrise.Text = hms(SunCalc.Sunrise());
    d.TxtSunset.Text = hms(SunCalc.Sunset());
    sun.risewasis = passed(in.dtvar, SunCalc.Sunrise()) ? QStringLiteral(" was ") : QStringLiteral(" will be ");
    sun.setwasis = passed(in.dtvar, SunCalc.Sunset()) ? QStringLiteral(" was ") : QStringLiteral(" will be ");
    d.Label22.Caption = QStringLiteral("Sunrise today (") + today + QLatin1Char(')') + sun.risewasis + QStringLiteral("at");
    d.Label24.Caption = QStringLiteral("Sunrise tomorrow (") + tomorrow + QStringLiteral(") will be at");
    d.Label25.Caption = QStringLiteral("and Sunset will be at");
    d.Label23.Caption = QStringLiteral("and Sunset") + sun.setwasis + QStringLiteral("at");
    d.DisSunrise = QStringLiteral("Sunrise today") + sun.risewasis + QStringLiteral("at\r\n") + d.TxtSunrise.Text;
    d.DisSunset = QStringLiteral("Sunset today") + sun.setwasis + QStringLiteral("at\r\n") + d.TxtSunset.Text;

    // Civil twilight today.
    SunCalc.twilight = true;
    SunCalc.CalculateSun();
    const QDateTime start = SunCalc.Sunrise(), end = SunCalc.Sunset();
    sun.trisewasis = passed(in.dtvar, start) ? QStringLiteral(" started ") : QStringLiteral(" will start ");
    sun.tsetwasis = passed(in.dtvar, end) ? QStringLiteral(" ended ") : QStringLiteral(" will end ");
    d.Label27.Caption = QStringLiteral("Civil twilight today (") + today + QLatin1Char(')') + sun.trisewasis
                        + QStringLiteral("at");
    d.txtTwiStart.Text = hms(start);
    sun.webtwstart = sun.trisewasis + QStringLiteral("at ") + d.txtTwiStart.Text;
    sun.nwebtwstart = hms(start);
    d.txtTwiEnd.Text = hms(end);
    d.Label28.Caption = QStringLiteral("and") + sun.tsetwasis + QStringLiteral("at");
    sun.webtwend = sun.tsetwasis + QStringLiteral("at ") + d.txtTwiEnd.Text;
    sun.nwebtwend = hms(end);
    sun.daythrs = float(minutesBetween(start, end));
    d.Text20.Text = lengthText(int(sun.daythrs));
    sun.webvislight = d.Text20.Text;

    // Today again for solar noon and the length of the day.
    SunCalc.twilight = false;
    SunCalc.CalculateSun();
    d.Text18.Text = hms(SunCalc.SolarNoon());
    sun.dayhrs = minutesBetween(SunCalc.Sunrise(), SunCalc.Sunset());
    d.Text19.Text = lengthText(sun.dayhrs);
    sun.webdaylength = d.Text19.Text;
    sun.websolarnoon = d.Text18.Text;

    // Tomorrow.
    SunCalc.DateDay = tomorrowAt;
    SunCalc.CalculateSun();
    d.TxtSunriseTom.Text = hms(SunCalc.Sunrise());
    d.TxtSunsetTom.Text = hms(SunCalc.Sunset());
    sun.websunrise = sun.risewasis + QStringLiteral("at ") + d.TxtSunrise.Text;
    sun.websunset = sun.setwasis + QStringLiteral("at ") + d.TxtSunset.Text;
    sun.twebsunrise = QStringLiteral(" will be at ") + d.TxtSunriseTom.Text;
    sun.twebsunset = QStringLiteral(" will be at ") + d.TxtSunsetTom.Text;
    sun.numwebsunrise = d.TxtSunrise.Text.trimmed();
    sun.numwebsunset = d.TxtSunset.Text.trimmed();
    sun.numtwebsunrise = d.TxtSunriseTom.Text.trimmed();
    sun.numtwebsunset = d.TxtSunsetTom.Text.trimmed();
}
