#pragma once
// The graph store's minute update: one point per series from the value
// boxes, the display ranges that follow the stored points, the highest gust
// of the last hour and the rain since midnight.
#include "graphs/GraphRunFlags.h"
#include "graphs/GraphState.h"

#include <QString>
#include <functional>

struct BigWindowTexts;
struct CurrentConditions;
struct MainWindowLive;
struct ReadingTexts;
struct StationReading;
struct StationClock;
struct TextBox;
namespace num {
struct Shown;
}

namespace graphs {

// What one update reads and whom it calls.
struct GraphUpdateContext {
    GraphState& graph;
    CurrentConditions& cc;          // the value boxes Text2 and peakgust (reset here)
    const ReadingTexts& reading;    // rdattotrain, as the rain reference file keeps it
    const StationReading& decoded;  // rainTotalMM
    const StationClock& clock;      // dtvar, dtstring
    MainWindowLive& live;           // the gust gauge and Label36
    BigWindowTexts& big;            // DisWindGLH
    QString wunit{};
    GraphRunFlags flags;
    int computerYear = 0;           // the year of the computer clock
    QString rnslmPath{};              // rnslm.dat in the program folder
    std::function<void()> newdata{};                  // the redraw
    std::function<void(bool)> setDisplayButton{};     // fmb index 3
    // Waits (yielding) while another program holds the file open; false
    // when it gave up waiting.
    std::function<bool(const QString&)> waitUntilFree{};
    std::function<void(const QString&)> log{};        // one program-log message
    double wcorr = 1;                                 // m/s to wunit
};

// One minute update (updategraphs). Does nothing while a LAN client's
// synchronisation runs. GrafBusy is clear when it returns.
void updategraphs(GraphUpdateContext& ctx);

// The value series s takes from its box this minute: "Error" repeats the
// newest point, "Calm" is 0, otherwise the number the box shows (Text2Number,
// kept with the box's text), read with "," as the decimal point; the gust
// takes peakgust (and resets it), the direction takes the direction's
// number, or 360 when the average wind reads "Calm".
float minuteValue(const GraphState& g, int s, const TextBox* Text2, const num::Shown* Text2Number, double& peakgust);

// Appends v to series s (dropping the oldest point of a full series), with
// label for series 0, and widens the series' display range to it. A value
// outside the series' scale limits is not stored (false).
bool appendPoint(GraphState& g, int s, float v, const QString& label);

// Every series' point for this minute, then the display ranges of the
// series up to grmax (not the direction) shrunk back to their points, and
// the direction's fixed scale. A gust point also goes to the gust of the
// last hour in station units (peakgustms, reset with peakgust).
void takeMinutePoints(GraphState& g, const TextBox* Text2, const num::Shown* Text2Number, double& peakgust,
                      double& peakgustms, const QString& label);

// The gust of the last hour from the store's newest gust points (a load of
// the graph file), which are in the units of wcorr.
void seedGustHour(GraphState& g, double wcorr);

// The highest gust among the last 61 gust points (all of them when fewer
// are kept), in the units of wunit and wcorr, with the gauge, its label,
// the large-text item and the published texts.
void updateGustOfLastHour(GraphState& g, MainWindowLive& live, BigWindowTexts& big, const QString& wunit,
                          double wcorr);

}  // namespace graphs
