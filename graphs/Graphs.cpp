/*
 * Binds the graph routines of namespace graphs to a GraphsContext. Each public function gathers
 * what those routines need from the station, its display sink and the graph state: flags, menu
 * items, clock, units and callbacks. It then calls the matching routine. Redraws go through
 * drawOnView, which draws on the view's panels when a view is set and otherwise on a NoCanvas, so
 * flags and ranges still move on with no window. addGraphPoint chains updategraphs and
 * CalcRainLastHour, and the watchdog and the file context's addMinutePoint both reuse it. Every
 * callback captures the context by reference, so none may outlive it.
 */
#include "graphs/Graphs.h"

#include "core/ProgramLog.h"
#include "graphs/GraphCanvas.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphFile.h"
#include "graphs/GraphReadout.h"
#include "graphs/GraphScales.h"
#include "graphs/GraphStore.h"
#include "graphs/GraphSwitches.h"
#include "graphs/GraphWatchdog.h"
#include "graphs/GraphsContext.h"
#include "graphs/PanelSwitching.h"
#include "graphs/WindHistory.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "records/BusyCheck.h"
#include "station/RainLastHour.h"

namespace {

// Gathers the flags the graph routines test: displayed, drawing, the error policy, start-up done,
// whether the FTP upload job runs, the LAN sync flag and the network-comms setting.
graphs::GraphRunFlags runFlags(GraphsContext& p)
{
    StationDisplaySink& s = p.stationDisplay;
    graphs::GraphActivity& a = p.graph.activity;
    return {a.GraphsDisplayed,     a.GraphDrawing,     p.station.policy,
            p.station.run.fullystarted, s.jobs.runs(LongJob::FtpUpload), p.syncing, s.settings.comms.fromnet};
}

// The Display menu's items and the drawing flag, in the form the switch routines take them.
graphs::GraphSwitchItems switchItems(GraphsContext& p)
{
    StationDisplaySink& s = p.stationDisplay;
    return {s.display.DrwGrafs, s.display.InGraphs, s.menus.mnuInGraphs, p.graph.activity.GraphDrawing};
}

// fmb[3] is the Display button; the redraw switches it through its hook.
void setDisplayButton(GraphsContext& p, bool on)
{
    p.stationDisplay.buttons.fmb[3].Enabled = on;
}

void busyPointer(GraphsContext& p, bool busy)
{
    if (p.view)
        p.view->setBusyPointer(busy);
}

void logLine(GraphsContext& p, const QString& message)
{
    appendProgramLog(p.station.clock.dtvar, message);
}

// Built afresh for each file call, so the computer's time is read once per call, and log, refresh
// and point callbacks route back into this context.
graphs::GraphFileContext fileContext(GraphsContext& p)
{
    graphs::GraphFileContext c{p.graph, runFlags(p), p.station.clock.dtvar, platform::clock().now()};
    c.wcorr = p.station.units.wcorr;
    c.folder = platform::programFolder();
    c.log = [&p](const QString& m) { logLine(p, m); };
    // A click on panel 0 (which does nothing), the redraw, then the refresh.
    c.refreshPanels = [&p] {
        newdata(p);
        refreshGraphPanels(p);
    };
    c.addMinutePoint = [&p] { addGraphPoint(p); };
    return c;
}

void drawOnView(GraphsContext& p, const std::function<void(graphs::GraphCanvas&)>& draw)
{
    // With no view, the same draw runs on a NoCanvas so the redraw's state changes still happen.
    if (p.view) {
        p.view->drawPanels(draw);
    } else {
        graphs::NoCanvas none;  // no window shows the panels
        draw(none);
    }
}

}  // namespace

// The flags are taken before drawing. The hooks let the redraw set the Display button and restore
// the normal pointer, which gPicture1_Click and refreshGraphPanels turn busy before calling here.
void newdata(GraphsContext& p)
{
    graphs::GraphRunFlags flags = runFlags(p);
    const graphs::NewdataHooks hooks{[&p](bool on) { setDisplayButton(p, on); },
                                     [&p] { busyPointer(p, false); }};
    drawOnView(p, [&](graphs::GraphCanvas& canvas) { graphs::newdata(p.graph, canvas, flags, hooks); });
}

void repaintGraphPanels(GraphsContext& p)
{
    // A repaint only redraws a window, so nothing happens without a view.
    if (!p.view)
        return;
    // The ranges are already prepared; scratch flags keep the run's own.
    bool displayed = true;
    ErrorPolicyHost scratchPolicy;  // the repaint is no routine of the policy
    bool drawing = p.graph.activity.GraphDrawing;
    const bool notStarted = false, noUpload = false;
    graphs::GraphRunFlags flags{displayed,  drawing,  scratchPolicy,
                                notStarted, noUpload, p.syncing, p.station.settings.comms.fromnet};
    // Unlike newdata, no hooks are given, so this redraw cannot change the Display button or the
    // pointer.
    p.view->drawPanels([&](graphs::GraphCanvas& canvas) { graphs::newdata(p.graph, canvas, flags); });
}

void updategraphs(GraphsContext& p)
{
    StationDecoding& s = p.station;
    StationDisplaySink& show = p.stationDisplay;
    // The update reads the current conditions, the rain ring's hour, the decoded reading, the
    // clock, the live display and units.
    graphs::GraphUpdateContext c{p.graph, s.cc, s.rainRing.hour, s.decoded, s.clock, show.live, s.units, runFlags(p)};
    // The minute labels' year comes from the computer clock, not from the reading.
    c.computerYear = platform::clock().now().date().year();
    c.rnslmPath = platform::programFile(QStringLiteral("rnslm.dat"));
    c.newdata = [&p] { newdata(p); };
    c.setDisplayButton = [&p](bool on) { setDisplayButton(p, on); };
    // A file held elsewhere is left for the next minute's update.
    c.fileFree = [](const QString& path) { return busycheck::fileFree(path, {}); };
    c.log = [&p](const QString& m) { logLine(p, m); };
    graphs::updategraphs(c);
    show.events.tell();  // the gauge and the gust of the last hour
}

void addGraphPoint(GraphsContext& p)
{
    updategraphs(p);
    CalcRainLastHour(p.station, p.stationDisplay);
}

void SaveGraphData(GraphsContext& p)
{
    graphs::GraphFileContext c = fileContext(p);
    graphs::SaveGraphData(c);
}

void loadgrafdata(GraphsContext& p)
{
    graphs::GraphFileContext c = fileContext(p);
    graphs::loadgrafdata(c);
}

void ResetGraphs(GraphsContext& p)
{
    graphs::GraphFileContext c = fileContext(p);
    // The platform's message boxes serve the Yes/No question; the units give the emptied store's
    // scales.
    graphs::ResetGraphs(c, platform::boxes(), p.station.units);
}

void showGustOfLastHour(GraphsContext& p)
{
    StationDisplaySink& show = p.stationDisplay;
    graphs::updateGustOfLastHour(p.graph, show.live, p.station.units);
    show.events.tell();
}

void resetGraphStore(GraphsContext& p)
{
    // Order: emptied with the units' default scales, redrawn, then captions, slots and legends
    // rebuilt.
    graphs::emptyGraphStore(p.graph, p.station.units);
    newdata(p);
    refreshGraphPanels(p);
}

void SetGraphScales(GraphsContext& p)
{
    graphs::SetGraphScales(p.graph, p.station.units);
}

void gPicture1_Click(GraphsContext& p, int index)
{
    // False (index outside 1..5) leaves pointer and panels untouched; the normal pointer returns
    // through newdata's hook.
    if (!graphs::gPicture1_Click(p.graph, p.station.units, p.stationDisplay.display.InGraphs, index))
        return;
    busyPointer(p, true);
    newdata(p);
}

void refreshGraphPanels(GraphsContext& p)
{
    // The lambda runs after each of the two swaps that report a change.
    graphs::refreshGraphPanels(p.graph, p.station.units, p.stationDisplay.display.InGraphs, [&p] {
        busyPointer(p, true);
        newdata(p);
    });
}

bool gPicture1_MouseMove(GraphsContext& p, double x, double y)
{
    return graphs::gPicture1_MouseMove(p.graph, QPointF(x, y));
}

void GrFailTimer_Timer(GraphsContext& p)
{
    const RunState& run = p.station.run;
    // A true result adds the point at once through the same path as the minute tasks.
    if (graphs::GrFailTimer_Timer(p.graph, run.fullystarted, p.graph.activity.GraphsDisplayed))
        addGraphPoint(p);
    else
        platform::nothingShownChanged();  // only the count moved on
}

void UpdateWindHistory(GraphsContext& p)
{
    const CurrentConditions& cc = p.station.cc;
    // Only each reading's value is passed: gust direction, average direction, then gust speed.
    graphs::UpdateWindHistory(p.graph.wind, cc.gustDirection.value, cc.averageDirection.value, cc.gust.value);
    if (p.view)
        p.view->windRoseChanged();
}

void applyGraphDisplayState(GraphsContext& p, bool disabled)
{
    // All three switch routines get the same items, built fresh on each call.
    graphs::applyGraphDisplayState(p.graph, switchItems(p), disabled);
}

void mnuDisableGraphs_Click(GraphsContext& p)
{
    graphs::mnuDisableGraphs_Click(p.graph, switchItems(p));
}

bool mnuInGraphs_Click(GraphsContext& p)
{
    return graphs::mnuInGraphs_Click(p.graph, switchItems(p));
}
