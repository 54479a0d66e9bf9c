#pragma once
// The main window's unit fields: the stored texts of the unit and changeover
// keys, and the unit texts and factors every configuration load derives from
// them. Readings are kept in station units (m/s, hPa, mm, °C); a display value
// is the station value times the factor (temperatures go through ctof).
#include <QString>

struct UnitState {
    // Stored texts of the keys, tested for exactly "True" by their readers.
    QString fBarhpa, fBarinhg, fBarmb, fRainin, fRainmm, fTempC, fTempF;
    QString fWindknots, fWindkph, fWindmph, fWindms, tmidnight, tnineam;

    QString wunit;  // "m/S" | "km/h" | "MPH" | "KT"
    double wcorr = 0;
    QString bunit;  // "mB" | "hPa" | "In.Hg"
    double bcorr = 0;
    QString runit;  // "mm" | "In."
    double rcorr = 0;
    QString tunit;  // " °C" | " °F"

    // Temperatures are shown in °F: the °F key is on (with the °C key on too,
    // the unit text is " °F" as well).
    bool fahrenheit() const { return fTempF == QLatin1String("True"); }
    // The °F key is on and the °C key is not: the almanac's rule, which
    // writes °C when a hand-edited file turns both on.
    bool fahrenheitAlone() const { return fahrenheit() && fTempC != QLatin1String("True"); }
};
