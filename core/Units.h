#pragma once
// The units, and the main window's unit fields: the units of the last
// configuration load and the unit texts and factors derived from them.
// Readings are kept in station units (m/s, hPa, mm, °C); a display value is
// the station value times the factor (temperatures go through ctof).
//
// The settings file stores each unit as a "True"/"False" key; only the
// configuration load, the LAN client's configuration and the writer know
// those keys (core/ConfigLoad.h, core/ConfigWriter.h).
#include <QString>

// None: no unit of the group chosen (a hand-edited file with every key of
// the group off). The Units dialog always holds a unit.
enum class TempUnit { None, C, F };
enum class WindUnit { None, ms, kph, mph, knots };
enum class PressureUnit { None, mb, hpa, inhg };
enum class RainUnit { None, mm, in };

struct UnitState {
    // The units of the last load: with two keys of a group on, the later one
    // in the order the texts are derived (m/s, km/h, MPH, knots; mB, hPa,
    // In.Hg; mm, in.; °C, °F). With none, the texts below stay as they were.
    TempUnit temp = TempUnit::None;
    WindUnit wind = WindUnit::None;
    PressureUnit pressure = PressureUnit::None;
    RainUnit rain = RainUnit::None;
    // A hand-edited file may turn on both keys of a group. Where a rule
    // tests the earlier key by itself, what it sees is kept here: the °C key
    // on beside the °F key, the mm key on beside the inches key.
    bool celsiusKeyToo = false;
    bool mmKeyToo = false;

    // The changeover keys' stored texts, tested for exactly "True" (the
    // almanac archive rule for exactly "False") by their readers.
    QString tmidnight, tnineam;

    QString wunit;  // "m/S" | "km/h" | "MPH" | "KT"
    double wcorr = 0;
    QString bunit;  // "mB" | "hPa" | "In.Hg"
    double bcorr = 0;
    QString runit;  // "mm" | "In."
    double rcorr = 0;
    QString tunit;  // " °C" | " °F"

    // Temperatures are shown in °F (with the °C key on too, the unit text is
    // " °F" as well).
    bool fahrenheit() const { return temp == TempUnit::F; }
    // °F without the °C key: the almanac's rule, which writes °C when a
    // hand-edited file turns both on.
    bool fahrenheitAlone() const { return fahrenheit() && !celsiusKeyToo; }
    // The mm key is on, with or without the inches key: the rule of the page's
    // rain since midnight, which then shows the millimetres.
    bool mmKeyOn() const { return rain == RainUnit::mm || mmKeyToo; }

    bool operator==(const UnitState&) const = default;
};
