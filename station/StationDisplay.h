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
#include "station/Conditions.h"

#include <QString>

#include <optional>

// What the main window's caption shows, as the last block left it: the
// program's name, or while the window was minimised the outdoor temperature
// and humidity shown then.
struct CaptionReading {
    bool minimised = false;
    qty::Temperature outdoorTemp;
    qty::Humidity outdoorHum;
    bool operator==(const CaptionReading&) const = default;
};

// The main window's activity lamps (Form1.Picture2).
namespace StatusLamp {
enum Index : int { Ftp = 0, Mail = 1, WeatherNet = 2, StationData = 3 };
constexpr int Count = 4;
}  // namespace StatusLamp

struct MainWindowLive {
    CaptionReading caption;
    Label Label2{QStringLiteral("Current Conditions"), colors::Green};  // status
    Picture Picture2[StatusLamp::Count];  // indexed by StatusLamp
    // Gust gauge: the current gust against the last hour's highest gust,
    // and the number its label shows (none before the first).
    double Gauge1Max = 1, Gauge1Value = 0;
    std::optional<double> gaugeTop;
};
