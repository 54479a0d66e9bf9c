#pragma once
// What the group decoders and sensor checks work on: the record's numbers,
// the digits of the last good records, the station's clock, the current
// conditions, sensor and alarm state, the rain ring and the uptime, with the
// settings and unit factors they read. No window, port or timer: a decoder
// runs on this and the display sink alone.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "station/AlarmSettings.h"
#include "station/RainLastHour.h"
#include "station/StationReading.h"
#include "station/StationState.h"
#include "station/Uptime.h"

struct StationDecoding {
    const ProgramSettings& settings;
    const AlarmSettings& alarms;
    const UnitState& units;
    const MainFields& fields;   // the month names
    const clsIniFile& IniFile;  // the uptime reads [Main] UpTime
    Uptime& uptime;             // ... and keeps it between blocks
    const RunState& run;
    ErrorPolicyHost& policy;  // a failing decoder step is reported through it

    StationReading& decoded;     // the record's numbers
    const GroupDigits& digits;   // filled by the dispatcher from each good record
    StationClock& clock;
    CurrentConditions& cc;
    SensorStatus& sensors;
    AlarmState& alarm;
    RainLastHourRing& rainRing;
    RainRingPosition rain;  // the ring's place in the rain accounting
};
