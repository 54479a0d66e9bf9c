#pragma once
// The latest reading as numbers in station units (°C, %, hPa, m/s, degrees,
// mm, mm/hour), decoded once from the record's digits by the dispatcher.
// Records, graphs, publish and the LAN read their numbers from here; the
// texts users see are made from these numbers by each quantity's formatter.
//
// A value is empty where the console marks its sensor in error (an 'E'
// digit, the rain or wind error flags); the sensor checks decide what is
// shown then. Otherwise it is the number the reading's digits give read as a
// decimal from the left: a digit above 9 ends it, as in a reading of
// "1A.5" (1).
#include <optional>

struct GroupDigits;

struct StationReading {
    std::optional<double> outdoorC, indoorC;
    std::optional<double> outdoorRH, indoorRH;
    // The outdoor sensor reads full scale (97 % with the flag): 100 % is shown.
    bool outdoorRHFullScale = false;
    double pressureHPa = 0;  // whole hPa; the range check judges it
    std::optional<double> gustMS, gustDeg, avgMS, avgDeg;
    double gustDegRead = 0;  // the gust direction whatever the wind flags say; the wind checks judge it
    double rainTotalMM = 0;  // the counter, read whatever its sensor says
    std::optional<double> rainRateMMh;
    // Sensor flags as the console sends them.
    bool outdoorTempError = false, indoorTempError = false;
    bool outdoorHumError = false, indoorHumError = false;
    bool rainError = false, windError = false;

    // The outdoor humidity as the display and the day records take it.
    std::optional<double> outdoorRHShown() const { return outdoorRHFullScale ? std::optional<double>(100) : outdoorRH; }
};

namespace wire {

// The block's values (all five groups); its wind values from the block's
// wind group.
StationReading decodeBlock(const GroupDigits& d);
// A separate wind record's values over the block's others.
void decodeWindRecord(StationReading& r, const GroupDigits& d);

}  // namespace wire
