/*
 * Builds the unit sets and the day-records fixture. DayState hands its own members to one
 * ExtremesContext; set copies a Reading into the station reading, the current-conditions boxes and
 * the station clock, and runSections then calls the six today sections on that context, so set
 * must come first for a pass to see the new reading. failCheck replaces one sensor check with one
 * that clears sensorsok.
 */
#include "records/DayFixture.h"

#include "core/NumberText.h"
#include "support/StationClockAt.h"

UnitState unitSet(const QString& wind, const QString& bar, const QString& rain, const QString& temp)
{
    UnitState u;
    u.wunit = wind;
    // The wind factor multiplies metres per second: 3.6 for km/h, 2.23693 for MPH, 1.96936 for
    // knots; any other text, "m/S" included, keeps 1.
    u.wcorr = wind == QLatin1String("km/h") ? 3.6 : wind == QLatin1String("MPH") ? 2.23693
              : wind == QLatin1String("KT")  ? 1.96936
                                             : 1;
    u.bunit = bar;
    u.bcorr = bar == QLatin1String("In.Hg") ? 0.029528750668088 : 1;
    u.runit = rain;
    u.rcorr = rain == QLatin1String("In.") ? 0.0393700787401575 : 1;
    // Only "F" selects Fahrenheit; any other text gives Celsius.
    const bool f = temp == QLatin1String("F");
    u.temp = f ? TempUnit::F : TempUnit::C;
    u.tunit = f ? QStringLiteral(" \u00B0F") : QStringLiteral(" \u00B0C");
    u.tmidnight = QStringLiteral("False");
    u.tnineam = QStringLiteral("True");
    return u;
}

// ctx is declared after all seven members it is built from, so they already exist when its
// initialiser runs.
DayState::DayState()
    : ctx{ext, sensors, checks, reading, cc, clock, units}
{
}

void DayState::set(const Reading& r)
{
    testclock::sent(clock, QString::fromLatin1(r.time));
    reading.outdoorC = r.temp;
    reading.outdoorRH = r.hum;
    cc.dewPoint.set(r.dew, units);
    // "n.a." marks the heat index box as not available instead of setting a number; any other text
    // is parsed as the value.
    if (QLatin1String(r.heatIndex) == QLatin1String("n.a."))
        cc.heatIndex.show(qty::State::NotAvailable);
    else
        cc.heatIndex.set(num::val(QString::fromLatin1(r.heatIndex)), units);
    cc.chill.set(r.chill, units);
    reading.gustMS = r.gust;
    cc.gustDirection.set(r.dir, units);
    reading.rainRateMMh = r.rate;
    reading.pressureHPa = r.bar;
    reading.indoorC = r.inTemp;
}

void DayState::runSections()
{
    today::outdoorTemperature(ctx);
    today::outdoorHumidity(ctx);
    today::gust(ctx);
    today::rainRate(ctx);
    today::barometer(ctx);
    today::indoorTemperature(ctx);
}

void DayState::failCheck(std::function<void()> SensorChecks::*check)
{
    // The lambda captures this, so the DayState must outlive every call of the replaced check.
    checks.*check = [this] { sensors.sensorsok = false; };
}
