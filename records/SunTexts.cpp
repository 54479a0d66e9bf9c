#include "records/SunTexts.h"

#include "core/NumberText.h"
#include "platform/DateText.h"
#include "platform/WallClock.h"

#include <QLocale>

#include <optional>
#include <utility>

namespace {

QString hms(const QDateTime& t)
{
    return t.isValid() ? t.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

// The reading lies 61 seconds or more after the event (a wall-clock time),
// in whole seconds as the wall clocks count them: the reading is taken as
// its own date and time show it, whatever zone rules hold between them.
bool isPassed(const QDateTime& reading, const QDateTime& event)
{
    return reading.isValid() && event.isValid() && event.secsTo(platform::wallClock(reading)) >= 61;
}

// Minutes between two times of day from their hours and minutes (seconds
// do not count).
int minutesBetween(const QDateTime& from, const QDateTime& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return to.time().hour() * 60 + to.time().minute() - (from.time().hour() * 60 + from.time().minute());
}

// A location text as a number; "999", or a text that is no number, is no
// location.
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

namespace {

// What the four calculations of a pass give: today's sunrise and sunset,
// today's civil twilight, today again for solar noon and the day length,
// and tomorrow's sunrise and sunset.
struct SunEvents {
    QDateTime rise, set, twilightStart, twilightEnd, noon, rise2, set2, tomorrowRise, tomorrowSet;
    // The day after the computer's, as the calculation took it.
    QDateTime tomorrowAt;
};

// The calculator keeps the inputs of the last one it ran.
SunEvents sunEvents(clsSunrise& SunCalc, const QDateTime& now)
{
    SunEvents r;
    r.tomorrowAt = now.addDays(1);
    SunCalc.DateDay = now;
    SunCalc.twilight = false;
    SunCalc.CalculateSun();
    r.rise = SunCalc.Sunrise();
    r.set = SunCalc.Sunset();
    SunCalc.twilight = true;
    SunCalc.CalculateSun();
    r.twilightStart = SunCalc.Sunrise();
    r.twilightEnd = SunCalc.Sunset();
    SunCalc.twilight = false;
    SunCalc.CalculateSun();
    r.noon = SunCalc.SolarNoon();
    r.rise2 = SunCalc.Sunrise();
    r.set2 = SunCalc.Sunset();
    SunCalc.DateDay = r.tomorrowAt;
    SunCalc.CalculateSun();
    r.tomorrowRise = SunCalc.Sunrise();
    r.tomorrowSet = SunCalc.Sunset();
    return r;
}

// "dd MMMM yyyy" in the user's locale.
QString dayText(const QDateTime& day)
{
    return platform::formatDate(day, QStringLiteral("dd MMMM yyyy"));
}

// Which of today's events the reading lies 61 seconds or more after.
struct Passed {
    bool rise, set, twilightStart, twilightEnd;
};

// The texts of a pass with a location.
struct SunOutputs {
    SunTimes sun;
    SunDisplay d;
};

SunOutputs makeTexts(const SunEvents& ev, const Passed& passed, const QString& today, const QString& tomorrow)
{
    SunOutputs o;
    SunTimes& sun = o.sun;
    SunDisplay& d = o.d;
    d.TxtSunrise.Text = hms(ev.rise);
    d.TxtSunset.Text = hms(ev.set);
    sun.risewasis = passed.rise ? QStringLiteral(" was ") : QStringLiteral(" will be ");
    sun.setwasis = passed.set ? QStringLiteral(" was ") : QStringLiteral(" will be ");
    d.Label22.Caption = QStringLiteral("Sunrise today (") + today + QLatin1Char(')') + sun.risewasis + QStringLiteral("at");
    d.Label24.Caption = QStringLiteral("Sunrise tomorrow (") + tomorrow + QStringLiteral(") will be at");
    d.Label25.Caption = QStringLiteral("and Sunset will be at");
    d.Label23.Caption = QStringLiteral("and Sunset") + sun.setwasis + QStringLiteral("at");
    d.DisSunrise = QStringLiteral("Sunrise today") + sun.risewasis + QStringLiteral("at\r\n") + d.TxtSunrise.Text;
    d.DisSunset = QStringLiteral("Sunset today") + sun.setwasis + QStringLiteral("at\r\n") + d.TxtSunset.Text;

    sun.trisewasis = passed.twilightStart ? QStringLiteral(" started ") : QStringLiteral(" will start ");
    sun.tsetwasis = passed.twilightEnd ? QStringLiteral(" ended ") : QStringLiteral(" will end ");
    d.Label27.Caption = QStringLiteral("Civil twilight today (") + today + QLatin1Char(')') + sun.trisewasis
                        + QStringLiteral("at");
    d.txtTwiStart.Text = hms(ev.twilightStart);
    sun.webtwstart = sun.trisewasis + QStringLiteral("at ") + d.txtTwiStart.Text;
    sun.nwebtwstart = hms(ev.twilightStart);
    d.txtTwiEnd.Text = hms(ev.twilightEnd);
    d.Label28.Caption = QStringLiteral("and") + sun.tsetwasis + QStringLiteral("at");
    sun.webtwend = sun.tsetwasis + QStringLiteral("at ") + d.txtTwiEnd.Text;
    sun.nwebtwend = hms(ev.twilightEnd);
    sun.daythrs = float(minutesBetween(ev.twilightStart, ev.twilightEnd));
    d.Text20.Text = lengthText(int(sun.daythrs));
    sun.webvislight = d.Text20.Text;

    d.Text18.Text = hms(ev.noon);
    sun.dayhrs = minutesBetween(ev.rise2, ev.set2);
    d.Text19.Text = lengthText(sun.dayhrs);
    sun.webdaylength = d.Text19.Text;
    sun.websolarnoon = d.Text18.Text;

    d.TxtSunriseTom.Text = hms(ev.tomorrowRise);
    d.TxtSunsetTom.Text = hms(ev.tomorrowSet);
    sun.websunrise = sun.risewasis + QStringLiteral("at ") + d.TxtSunrise.Text;
    sun.websunset = sun.setwasis + QStringLiteral("at ") + d.TxtSunset.Text;
    sun.twebsunrise = QStringLiteral(" will be at ") + d.TxtSunriseTom.Text;
    sun.twebsunset = QStringLiteral(" will be at ") + d.TxtSunsetTom.Text;
    sun.numwebsunrise = d.TxtSunrise.Text.trimmed();
    sun.numwebsunset = d.TxtSunset.Text.trimmed();
    sun.numtwebsunrise = d.TxtSunriseTom.Text.trimmed();
    sun.numtwebsunset = d.TxtSunsetTom.Text.trimmed();
    return o;
}

// Puts the texts of a pass in place.
void show(const SunOutputs& o, SunTimes& sun, SunDisplay& d)
{
    for (auto [to, from] : {std::pair{&sun.risewasis, &o.sun.risewasis}, {&sun.setwasis, &o.sun.setwasis},
                            {&sun.trisewasis, &o.sun.trisewasis}, {&sun.tsetwasis, &o.sun.tsetwasis},
                            {&sun.websunrise, &o.sun.websunrise}, {&sun.websunset, &o.sun.websunset},
                            {&sun.twebsunrise, &o.sun.twebsunrise}, {&sun.twebsunset, &o.sun.twebsunset},
                            {&sun.webtwstart, &o.sun.webtwstart}, {&sun.webtwend, &o.sun.webtwend},
                            {&sun.nwebtwstart, &o.sun.nwebtwstart}, {&sun.nwebtwend, &o.sun.nwebtwend},
                            {&sun.numwebsunrise, &o.sun.numwebsunrise}, {&sun.numwebsunset, &o.sun.numwebsunset},
                            {&sun.numtwebsunrise, &o.sun.numtwebsunrise},
                            {&sun.numtwebsunset, &o.sun.numtwebsunset}, {&sun.websolarnoon, &o.sun.websolarnoon},
                            {&sun.webdaylength, &o.sun.webdaylength}, {&sun.webvislight, &o.sun.webvislight},
                            {&d.TxtSunrise.Text, &o.d.TxtSunrise.Text}, {&d.TxtSunset.Text, &o.d.TxtSunset.Text},
                            {&d.TxtSunriseTom.Text, &o.d.TxtSunriseTom.Text},
                            {&d.TxtSunsetTom.Text, &o.d.TxtSunsetTom.Text},
                            {&d.txtTwiStart.Text, &o.d.txtTwiStart.Text}, {&d.txtTwiEnd.Text, &o.d.txtTwiEnd.Text},
                            {&d.Text18.Text, &o.d.Text18.Text}, {&d.Text19.Text, &o.d.Text19.Text},
                            {&d.Text20.Text, &o.d.Text20.Text}, {&d.Label22.Caption, &o.d.Label22.Caption},
                            {&d.Label23.Caption, &o.d.Label23.Caption}, {&d.Label24.Caption, &o.d.Label24.Caption},
                            {&d.Label25.Caption, &o.d.Label25.Caption}, {&d.Label27.Caption, &o.d.Label27.Caption},
                            {&d.Label28.Caption, &o.d.Label28.Caption}, {&d.DisSunrise, &o.d.DisSunrise},
                            {&d.DisSunset, &o.d.DisSunset}})
        *to = *from;
    sun.dayhrs = o.sun.dayhrs;
    sun.daythrs = o.sun.daythrs;
}

}  // namespace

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
    const SunEvents ev = sunEvents(SunCalc, in.now);
    const QString today = dayText(in.now);
    const QString tomorrow = dayText(ev.tomorrowAt);
    const Passed passed{isPassed(in.dtvar, ev.rise), isPassed(in.dtvar, ev.set), isPassed(in.dtvar, ev.twilightStart),
                        isPassed(in.dtvar, ev.twilightEnd)};
    show(makeTexts(ev, passed, today, tomorrow), sun, d);
}
