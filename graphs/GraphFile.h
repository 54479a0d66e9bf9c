#pragma once
// grafdata.dat: the graph store with its scale rows, saved periodically and
// at exit, loaded at start-up with the minutes the program missed filled in;
// and the reset of the store.
//
// Layout (lines ended by CR LF, numbers as fileNumber writes them):
//   1       the newest point's time, "DD MMM YYYY HH:MM:SS"
//   2       c, the point count of series 0
//   3       numsamples
//   4..63   the scale table, rows 0..19, columns 0, 1, 2
//   then for slots p = 0..c: the label of slot p (20 characters), then the
//   values of slot p in series 0..9 (record 0 carries the ten counts).
#include "graphs/GraphRunFlags.h"
#include "graphs/GraphState.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

struct UnitState;
namespace platform {
class MessageBoxes;
}

namespace graphs {

// What the save, the load and the reset use besides the store.
struct GraphFileContext {
    GraphState& graph;
    GraphRunFlags flags;
    QDateTime dtvar;        // the reading's date-time
    QDateTime computerNow;  // the computer's clock
    QString folder{};         // the program folder
    std::function<void(const QString&)> log{};  // one program-log message (begins with a blank)
    // Click on panel 0, newdata, click on panel 1 twice.
    std::function<void()> refreshPanels{};
    // updategraphs, then CalcRainLastHour.
    std::function<void()> addMinutePoint{};
    double wcorr = 1;  // m/s to the wind unit of the stored points (the current units)

    QString path() const { return folder + QStringLiteral("/grafdata.dat"); }
    QString badPath() const { return folder + QStringLiteral("/grafdata.bad"); }
};

// The file's bytes for the store, with the given first line.
QByteArray graphFileBytes(const GraphState& g, const QString& stamp);

// A file read and checked, not yet applied.
struct GraphFileImage {
    QDateTime stamp;
    int count = 0;       // records: slots 0..count
    int numsamples = 0;
    float scales[20][3] = {};
    float series[SeriesCount][Slots] = {};
    QString times[Slots];
};

// Reads a file's bytes over a copy of the store's current points, labels and
// scales (a line that is not a number leaves the value it replaces). A file
// whose stamp, count lines or number of lines is wrong gives nullptr and the
// reason in *problem.
std::unique_ptr<GraphFileImage> readGraphFile(const QByteArray& bytes, const GraphState& current,
                                              QString* problem);

// Applies a read file to the store and fills the gap of g minutes: every new
// point repeats the newest stored one and is labelled "??"; the store keeps
// the newest 1440 points.
void applyGraphFile(GraphState& g, const GraphFileImage& file, int gapMinutes);

// SaveGraphData: writes the file (through a temporary file and a rename)
// when the store holds at least two points and start-up has drawn the
// graphs. False when a write failed.
bool SaveGraphData(GraphFileContext& ctx);

// loadgrafdata: loads a file stamped 0 to 86400 seconds before the reading;
// the gust of the last hour is then taken from the loaded points.
// A damaged file is renamed grafdata.bad and logged, and the store is left
// as it was. Always sets havegrafdata.
void loadgrafdata(GraphFileContext& ctx);

// Empties the store (labels, points and counts), clears the scale rows and
// restores the default scales of the units: the reset after its question,
// and the start-of-day load after the display units changed. The gust of
// the last hour, kept in station units, stays.
void emptyGraphStore(GraphState& g, const UnitState& units);

// ResetGraphs: after Yes to the warning, deletes the file, empties the
// store and the gust of the last hour, restores the default scales and
// redraws. True when reset.
bool ResetGraphs(GraphFileContext& ctx, platform::MessageBoxes& boxes, const UnitState& units);

}  // namespace graphs
