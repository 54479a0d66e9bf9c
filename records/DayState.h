#pragma once
// Today's and yesterday's records, sun times and the rain accounts.
#include "core/Controls.h"

#include <QString>

struct DayExtremes {
    double maxtemp = -999, maxhum = -999, maxrain = -999, maxbar = -999, maxwind = -999,
           maxdew = -999, maxintemp = -999, maxhi = -999;
    double mintemp = 999, minhum = 999, mindew = 999, minintemp = 999, minwc = 999;
    double minbar = 9999;
    bool firstrun = true;
    bool doingreset = false, YFileOK = false, coMailSent = false, AlFileErr = false,
         ChangeTriggered = false, CalledFromMenu = false, rsmwritten = false;

    // Today's boxes of the main window.
    TextBox TxtTempMax, TxtTempMin, TxtHumMax, TxtHumMin, TxtBarMax, TxtBarMin, TxtGustMax,
        TxtRainMax, TxtRainToday;
    // Today's highest and lowest outdoor temperature (°C), highest and lowest
    // pressure (hPa), highest wind speed (m/s), highest rain rate (mm/hr) and
    // rain today (mm), in station units with "." (the unit pop-ups read them).
    QString rawdouthitemp, rawdoutlotemp, rawmaxbar, rawminbar, rawwindmax, rawrainratemax,
        rawraintoday;
    // Yesterday's boxes.
    TextBox TxtYTempMax, TxtYTempMin, TxtYHumMax, TxtYHumMin, TxtYBarMax, TxtYBarMin, TxtYGustMax,
        TxtYRainMax, TxtRainYest;
};

struct SunTimes {
    QString Sunrise, Sunset, SunriseTomorrow, SunsetTomorrow, TwilightStart, TwilightEnd;
    QString DayLength, LightLength, SolarNoon;
};

struct RainAccounting {
    double DaySinceRain = 0;
    double LastRain = 0;
    int rgcount = 0;
    int rgsamples = 0;
    int wuloadsdone = 0;
    QString rguirainstr;
};
