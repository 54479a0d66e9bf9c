#pragma once
// What the station link knows of the latest reading.
#include "station/Conditions.h"
#include "station/RecordFramer.h"
#include "station/StationClock.h"

#include <QByteArray>
#include <QString>

// The six digit arrays of the last good records: one upper-case hexadecimal
// character per nibble, indexed from 1 (byte k gives elements 2k+1 and 2k+2).
struct GroupDigits {
    char g8F[71] = {};
    char g9F[69] = {};
    char gAF[63] = {};
    char gBF[29] = {};
    char gCF[55] = {};  // the block's wind group
    char gWR[55] = {};  // the separate wind record
    bool blockFilled = false;       // a good block has filled the five block arrays
    bool windRecordFilled = false;  // a good wind record has filled gWR
};

// The serial read in progress.
struct StationLinkState {
    RecordFramer framer;   // the bytes the port delivered, cut into reads
    bool framing = false;  // reads are being handed on (bytes that come meanwhile wait their turn)
    QByteArray RawBlock;
    QString startchars;
    int buffcounti = 0;
    QString LocalIP;
    bool goodatab = false;  // the last record passed its length and checksum tests
    bool fullstartup = false;        // the per-block processing has run: CF records are decoded
    bool fullystarted = false;       // the first good block has completed start-up (others read RunState)
    bool fulldataprocessed = false;  // a block has been decoded fully: lone wind records count
    bool SerComReady = false;        // the serial port has been opened
    bool Rflagb = false;             // a complete block has been processed since the port opened
    bool ccheckflagb = false;        // the watchdog's no-data mark
    bool gotcomms = false;           // a block has reached the block decoder
    bool dworkingb = false;          // a record is being processed
    GroupDigits digits;
};

// The main window's value boxes (Form1.Text2) by what each shows. The
// graphs read their series from the box of the same number.
namespace ValueBox {
enum Index : int {
    OutdoorTemp = 0,
    OutdoorHum = 1,
    AverageWind = 2,
    Barometer = 3,
    RainLastHour = 4,
    DewPoint = 5,
    Gust = 6,
    WindDirection = 7,
    IndoorTemp = 8,
    IndoorHum = 9,
};
constexpr int Count = 10;
// The boxes a sensor check paints red, in the order the next block's reset
// puts them back to black.
inline constexpr Index SensorErrorBoxes[] = {OutdoorHum, IndoorHum, Gust, OutdoorTemp, IndoorTemp, Barometer, DewPoint};
}  // namespace ValueBox

// A value box's highlighting as the alarms and the sensor checks leave it:
// an alarm raised (or the temperature at the dew point) until the alarm
// display ends, then ended until a click takes it back; a sensor error's
// mark until the next block. The windows give these their colours.
enum class AlarmMark : quint8 { None, Raised, Ended, DewRaised, DewEnded };
struct BoxMarks {
    AlarmMark alarm = AlarmMark::None;
    bool sensorError = false;
    bool operator==(const BoxMarks&) const = default;
};

// The current conditions: every reading as a number with its state
// (station/Conditions.h), the highlighting of the value boxes, and the gust
// peaks kept until their readers take them.
struct CurrentConditions {
    BoxMarks marks[ValueBox::Count];  // indexed by ValueBox
    BoxMarks peakRainMarks;           // the rain rate's box

    qty::Temperature outdoorTemp, indoorTemp;
    qty::Humidity outdoorHum, indoorHum;
    qty::HeatIndex heatIndex;
    qty::Temperature dewPoint;
    qty::WetBulb wetBulb;
    qty::Quantity pressure;
    qty::Trend pressureTrend;
    qty::Forecast forecast;
    qty::RainRate rainRate;
    qty::RainCounter rainCounter;
    qty::Gust gust;
    qty::Speed averageWind;
    qty::Direction averageDirection;
    qty::GustDirection gustDirection;
    qty::Chill chill;
    qty::StationTemperatureRecord stationHigh, stationLow;
    qty::StationHumidityRecords stationHumidity;
    qty::StationGustRecord stationGust;
    bool lowBattery = false;  // the console's low-battery flag

    // The highest gust since the last graph point (in the unit shown, and
    // peakgustms its twin in m/s, so that the point and the gust of the last
    // hour follow a change of units), since the last page (in the unit
    // shown, and rawpeakgust in m/s) and since the last weather-network
    // upload (mph). Their readers reset them.
    double peakgust = 0, peakgustms = 0, webpeakgust = 0, rawpeakgust = 0, wupeakgust = 0;
};

// The rain of the last hour: a ring of per-minute increments of the station's
// rain counter (the slot position lives in RainAccounting).
struct RainLastHourRing {
    qint16 RainLHRing[62] = {};  // slots 1..60 are written in turn
    double rgrainstart = 0;      // the counter at the previous run
    double rgHourRain = 0;       // the latest increment, mm
    float rgTotalRain = 0;       // the sum of the ring, mm
    qty::RainLastHour hour;      // what the ring shows
};

struct SensorStatus {
    bool sensorsok = true;
    // A first faulty reading is held back once.
    bool pewgerr = false, pecfgerr = false, peoterr = false, peoherr = false, peiherr = false,
         peiterr = false, pebarerr = false, pernerr = false;
    // Each sensor's error is logged once.
    bool werrorlog = false, oterrorlog = false, oherrorlog = false, iherrorlog = false,
         iterrorlog = false, berrorlog = false, rerrorlog = false;
};

struct AlarmState {
    bool AlarmCondition = false;
    QString AlarmReason;
    bool AlarmMailSent = false;
    bool IsAlarmMail = false;
    bool alrmmail = false;
    bool windalarm = false;
    qty::Speed alarmGust;  // the gust while a wind alarm stands
};
