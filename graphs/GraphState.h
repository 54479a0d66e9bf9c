#pragma once
// The 24-hour graph buffers and their bookkeeping, and the plain state of the
// controls that the graph routines write (panel captions, legends, time
// labels, the wind rose's markers and the display switches).
#include "core/Controls.h"
#include "graphs/GraphActivity.h"
#include "station/StationState.h"

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace graphs {

constexpr int SeriesCount = 10;
constexpr int Capacity = 1440;     // points per series: one day of minutes
constexpr int Slots = Capacity + 1;  // slot 0 holds the series' point count
constexpr int LabelWidth = 20;     // every time label is padded or cut to this
constexpr int PanelCount = 6;      // panel 0 is the large one
constexpr int WindCapacity = 720;  // readings kept by the wind rose

// Series numbers: the value boxes they are read from.
enum Series {
    OutdoorTemp = ValueBox::OutdoorTemp,
    OutdoorHum = ValueBox::OutdoorHum,
    AverageWind = ValueBox::AverageWind,
    Pressure = ValueBox::Barometer,
    RainLastHour = ValueBox::RainLastHour,
    DewPoint = ValueBox::DewPoint,
    Gust = ValueBox::Gust,
    WindDirection = ValueBox::WindDirection,
    IndoorTemp = ValueBox::IndoorTemp,
    IndoorHum = ValueBox::IndoorHum,
};

// Columns of the scale table.
enum ScaleColumn { ScaleMin = 0, ScaleMax = 1, ScaleStep = 2 };
// Columns of the display-range rows (10 + series).
enum RangeColumn { RangeLower = 0, RangeUpper = 1 };
constexpr int RangeRow = 10;

}  // namespace graphs

namespace graphs {

// The gust series' newest points (the hour's window: 61 once more than 60
// are stored) in station units.
struct GustHour {
    static constexpr int Window = 61;
    double ms[Window] = {};
    int count = 0;

    void push(double v)
    {
        if (count == Window) {
            std::copy(ms + 1, ms + Window, ms);
            --count;
        }
        ms[count++] = v;
    }
    double newest() const { return count > 0 ? ms[count - 1] : 0; }
    void clear() { count = 0; }
};

}  // namespace graphs

// The captions and labels inside the six graph panels.
struct GraphPanelLabels {
    // gLabel12: caption k lies in panel k and names the graph it shows.
    Label gLabel12[graphs::PanelCount] = {
        {QStringLiteral("Temperature"), colors::Green},  {QStringLiteral("Humidity"), colors::Green},
        {QStringLiteral("Wind Speed"), colors::Green},   {QStringLiteral("Barometer"), colors::Green},
        {QStringLiteral("Rainfall"), colors::Green},     {QStringLiteral("Wind Direction"), colors::Green},
    };
    // The large panel's legends.
    Label Label22, Label23, Label24;
    // Times of the oldest and the newest point.
    Label gLabel13{QString(), colors::Green};
    Label gLabel14{QString(), colors::Green};
    // The large panel's tooltip: the read-out replaces it.
    QString LargeToolTip = QStringLiteral("Main display graph  -  values are updated every minute");
};

// One of the wind rose's marker lines (a line control moved by the redraw).
struct MarkerLine {
    QPointF from, to;
};

// The wind-direction history shown by the rose: gust directions (degrees)
// and gust speeds (m/s), slot 0 the count, oldest first.
struct WindHistory {
    qint16 WindDirHistory[graphs::WindCapacity + 1] = {};
    float WindSpeedHistory[graphs::WindCapacity + 1] = {};
    // Line16..Line18 (gust marker, yellow), Line19..Line21 (average marker, cyan).
    MarkerLine Line16, Line17, Line18, Line19, Line20, Line21;
    // The marker lines show once a reading has placed them.
    bool markersVisible = false;
};

// What the graph display switch shows or hides besides its menu items
// (whose ticks are the DrwGrafs and InGraphs settings).
struct GraphDisplaySwitches {
    bool panelsVisible = true;    // the six panels
    bool Label25Visible = false;  // the notice in the panels' place
};

struct GraphState {
    graphs::GraphActivity activity;  // the update, save and display flags
    int MissedGraph = 0;        // watchdog ticks since the last graph update
    bool havegrafdata = false;  // the start-up graph load is over
    bool grafsjustloaded = false;
    int sample = 1440;
    int wsample = 720;
    int grmax = 9;              // highest series drawn and ranged: 9 with indoor values, else 7
    int GraphSlots[11] = {};    // the panel (0..5) that draws each series 0..9

    // The store: 10 series by 1441 slots, slot 0 the count, slots 1..count
    // the points oldest first; GraphTimes[p] is the label of point p.
    float GraphSeries[graphs::SeriesCount][graphs::Slots] = {};
    QString GraphTimes[graphs::Slots];
    // Rows 0..9: scale minimum, maximum, step of each series; rows 10..19:
    // lower and upper end of its display range; row 20 unused.
    float GraphScales[21][3] = {};
    int numsamples = 0;  // the count of the last series that took a point

    // The default scales of the selected units.
    float grwmin = 0, grwmax = 0, grwtic = 0;
    float grbmin = 0, grbmax = 0, grbtic = 0;
    float grrmin = 0, grrmax = 0, grrtic = 0;
    float grtmin = 0, grtmax = 0, grttic = 0;

    // Highest gust of the last hour in the unit shown (one decimal), and as
    // last shown: with the units of its showing (none before the first).
    double windgustgetmax = 0;
    qty::Quantity gustOfLastHour;
    // The gust of each of the newest points in station units (m/s), oldest
    // first: the gust of the last hour is read from them, so it outlives the
    // store's reset after a change of units and shows in the new ones.
    graphs::GustHour gustHour;

    // Rain since the reference reading of rnslm.dat, mm.
    double rainslm = 0;

    GraphPanelLabels panels;
    GraphDisplaySwitches display;
    WindHistory wind;

    // The minute of the last graph point and of the last listed-time mail
    // pass, so two blocks in the same seconds window add one of each.
    QDateTime lastGraphMinute, lastMailMinute;
    // A failed save is logged once until a save succeeds again.
    bool saveFailedLogged = false;
};
