#pragma once
// Sunrise, sunset and solar noon of one day at one place: Spencer's
// fractional-year series for the equation of time and the declination, the
// sunrise hour angle for a zenith of 90.833° (96° for civil twilight),
// refined once with the whole hour of the first estimate.
#include <QDateTime>

class clsSunrise {
public:
    clsSunrise();

    // Inputs; set all six, then CalculateSun.
    double TimeZone = 0;    // standard offset in hours, positive WEST of UTC (UTC+1 is -1)
    bool DaySavings = false;  // daylight saving in force: every result 60 minutes later
    bool twilight = false;    // civil twilight start and end instead of sunrise and sunset
    double Longitude = 0;   // degrees, positive WEST of Greenwich
    double Latitude = 0;    // degrees, positive north
    QDateTime DateDay;      // the day; only its date counts

    void CalculateSun();

    // Results: local wall-clock date-times, kept as Qt::UTC values so that no
    // zone rule moves them; a result may fall on the day before or after
    // DateDay. Invalid until the first calculation.
    const QDateTime& Sunrise() const { return sunrise_; }
    const QDateTime& Sunset() const { return sunset_; }
    const QDateTime& SolarNoon() const { return solarNoon_; }

private:
    QDateTime sunrise_, sunset_, solarNoon_;
};
