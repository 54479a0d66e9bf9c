#pragma once
// The graph store's minute update: one point per series from the value
// boxes, the display ranges that follow the stored points, the highest gust
// of the last hour and the rain since midnight.
#include "graphs/GraphRunFlags.h"
#include "graphs/GraphState.h"

#include <QString>
#include <functional>

#include <array>

struct CurrentConditions;
struct MainWindowLive;
namespace qty {
struct RainLastHour;
}
struct StationReading;
struct StationClock;

namespace graphs {

// What one update reads and whom it calls.
struct GraphUpdateContext {
    GraphState& graph;
    CurrentConditions& cc;          // the readings and peakgust (reset here)
    const qty::RainLastHour& rainLastHour;
    const StationReading& decoded;  // the rain counter, as the rain reference file keeps it
    const StationClock& clock;      // the reading's time
    MainWindowLive& live;           // the gust gauge and its label
    UnitState units{};
    GraphRunFlags flags;
    int computerYear = 0;           // the year of the computer clock
    QString rnslmPath{};              // rnslm.dat in the program folder
    std::function<void()> newdata{};                  // the redraw
    std::function<void(bool)> setDisplayButton{};     // fmb index 3
    // False while another program holds the file open (looked at once; the
    // step is skipped and runs again on its next turn).
    std::function<bool(const QString&)> fileFree{};
    std::function<void(const QString&)> log{};        // one program-log message
};

// One minute update (updategraphs). Does nothing while a LAN client's
// synchronisation runs.
void updategraphs(GraphUpdateContext& ctx);

// What the value box of each series shows this minute: its sensor's error,
// "Calm", or a number (0 while it shows none).
struct BoxReading {
    bool error = false;
    bool calm = false;
    double number = 0;
};
using BoxReadings = std::array<BoxReading, SeriesCount>;
BoxReadings boxReadings(const CurrentConditions& cc, const qty::RainLastHour& rainLastHour);

// The value series s takes from its box this minute: an error repeats the
// newest point, "Calm" is 0, otherwise the number the box shows; the gust
// takes peakgust (and resets it), the direction takes the direction's
// number, or 360 when the average wind is calm.
float minuteValue(const GraphState& g, int s, const BoxReadings& boxes, double& peakgust);

// Appends v to series s (dropping the oldest point of a full series), with
// label for series 0, and widens the series' display range to it. A value
// outside the series' scale limits is not stored (false).
bool appendPoint(GraphState& g, int s, float v, const QString& label);

// Every series' point for this minute, then the display ranges of the
// series up to grmax (not the direction) shrunk back to their points, and
// the direction's fixed scale. A gust point also goes to the gust of the
// last hour in station units (peakgustms, reset with peakgust).
void takeMinutePoints(GraphState& g, const BoxReadings& boxes, double& peakgust, double& peakgustms,
                      const QString& label);

// The gust of the last hour from the store's newest gust points (a load of
// the graph file), which are in the units of wcorr.
void seedGustHour(GraphState& g, double wcorr);

// The highest gust among the last 61 gust points (all of them when fewer
// are kept), in the units given (its texts in them), with the gauge and the
// number of its label.
void updateGustOfLastHour(GraphState& g, MainWindowLive& live, const UnitState& units);

// The highest gust of the last hour as it stands now, between two points:
// the gust of the last hour worked out at the newest point, or the highest
// gust since that point (peakSinceMs, m/s) when it is higher, in the units of
// the former. Unset while the former is.
qty::Quantity gustOfLastHourNow(const GraphState& g, double peakSinceMs);

}  // namespace graphs
