#pragma once
// Today's and yesterday's records, sun times and the rain accounts.
#include "core/Controls.h"
#include "station/StationState.h"

#include <QString>

#include <optional>

namespace records {

// One day's extremes in station units, in the order of the day files, each
// with the station time "HH:MM" at which it was set (empty until then).
struct ExtremesRecord {
    double maxtemp = -999, mintemp = 999, maxhum = -999, minhum = 999, maxrain = -999,
           maxbar = -999, minbar = 9999, maxwind = -999;
    QString maxtemptime, mintemptime, maxhumtime, minhumtime, maxraintime, maxbartime,
        minbartime, maxwindtime;
    QString maxwindir;  // direction of the highest gust, e.g. "270°"
    double raintoday = 0;  // rain since the changeover, mm
    double maxdew = -999, mindew = 999, maxintemp = -999, minintemp = 999, minwc = 999,
           maxhi = -999;
    QString maxdewtime, mindewtime, maxintemptime, minintemptime, minwctime, maxhitime;
};

// The boxes of the day's records: the main window's (TxtTempMax..TxtRainMax,
// TxtRainToday; yesterday's TxtY*, TxtRainYest) and the additional-data
// window's (Text1..Text6 today, Text7..Text12 yesterday).
enum class Box : int { TempMax, TempMin, HumMax, HumMin, BarMax, BarMin, GustMax, RainMax, Rain,
                       DewMax, DewMin, ChillMin, HiMax, InMax, InMin };
constexpr int BoxCount = 15;

// What a box shows: a temperature, a humidity, a rain rate, a pressure, a
// gust or the day's rain.
constexpr qty::ExtremeKind kindOf(Box b)
{
    using K = qty::ExtremeKind;
    switch (b) {
    case Box::HumMax:
    case Box::HumMin: return K::Humidity;
    case Box::BarMax:
    case Box::BarMin: return K::Pressure;
    case Box::GustMax: return K::Gust;
    case Box::RainMax: return K::RainRate;
    case Box::Rain: return K::RainTotal;
    default: return K::Temperature;
    }
}

// A box of kind k that shows nothing.
inline qty::ShownExtreme emptyBox(qty::ExtremeKind k)
{
    qty::ShownExtreme x;
    x.kind = k;
    return x;
}

// One day's boxes as they were last written (station/Conditions.h).
struct DayBoxes {
    qty::ShownExtreme box[BoxCount];

    DayBoxes()
    {
        for (int i = 0; i < BoxCount; ++i)
            box[i].kind = kindOf(Box(i));
    }
    qty::ShownExtreme& operator[](Box b) { return box[int(b)]; }
    const qty::ShownExtreme& operator[](Box b) const { return box[int(b)]; }
    // The box shows an extreme set at time (a gust's with its direction).
    void set(Box b, double value, const QString& time, const UnitState& units, const QString& direction = {})
    {
        qty::ShownExtreme& x = box[int(b)];
        x.shows = qty::Shows::Value;
        x.value = value;
        x.time = time;
        x.direction = direction;
        x.units = units;
    }
    // Every box shows s.
    void showAll(qty::Shows s)
    {
        for (qty::ShownExtreme& x : box)
            x.shows = s;
    }
};

// Today's extremes as the day's processing last took them for the pages,
// the raw data line and the unit pop-ups, in station units: each run of a
// section takes its own; none before the first, and a reset of the day
// leaves them until the next run.
struct TakenExtremes {
    std::optional<double> tempMax, tempMin, inMax, inMin, dewMax, dewMin, chillMin, hiMax, windMax, barMax,
        barMin, rainRateMax;
};

// The large-text window's rain item: rain today and the changeover phrase
// it was written with.
struct RainSinceItem {
    qty::ShownExtreme total;
    QString phrase;
    bool operator==(const RainSinceItem&) const = default;
};

}  // namespace records

// Today's extremes with their boxes and texts. The values (the record it
// extends) are what the day files hold.
struct DayExtremes : records::ExtremesRecord {
    bool firstrun = true;
    bool YFileOK = false, coMailSent = false, rsmwritten = false;

    // The rain-today box's alarm highlighting (station/StationState.h).
    AlarmMark rainTodayAlarm = AlarmMark::None;
    // Today's and yesterday's boxes.
    records::DayBoxes today, yesterday;
    // Today's extremes as the pages take them.
    records::TakenExtremes taken;
    // Rain today as the day's processing last took it (the pages, the raw
    // data line, the export files and the unit pop-up), and the large-text
    // window's rain item.
    qty::ShownExtreme rainTodayTaken = records::emptyBox(qty::ExtremeKind::RainTotal);
    records::RainSinceItem rainSince{records::emptyBox(qty::ExtremeKind::RainTotal), {}};

    records::ExtremesRecord& values() { return *this; }
    const records::ExtremesRecord& values() const { return *this; }
};

// The sun-time texts the page, mail and text templates read; times are
// "hh:mm:ss" of the computer's day.
struct SunTimes {
    QString risewasis, setwasis;    // " was " | " will be "
    QString trisewasis, tsetwasis;  // " started " | " will start ", " ended " | " will end "
    QString websunrise, websunset;      // risewasis + "at " + today's time
    QString twebsunrise, twebsunset;    // " will be at " + tomorrow's time
    QString webtwstart, webtwend;       // trisewasis/tsetwasis + "at " + twilight time
    QString nwebtwstart, nwebtwend;     // twilight start and end alone
    QString numwebsunrise, numwebsunset, numtwebsunrise, numtwebsunset;
    QString websolarnoon;
    QString webdaylength, webvislight;  // "9 h 47 m"
    int dayhrs = 0;       // day length, whole minutes
    float daythrs = 0;    // visible light, whole minutes
};

struct RainAccounting {
    double rainnow = 0;       // the station's rain counter as read on this block, mm
    double rainatchange = 0;  // the counter at the start of the weather day, mm
    double DaySinceRain = 0;
    double LastRain = 0;
    int rgcount = 0;
    int rgsamples = 0;
};

// The additional-data window's boxes besides the extremes (records/DayState.h,
// DayBoxes), the wet bulb and the uptime (bound to their readings) and the
// sun rows (SunDisplay): the program's start and the rainfall statistics
// (days since rain, last rain amount, the month's rain days and total).
struct AdditionalTexts {
    TextBox started;  // Text16
    bool Additional_Open = false;  // the window is open (the automatic report reads it)
    TextBox txtDSR, txtAmtLastRain, txtRainDays, txtMnthTotal;
};
