#pragma once
// ostrelUI.txt (a two-line weather summary in the compact APRS notation) and
// APRS.txt (the complete APRS weather packet the APRS-IS session sends).
#include "core/ErrorPolicy.h"
#include "core/Settings.h"
#include "station/StationReading.h"
#include "station/StationState.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace publish {

struct UiWeatherState {
    QString uiwinddir, uiwindspeed, uigwindspeed;  // 3 characters each, "..." on a wind error
    QString uiOSTemp;   // "t" and 3 characters, or "" on a sensor error
    QString uirainstr;  // "P" and 3 digits
    QString uibaro;     // "b" and 5 digits, or ""
    QString uiOSHumid;  // "h" and 2 digits, or ""
    QString uiwxdata;   // the weather data string
    QString uiwxhdr;    // "Dec 13 2026 18:05"
    QString uiLatitude, uiLongitude;  // "5130.50N", "00007.65W"; empty until a location is set
    QString APRSident;
    QString APRSbcn;    // the packet; empty while there is no location
    bool noLocationLogged = false;  // the missing location has been logged
};

// The sensor checks run on the latest reading before its fields are taken;
// each updates the SensorStatus that genuiview reads.
struct SensorCheckCalls {
    std::function<void()> CheckWindSensor, CheckWindSensor2, CheckOutTempSensor, CheckOutHumSensor,
        CheckBaroSensor;
};

struct UiWeatherRun {
    QString folder;
    bool fullystarted = false;
    const StationReading& decoded;  // the numbers of the fields
    const StationClock& clock;
    const SensorStatus& sensors;
    const SensorCheckCalls& checks;
    double rainslm = 0;       // rain since midnight, mm
    const qty::RainLastHour& rainLastHour;  // the rain ring's
    const LocationSettings& location;
    QString callSign;         // the APRS station ID, as set
    QDateTime computerNow;    // the computer's local time: the header's year and the packet's stamp
    UiWeatherState& ui;
    ErrorPolicyHost& policy;  // told when the run completes
    std::function<void(const QString&)> log;  // one program-log line
    bool aprsOn = false;  // APRS uploads are on: a missing location is logged
};

enum class UiWeatherResult {
    NotStarted,  // start-up is not complete: nothing done
    InUse,       // ostrelUI.txt is held by another program: neither file written
    Written,     // both files written
    NoLocation,  // ostrelUI.txt written; APRS.txt emptied, as there is no position to send
    WriteFailed, // a file could not be written
};

// One pass: the fields, then ostrelUI.txt and APRS.txt.
UiWeatherResult genuiview(const UiWeatherRun& run);

// The position texts of a stored location; false (texts untouched) when no
// location is set ("999") or it lies outside the globe.
bool MakeAPRSPosition(const LocationSettings& location, QString& latitude, QString& longitude);

// The packet's time stamp: day, hours and minutes of the UTC time and "z".
QString aprsTimeStamp(const QDateTime& when);

}  // namespace publish
