#include "records/DayFixture.h"

#include "core/NumberText.h"

UnitState unitSet(const QString& wind, const QString& bar, const QString& rain, const QString& temp)
{
    UnitState u;
    u.wunit = wind;
    u.wcorr = wind == QLatin1String("km/h") ? 3.6 : wind == QLatin1String("MPH") ? 2.23693
              : wind == QLatin1String("KT")  ? 1.96936
                                             : 1;
    u.bunit = bar;
    u.bcorr = bar == QLatin1String("In.Hg") ? 0.029528750668088 : 1;
    u.runit = rain;
    u.rcorr = rain == QLatin1String("In.") ? 0.0393700787401575 : 1;
    const bool f = temp == QLatin1String("F");
    u.temp = f ? TempUnit::F : TempUnit::C;
    u.tunit = f ? QStringLiteral(" \u00B0F") : QStringLiteral(" \u00B0C");
    u.tmidnight = QStringLiteral("False");
    u.tnineam = QStringLiteral("True");
    return u;
}

DayState::DayState()
    : ctx{ext, AdditionalTodayBoxes::of(additional), sensors, checks, reading, cc, clock, units}
{
}

void DayState::set(const Reading& r)
{
    clock.logtime = QString::fromLatin1(r.time);
    reading.outdoorC = r.temp;
    reading.outdoorRH = r.hum;
    cc.logoshum = num::dot(r.hum);
    cc.dewnative = r.dew;
    cc.loghind = QString::fromLatin1(r.heatIndex);
    cc.hinative = num::val(cc.loghind);
    cc.chillnative = r.chill;
    reading.gustMS = r.gust;
    cc.exwindir = r.dir;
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
    checks.*check = [this] { sensors.sensorsok = false; };
}
