#pragma once
// The texts the station link writes for the windows to show, whether or not
// they are shown: the main window's live controls (caption, status label,
// lamps, forecast, low-battery label, gust gauge), the large-text window's
// boxes and cyclic item texts, and the additional-data window's boxes. The
// station link is the first of their writers; the subsystems above it write
// their own items here too (the day records the sun, rain and extremes texts,
// the graphs the gauge and the last hour's gust, the uploads their lamps).
// The windows only show them.
#include "core/Controls.h"

#include <QString>

// The main window's caption while it is not minimised.
inline const QString kMainCaption = QStringLiteral("Ostrel 2.02 - WM-918 Weather Monitoring");

// The main window's activity lamps (Form1.Picture2).
namespace StatusLamp {
enum Index : int { Ftp = 0, Mail = 1, WeatherNet = 2, StationData = 3 };
constexpr int Count = 4;
}  // namespace StatusLamp

struct MainWindowLive {
    QString Caption = kMainCaption;
    Label Label2{QStringLiteral("Current Conditions"), colors::Green};  // status
    Picture Picture2[StatusLamp::Count];  // indexed by StatusLamp
    Label Label17;        // forecast text
    Label Label18{QStringLiteral("Low Battery !"), colors::Red, false};
    // Forecast pictures.
    bool PicSunny = false, PicPartly = false, PicCloudy = false, PicRain = false, PicSnow = false,
         PicStorm = false;
    // Gust gauge: the current gust against the last hour's highest gust.
    double Gauge1Max = 1, Gauge1Value = 0;
    Label Label36;  // the gauge's maximum
    // The tooltips of the gauge and of Label36: the last hour's highest gust.
    QString Gauge1ToolTip, Label36ToolTip;
};

// The large-text window's boxes and the ready-made texts of its cyclic line.
struct BigWindowTexts {
    TextBox txtDisTimDat;               // station date and time
    TextBox txtDisTemp, txtDisHum;      // outdoor temperature and humidity
    TextBox txtDisWGS, txtDisWGD;       // gust speed and direction
    TextBox txtWAS, txtWAD;             // average speed and direction
    TextBox txtDisBar, txtDisBarTrend;  // barometer and trend
    // The cyclic items, in cycle order (1..11).
    QString DisHI, DisChill, DisDew, DisRain, DisRainTot, DisRainLH, DisInTemp, DisInHum, DisWindGLH,
        DisSunrise, DisSunset;
};

// The additional-data window's live boxes: today's and yesterday's extra
// extremes, the wet-bulb and cloud-base values, the start and running time
// and the rain statistics (its sun rows are the day records' SunDisplay).
struct AdditionalTexts {
    TextBox Text[21];  // Text1..Text17 (index 0 unused; 18..20 are the sun rows); Text16 the start, Text17 the uptime
    bool Additional_Open = false;  // the window is open (the automatic report reads it)
    // Rainfall statistics: days since rain, last rain amount, the month's
    // rain days and total.
    TextBox txtDSR, txtAmtLastRain, txtRainDays, txtMnthTotal;
};
