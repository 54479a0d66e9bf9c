#pragma once
// What the main window's value boxes show of the current conditions: the
// texts the window makes of them with the formatting module, for tests that
// pin what the user sees.
#include "formatting/ReadingFormat.h"
#include "station/StationOwner.h"

inline QString valueBoxText(const StationOwner& s, int box)
{
    using fmt::Purpose;
    const CurrentConditions& c = s.cc;
    switch (box) {
    case ValueBox::OutdoorTemp: return fmt::outdoorTemperature(c.outdoorTemp, Purpose::Box);
    case ValueBox::OutdoorHum: return fmt::outdoorHumidity(c.outdoorHum, Purpose::Box);
    case ValueBox::AverageWind: return fmt::average(c.averageWind, Purpose::Box);
    case ValueBox::Barometer: return fmt::pressure(c.pressure, Purpose::Box);
    case ValueBox::RainLastHour: return fmt::rainLastHour(s.rainRing.hour, Purpose::Box);
    case ValueBox::DewPoint: return fmt::dewPoint(c.dewPoint, Purpose::Box);
    case ValueBox::Gust: return fmt::gust(c.gust, Purpose::Box);
    case ValueBox::WindDirection: return fmt::averageDirection(c.averageDirection, Purpose::Box);
    case ValueBox::IndoorTemp: return fmt::indoorTemperature(c.indoorTemp, Purpose::Box);
    case ValueBox::IndoorHum: return fmt::indoorHumidity(c.indoorHum, Purpose::Box);
    }
    return {};
}

// The time box: the station's time as it sent it.
inline QString timeBoxText(const StationOwner& s)
{
    return fmt::clockTime(s.clock);
}
