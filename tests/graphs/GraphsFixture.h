#pragma once
// Shared helpers of the graph tests: run flags to bind, unit sets, a store
// as start-up leaves it, a day of plausible readings, and a canvas that
// records what the redraw draws.
#include "core/Controls.h"
#include "core/NumberText.h"
#include "core/Units.h"
#include "graphs/GraphCanvas.h"
#include "graphs/GraphRunFlags.h"
#include "graphs/GraphState.h"
#include "graphs/GraphStore.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

struct FlagSet {
    bool GraphsDisplayed = true, GraphDrawing = true;
    ErrorPolicyHost policy;
    bool fullystarted = true, ftpUploadRuns = false, syncing = false, lanClient = false;
    graphs::GraphRunFlags bind()
    {
        return {GraphsDisplayed, GraphDrawing, policy,
                fullystarted, ftpUploadRuns, syncing, lanClient};
    }
};

// km/h, hPa, mm, °C.
UnitState metricUnits();
// knots, In.Hg, inches, °F.
UnitState imperialUnits();

// A store as start-up leaves it: default scales of the units, the panel
// slots of the first arrangement, captions refreshed with the unit texts.
std::unique_ptr<GraphState> newStore(const UnitState& units);

// Readings of one minute as the value boxes show them.
struct MinuteBoxes {
    graphs::BoxReadings readings;
    int direction = 0;  // the average direction, whole degrees
    double peakgust = 0;
};
// Minute m (0..1439) of a plausible day in the units' display units.
MinuteBoxes dayMinute(int m, bool imperial);

// Fills the store with `minutes` points of the plausible day, ending at
// `end` (labels one minute apart), through the minute update's store step.
void fillDay(GraphState& g, bool imperial, int minutes = 1440,
             const QDateTime& end = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30)));

// Sets series s to the given points (count and values; labels "HH:MM:SS").
void setSeries(GraphState& g, int s, const std::vector<float>& points);

// What the redraw drew.
struct DrawOp {
    enum Kind { Clear, Line, Text } kind;
    int panel;
    QPointF a, b;
    QString text;
    Rgb colour;
};

class RecordingCanvas final : public graphs::GraphCanvas {
public:
    std::vector<DrawOp> ops;
    void clear(int panel) override { ops.push_back({DrawOp::Clear, panel, {}, {}, {}, {}}); }
    void line(int panel, QPointF a, QPointF b, Rgb c) override { ops.push_back({DrawOp::Line, panel, a, b, {}, c}); }
    void text(int panel, QPointF at, const QString& t, Rgb c) override
    {
        ops.push_back({DrawOp::Text, panel, at, {}, t, c});
    }
    std::vector<DrawOp> lines(int panel, Rgb colour) const;
    std::vector<DrawOp> texts(int panel) const;
    // The text written at (x, y) in the panel, or "" (the last one written).
    QString textAt(int panel, double x, double y) const;
};
