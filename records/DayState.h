#pragma once
// Today's and yesterday's records, sun times and the rain accounts.
#include "core/Controls.h"
#include "core/NumberText.h"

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

// The number each of today's boxes shows, kept with the box's text by every
// writer of the box (0 while it shows none: empty, "Calm", " nil", "- No
// Valid Data -"). The export files take these numbers as the boxes show them.
struct TodayBoxNumbers {
    num::Shown tempMax, tempMin, humMax, humMin, rainMax, barMax, barMin, gustMax;
    // The additional window's Text1..Text6.
    num::Shown dewMax, dewMin, chillMin, hiMax, inMax, inMin;
};

}  // namespace records

// Today's extremes with their boxes and texts. The values (the record it
// extends) are what the day files hold.
struct DayExtremes : records::ExtremesRecord {
    bool firstrun = true;
    bool YFileOK = false, coMailSent = false, rsmwritten = false;

    // Today's boxes of the main window.
    TextBox TxtTempMax, TxtTempMin, TxtHumMax, TxtHumMin, TxtBarMax, TxtBarMin, TxtGustMax,
        TxtRainMax, TxtRainToday;
    // The numbers those boxes and the additional window's Text1..Text6 show.
    records::TodayBoxNumbers boxNumber;
    // Today's highest and lowest outdoor temperature (°C), highest and lowest
    // pressure (hPa), highest wind speed (m/s), highest rain rate (mm/hr) and
    // rain today (mm), in station units with "." (the pages and the raw data
    // line print them; their numbers are in rawNumber).
    QString rawdouthitemp, rawdoutlotemp, rawmaxbar, rawminbar, rawwindmax, rawrainratemax,
        rawraintoday;
    // Yesterday's boxes.
    TextBox TxtYTempMax, TxtYTempMin, TxtYHumMax, TxtYHumMin, TxtYBarMax, TxtYBarMin, TxtYGustMax,
        TxtYRainMax, TxtRainYest;

    // The page and export texts of rain today.
    QString WebRainToday, dumpraintoday;
    // Station-unit texts of the other extremes, "." as the decimal point, a
    // leading sign on the temperature-like ones; rawhimax is empty while
    // maxhi is unset.
    QString rawdewmax, rawdewmin, rawhimax, rawchillmin, rawdinhitemp, rawdinlotemp;
    // The numbers the station-unit texts above stand for, as a reader of the
    // text gets them (dayforms::rawValue), made with the texts: the pages'
    // converted and Fahrenheit tags and the unit pop-ups start from these.
    // Each is none until its text is first made.
    struct RawNumbers {
        std::optional<double> maxbar, minbar, windmax, rainratemax, raintoday;
        std::optional<double> tempMax, tempMin, inMax, inMin, dewMax, dewMin, chillMin, hiMax;
    } rawNumber;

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
    QString rguirainstr;
};
