#pragma once
// Plain state for the day-records tests: the unit sets, today's extremes
// with their boxes, the latest reading and sensor checks that a
// test can make fail.
#include "records/TodayExtremes.h"
#include "support/LocaleScope.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Units by their texts: wind "m/S" | "km/h" | "MPH" | "KT", pressure
// "mB" | "hPa" | "In.Hg", rain "mm" | "In.", temperature "C" | "F".
UnitState unitSet(const QString& wind = QStringLiteral("m/S"), const QString& bar = QStringLiteral("hPa"),
                  const QString& rain = QStringLiteral("mm"), const QString& temp = QStringLiteral("C"));

// One block's reading as the decoders leave it.
struct Reading {
    const char* time = "12:00:00";
    double temp = 21.5;
    double hum = 45;
    double dew = 9.3;
    const char* heatIndex = "n.a.";  // below its threshold, or its number
    double chill = 21.5;
    double gust = 5.2;
    double dir = 270;
    double rate = 0;
    double bar = 1013;
    double inTemp = 20.3;
};

// Today's extremes and what one pass reads.
class DayState {
public:
    DayState();

    // Puts the reading into the station's numbers.
    void set(const Reading& r);
    // The six sections in the day processing's order.
    void runSections();
    void feed(const Reading& r)
    {
        set(r);
        runSections();
    }
    // A check that fails: its sensor's reading is not used this block.
    void failCheck(std::function<void()> SensorChecks::*check);

    DayExtremes ext;
    SensorStatus sensors;
    SensorChecks checks;
    StationReading reading;
    CurrentConditions cc;
    StationClock clock;
    UnitState units = unitSet();
    ExtremesContext ctx;
};
