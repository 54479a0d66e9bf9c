#pragma once
// What the station link tells the main window, whether or not it is shown:
// the caption's reading, the link's status, the activity lamps and the gust
// gauge. The station link is the first of their writers; the subsystems above
// it set their own items here too (the graphs the gauge and the last hour's
// gust, the uploads and the LAN intake their lamps and the status). It holds
// state only: the windows choose the texts and colours that show it.
#include "station/Conditions.h"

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

// What the status line (Form1.Label2) tells of the link: readings arrive,
// the program is still starting (a record came before the graph data was
// loaded), or the serial port reported a fault.
enum class LinkStatus {
    Readings,
    Starting,
    FramingFault,
    OverrunFault,
    ReceiveOverflow,
    DcbFault,
    PortFault,  // any other fault the port reports
};

// The main window's activity lamps (Form1.Picture2).
namespace StatusLamp {
enum Index : int { Ftp = 0, Mail = 1, WeatherNet = 2, StationData = 3 };
constexpr int Count = 4;
}  // namespace StatusLamp

struct MainWindowLive {
    CaptionReading caption;
    LinkStatus status = LinkStatus::Readings;
    // Each lamp, indexed by StatusLamp: lit while its job runs, or for a
    // moment after a record arrived (StationData).
    bool lampLit[StatusLamp::Count] = {};
    // Gust gauge: the current gust against the last hour's highest gust,
    // and the number its label shows (none before the first).
    double Gauge1Max = 1, Gauge1Value = 0;
    std::optional<double> gaugeTop;
};
