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

    bool fahrenheit() const { return fTempF == QLatin1String("True") && fTempC != QLatin1String("True"); }
};
