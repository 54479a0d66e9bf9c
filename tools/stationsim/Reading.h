#pragma once
// One reading of the station console: everything a block or a wind record
// carries, in the console's own units (°C, %, hPa, mm, m/s, degrees).
#include <QDateTime>

namespace stationsim {

// A value the console keeps (its stored maximum or minimum) with the station
// time at which it was reached. Only day, month, hours and minutes go on the
// wire; an invalid time is sent as zeros.
struct StoredExtreme {
    double value = 0;
    QDateTime at;
};

struct Reading {
    // The console clock. The console sends no year.
    QDateTime clock;

    int outHumidity = 60;  // %; above 97 the console sends 97 and its full-scale flag
    int inHumidity = 40;   // %
    double outTemp = 12.0; // °C, tenths, -79.9 .. 79.9
    double inTemp = 21.0;  // °C, tenths

    int pressure = 1013;   // sea-level pressure, whole hPa
    int trend = 2;         // 1 rising, 2 steady, 4 falling
    int forecast = 4;      // 1 sunny, 2 cloudy, 4 partly cloudy, 8 rain

    int rainRate = 0;      // mm per hour, 0 .. 999
    int rainTotal = 0;     // the console's rain counter in mm, 0 .. 9999
    QDateTime rainSince;   // when the console started counting

    double gust = 4.2;     // m/s, tenths, 0 .. 99.9
    int gustDir = 270;     // degrees, 0 .. 359
    double avgWind = 3.1;  // m/s, tenths
    int avgDir = 260;      // degrees
    int windChill = 12;    // the console's own wind chill, whole °C

    // What the console has stored since its memory was last cleared.
    StoredExtreme outTempMax, outTempMin;
    StoredExtreme outHumMax, outHumMin;
    StoredExtreme gustMax;
    int gustMaxDir = 0;
    bool gustMaxOverRange = false; // the console flags a highest gust beyond its range

    bool lowBattery = false;
};

// A reading with the values above at the given clock, whose stored extremes
// are the current values at that time and whose rain counter starts then.
Reading readingAt(const QDateTime& clock);

// The console's wind chill for an outdoor temperature and average wind speed,
// in whole °C (never above the temperature).
int consoleWindChill(double outTemp, double avgWindMs);

}  // namespace stationsim
