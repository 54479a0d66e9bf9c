#pragma once
// What the station link knows of the latest reading.
#include "core/Controls.h"
#include "core/NumberText.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The latest reading's texts as the console sent them, in station units (the
// numbers are in StationReading).
struct ReadingTexts {
    QString rdattime, rdatday, rdatmonth;
    QString rdathumidity, rdatinhumidity;
    QString rdatotempsign, rdatotemp, rdatitempsign, rdatitemp;
    QString rdatbarometer, rdatoutlook, rdatbarotrend;
    QString rdattotrain, rdatpeakrain;
    QString rdatwindgd, rdatwindad, rdatwindas, rdatwindgs;
};

// The station's clock: dtvar is the program's "now" for the day logic, log
// stamps and uploads; it is invalid (empty) until the first reading.
struct StationClock {
    QDateTime dtvar;
    bool HaveValidDate = false;
    QString logtime;   // "HH:MM:SS"
    QString logdate, logmonth;
    QString WebTime, WebDate, WebMonth;
    QDateTime TChange;  // today's changeover instant
    QString dtstring;   // "13 December 18:07:00", as the station sent it
    QString almdate;    // the day of the month one minute before dtvar
};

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

// The current readings in the forms their readers use, and the main window's
// value boxes.
struct CurrentConditions {
    TextBox Text2[ValueBox::Count];  // indexed by ValueBox
    // The number each value box shows, kept with its text by every writer of
    // the box (0 while it shows none: "Error", "Calm", "n.a.", nothing): the
    // graphs take their points from these.
    num::Shown Text2Number[ValueBox::Count];
    TextBox TxtTime, TxtDate, TxtBarTrend, TxtPeakRain, TxtRainTot, TxtWindChill, TxtHeatInd;
    TextBox TxtRainLH, TxtWindHiG, TxtWinDir;
    TextBox TxtOsHumHi, TxtOsHumLo, TxtOShi, TxtOSLo;  // the station's own extremes

    double peakgust = 0, webpeakgust = 0, wupeakgust = 0, rawpeakgust = 0;
    // peakgust in station units (m/s): the gust the next graph point takes,
    // kept so that the point and the gust of the last hour follow a change
    // of units.
    double peakgustms = 0;
    double hinative = 0, dewnative = 0, chillnative = 0;

    // Humidity (Web: page texts, log: data log, dump: export files, raw: station units).
    QString WebOSHumid, logoshum, dumposhum, rawoshum;
    QString WebInHumid, loginhum, dumpinhum, rawinhum;
    // Temperatures and heat index.
    QString rawostemp, WebOSTemp, logostemp, dumpostemp;
    QString rawhind, WebHeatInd, loghind, dumphind;
    QString rawintemp, WebInTemp, logintemp, dumpintemp;
    // Barometer, trend, dew point, wet bulb and forecast.
    QString btrends, dumptrend, WebBarTrend, logbtrend;
    QString rawbaro, WebBaro, logbaro, dumpbaro;
    QString rawdew, WebDewPoint, logdew, dumpdew;
    QString rawwetbulb;
    num::Shown wetbulbBoxNumber;  // the number the additional window's wet-bulb box (Text13) shows
    QString dumpoutlook, WebForecast;
    double Evap = 0;  // vapour pressure (hPa) of the last dew point
    // Wind.
    QString rawwindgs, mswindgs;
    double wplotval = 0;
    QString WebWindG, numWebWindG, logwindgs, dumpwindgs;
    QString rawwindas, WebWindAv, numWebWindAv, logwindas, dumpwindas;
    QString WebWinDir, numWebWinDir, WindGsOrd, WindGsOrf, logwindgdr, dumpwindgdr;
    double exwindir = 0, WindGValue = 0;
    QString WebWindAvD, numWebWindAvD, WindAvOrd, WindAvOrf, logwindad, dumpwindad;
    double WindAValue = 0;
    QString WindHiDir;
    QString rawchill, WebWindChill, numWebWindChill, logchill, dumpchill;
    // Rain rate and the station's rain counter.
    double rawrainr = 0;
    QString WebRainRate, lograinr, dumprainr;
    QString rawtotr, lograintot, Rmonths, WebTotRain, dumptotr;

    // The numbers the station-unit texts raw* above stand for, as a reader of
    // each text gets it, kept by the texts' writers: the pages' Fahrenheit
    // and converted tags start from these, the unit pop-ups read them. Each
    // is none while its text is empty (the rain counter's is 0 then).
    struct RawNumbers {
        std::optional<double> ostemp, intemp, hind, dew, wetbulb, chill, baro, windas;
        double totr = 0;
        // The number mswindgs (the gust in m/s, the locale's decimal
        // separator) stands for, read with a "," as the point.
        std::optional<double> mswindgs;
    } rawNumber;
};

// The rain of the last hour: a ring of per-minute increments of the station's
// rain counter (the slot position and the APRS field live in RainAccounting).
struct RainLastHourRing {
    qint16 RainLHRing[62] = {};  // slots 1..60 are written in turn
    double rgrainstart = 0;      // the counter at the previous run
    double rgHourRain = 0;       // the latest increment, mm
    float rgTotalRain = 0;       // the sum of the ring, mm
    QString rawrainlh, RainLastHour, mlRainLH;
    std::optional<double> rawrainlhNumber;  // the number rawrainlh stands for; none while it is empty
    float rgtmprain = 0;
    QString trgrainstr;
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
    QString alrmwind, nalrmwind, wtnalrmwind;
    // wtnalrmwind's leading number (the locale's separator ends it).
    double wtnalrmwindNumber = 0;
};
