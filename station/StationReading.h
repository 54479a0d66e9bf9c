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
#include <QtGlobal>

#include <initializer_list>
#include <optional>

struct GroupDigits;

// Digits of a record as the console sent them (upper-case hexadecimal
// characters, at most eight), for the texts that show them as they came:
// "07", "045", a corrupt digit too ("1A").
struct ConsoleDigits {
    quint32 nibbles = 0;  // the first digit in the highest place
    quint8 count = 0;
    bool operator==(const ConsoleDigits&) const = default;
};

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
    // The barometer's trend digit (1 rising, 2 steady, 4 falling; a digit
    // above 9 reads 0) and the forecast code (1 sunny, 2 cloudy, 4 partly
    // cloudy, 8 rain; 0 when its digit is above 9).
    int pressureTrend = 0;
    int outlook = 0;
    // The digits behind some numbers, as they came: the humidities, the
    // directions and the rain counter.
    ConsoleDigits outdoorRHDigits, indoorRHDigits, gustDegDigits, avgDegDigits, rainTotalDigits;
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
// Characters of a digit array in the order given: consoleDigits(d, {43, 44}).
ConsoleDigits consoleDigits(const char* d, std::initializer_list<int> which);

}  // namespace wire
