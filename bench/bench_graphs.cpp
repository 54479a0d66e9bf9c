// The graphs' minute work on a full store (1440 points in every series):
// the minute update, the graph data file's save and load, and the redraw of
// all ten series onto a picture of the main window's size.
#include "station/StationReading.h"
#include "core/NumberText.h"
#include "core/Units.h"
#include "graphs/GraphCanvas.h"
#include "graphs/GraphFile.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphRender.h"
#include "graphs/GraphScales.h"
#include "graphs/GraphStore.h"
#include "graphs/GraphText.h"
#include "graphs/PanelSwitching.h"
#include "graphs/RosePicture.h"
#include "graphs/WindHistory.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace graphs;

namespace {

struct Flags {
    bool GraphsDisplayed = true, GraphDrawing = true;
    ErrorPolicyHost policy;
    bool fullystarted = true, ftpUploadRuns = false, syncing = false, lanClient = false;
    GraphRunFlags bind()
    {
        return {GraphsDisplayed, GraphDrawing, policy,
                fullystarted, ftpUploadRuns, syncing, lanClient};
    }
};

UnitState units()
{
    UnitState u;
    u.wind = WindUnit::kph, u.pressure = PressureUnit::hpa, u.rain = RainUnit::mm, u.temp = TempUnit::C;
    u.wunit = QStringLiteral("km/h");
    u.wcorr = 3.6;
    u.bunit = QStringLiteral("hPa");
    u.bcorr = 1;
    u.runit = QStringLiteral("mm");
    u.rcorr = 1;
    u.tunit = QStringLiteral(" °C");
    return u;
}

// The readings of minute m of a day as the decoders leave them (station
// units), with the gust's peak since the last point.
void setReadings(CurrentConditions& cc, qty::RainLastHour& ring, int m)
{
    const UnitState u = units();
    const double day = 2 * M_PI * m / 1440.0;
    cc.outdoorTemp.set(num::roundHalfEven(8 + 6 * std::sin(day), 1), u);
    cc.outdoorHum.set(std::round(70 - 20 * std::sin(day)), u);
    cc.averageWind.set(num::roundHalfEven(3.3 + 2.2 * std::sin(3 * day), 1), u);
    cc.pressure.set(std::round(1008 + 6 * std::sin(day * 0.7)), u);
    ring.shown.set(num::roundHalfEven(std::max(0.0, 3 * std::sin(day * 5)), 1), u);
    cc.dewPoint.set(num::roundHalfEven(4 + 5 * std::sin(day), 1), u);
    cc.gust.set(5.6, u);
    cc.averageDirection.set(int(200 + 100 * std::sin(2 * day)), u);
    cc.indoorTemp.set(num::roundHalfEven(20.5 + std::sin(day), 1), u);
    cc.indoorHum.set(std::round(45 + 5 * std::sin(day)), u);
    cc.peakgustms = cc.averageWind.value + 2;
    cc.peakgust = num::roundHalfEven(cc.peakgustms * u.wcorr, 1);
}

std::unique_ptr<GraphState> fullStore()
{
    auto g = std::make_unique<GraphState>();
    g->GraphSlots[5] = g->GraphSlots[8] = 0;
    g->GraphSlots[9] = 1;
    g->GraphSlots[6] = 2;
    SetGraphScales(*g, units());
    gPicture1_Click(*g, units(), true, 1);
    gPicture1_Click(*g, units(), true, 1);
    CurrentConditions cc;
    qty::RainLastHour ring;
    const QDateTime start(QDate(2026, 12, 13), QTime(12, 0, 30));
    for (int m = 0; m < 1440; ++m) {
        setReadings(cc, ring, m);
        const QDateTime at = start.addSecs(60 * m);
        takeMinutePoints(*g, boxReadings(cc, ring), cc.peakgust, cc.peakgustms,
                         minuteLabel(at.toString(QStringLiteral("HH:mm:ss")), at.date(), 2026));
    }
    return g;
}

void BM_UpdateGraphsFullStore(benchmark::State& state)
{
    auto g = fullStore();
    QTemporaryDir dir;
    CurrentConditions cc;
    qty::RainLastHour ring;
    StationReading decoded;
    decoded.rainTotalMM = 120;
    decoded.rainTotalDigits = {0x0120, 4};
    StationClock clock;
    clock.dtvar = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 34));
    clock.time = {0x120034, 6};  // the console's digits of 12:00:34
    clock.day = 14;
    clock.month = 12;
    MainWindowLive live;
    Flags flags;
    GraphUpdateContext ctx{*g, cc, ring, decoded, clock, live, units(), flags.bind()};
    ctx.computerYear = 2026;
    ctx.rnslmPath = dir.filePath(QStringLiteral("rnslm.dat"));
    int m = 0;
    for (auto _ : state) {
        setReadings(cc, ring, m++ % 1440);
        updategraphs(ctx);
    }
    benchmark::DoNotOptimize(g->GraphSeries[0][1440]);
}

void BM_GrafdataSaveAndLoad(benchmark::State& state)
{
    auto g = fullStore();
    QTemporaryDir dir;
    Flags flags;
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 2, 0));
    GraphFileContext ctx{*g, flags.bind(), now, now, dir.path()};
    for (auto _ : state) {
        SaveGraphData(ctx);
        loadgrafdata(ctx);
    }
    state.counters["bytes"] = double(graphFileBytes(*g, QStringLiteral("x")).size());
}

void BM_GrafdataFormatAndParse(benchmark::State& state)
{
    auto g = fullStore();
    for (auto _ : state) {
        const QByteArray bytes = graphFileBytes(*g, QStringLiteral("14 Dec 2026 12:00:30"));
        QString problem;
        auto image = readGraphFile(bytes, *g, &problem);
        benchmark::DoNotOptimize(image);
    }
}

void BM_RedrawAllGraphsWindowSize(benchmark::State& state)
{
    auto g = fullStore();
    Flags flags;
    GraphRunFlags f = flags.bind();
    QImage image(1132, 780, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(QColor(192, 192, 192));
        renderWindowGraphs(*g, f, image, 10.4);
    }
}

// The six panels' pictures at the main window's size, and where to draw.
struct PanelPictures {
    std::array<QImage, 6> images;
    std::array<QImage*, 6> targets;
    PanelPictures()
    {
        for (int p = 0; p < 6; ++p) {
            images[p] = QImage((panelSize(p) / 10.4).toSize(), QImage::Format_RGB32);
            targets[p] = &images[p];
        }
    }
};

void BM_RedrawSixPanelPictures(benchmark::State& state)
{
    auto g = fullStore();
    Flags flags;
    GraphRunFlags f = flags.bind();
    PanelPictures pictures;
    const auto& targets = pictures.targets;
    for (auto _ : state)
        renderPanels(*g, f, targets);
}

// A wind reading's new rose at the window's size.
WindHistory windOf(int readings)
{
    WindHistory h;
    for (int i = 0; i < readings; ++i)
        UpdateWindHistory(h, (i * 7) % 360, 180, 2 + i % 11);
    return h;
}

constexpr int RoseReadings = 200;
const QSize RoseSize(154, 154);

// A wind reading as the main window shows it: the rose's new picture drawn
// on its face, handed to its widget, and the window's pending paint done
// (the widget's paint of the changed parts and the flush). Apart, so a
// profiler can count it alone.
[[gnu::noinline]] void showWindReading(WindHistory& h, int i, RosePicture& rose, GraphPanelWidget& widget)
{
    UpdateWindHistory(h, (i * 13) % 360, (i * 7) % 360, 3 + i % 5);
    widget.setImage(rose.draw(widget.blankImage(), roseFigure(h)));
    QCoreApplication::processEvents();
}

// The argument: the readings the history starts from. A history of a few
// (dots placed one by one) starts again from them after twenty more
// readings; a full one (dots within their disc) moves on.
void BM_WindRoseReadingShown(benchmark::State& state)
{
    QWidget window;
    auto* widget = new GraphPanelWidget(PanelCount, WindPicSize, &window);
    widget->setGeometry(QRect(QPoint(0, 0), RoseSize));
    window.resize(RoseSize);
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    const int start = int(state.range(0));
    WindHistory h = windOf(start);
    RosePicture rose;
    int i = 0;
    widget->setImage(rose.draw(widget->blankImage(), roseFigure(h)));  // the face, before the loop
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (start < WindCapacity && h.WindDirHistory[0] >= start + 20)
            h = windOf(start);
        showWindReading(h, i++, rose, *widget);
    }
}

BENCHMARK(BM_UpdateGraphsFullStore)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrafdataSaveAndLoad)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrafdataFormatAndParse)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAllGraphsWindowSize)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawSixPanelPictures)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindRoseReadingShown)->Arg(40)->Arg(WindCapacity)->Iterations(RoseReadings)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
