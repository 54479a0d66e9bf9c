#pragma once
// Values the tags and the generated files read whose owners do not keep them
// yet: the graph update (gust of the last hour, rain since midnight) and the
// day processing (rain today, indoor, dew-point, chill and heat-index
// extremes, the sun phrases). Each is named as its owner will name it; once
// the owner keeps the field, its readers in publish/ take it from there and
// the field leaves this struct.
#include <QString>

namespace publish {

struct PendingTagFields {
    // CurrentConditions, kept by the graph update.
    QString WindGustLH;     // highest gust in the last hour, display text
    QString numWindGustLH;  // the same, number only
    // RainAccounting, kept by the graph update: rain since midnight, mm.
    double rainslm = 0;
    // DayExtremes, kept by the day processing.
    QString WebRainToday;   // rain since the changeover, display text
    QString dumpraintoday;  // the same, display units with "."
    QString rawdinhitemp, rawdinlotemp;  // indoor extremes, °C
    QString rawdewmax, rawdewmin;        // dew-point extremes, °C
    QString rawchillmin;                 // lowest wind chill, °C
    QString rawhimax;                    // highest heat index, °C; empty while none was reached
    // SunTimes, kept by the day processing.
    QString websunrise, websunset;            // " was at 06:12" / " will be at 06:12"
    QString twebsunrise, twebsunset;          // " will be at " and tomorrow's time
    QString numwebsunrise, numwebsunset;      // today's times only
    QString numtwebsunrise, numtwebsunset;    // tomorrow's times only
    QString webtwstart, webtwend;             // civil twilight, phrases
    QString nwebtwstart, nwebtwend;           // civil twilight, "hh:mm:ss"
    QString websolarnoon, webvislight, webdaylength;
};

}  // namespace publish
