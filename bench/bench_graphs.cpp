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
    bool GrafBusy = false, savingrafs = false, GraphsDisplayed = true, GraphDrawing = true;
    ErrorPolicyHost policy;
    bool fullystarted = true, uloadftpbusy = false, syncing = false, lanClient = false;
    GraphRunFlags bind()
    {
        return {GrafBusy, savingrafs, GraphsDisplayed, GraphDrawing, policy,
                fullystarted, uloadftpbusy, syncing, lanClient};
    }
};

UnitState units()
{
    UnitState u;
    u.wind = WindUnit::kph, u.pressure = PressureUnit::hpa, u.rain = RainUnit::mm, u.temp = TempUnit::C;
    u.wunit = QStringLiteral("km/h");
    u.bunit = QStringLiteral("hPa");
    u.runit = QStringLiteral("mm");
    u.tunit = QStringLiteral(" °C");
    return u;
}

void setBoxes(TextBox* boxes, num::Shown* numbers, double& peak, int m)
{
    const double day = 2 * M_PI * m / 1440.0;
    const double values[10] = {8 + 6 * std::sin(day), 70 - 20 * std::sin(day), 12 + 8 * std::sin(3 * day),
                               1008 + 6 * std::sin(day * 0.7), std::max(0.0, 3 * std::sin(day * 5)),
                               4 + 5 * std::sin(day), 0, 0, 20.5 + std::sin(day), 45 + 5 * std::sin(day)};
    for (int s = 0; s < 10; ++s) {
        boxes[s].Text = num::dot(num::roundHalfEven(values[s], 1));
        numbers[s] = num::Shown::of(num::roundHalfEven(values[s], 1), num::Precision::Double, QLatin1Char('.'));
    }
    boxes[Gust].Text = QStringLiteral("20");
    numbers[Gust] = {20};
    const int direction = int(200 + 100 * std::sin(2 * day));
    boxes[WindDirection].Text = QStringLiteral("Avg. %1°").arg(direction);
    numbers[WindDirection] = {double(direction)};
    peak = values[AverageWind] + 7;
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
    TextBox boxes[10];
    num::Shown numbers[10];
    const QDateTime start(QDate(2026, 12, 13), QTime(12, 0, 30));
    for (int m = 0; m < 1440; ++m) {
        double peak = 0;
        setBoxes(boxes, numbers, peak, m);
        double peakMs = peak / 3.6;
        const QDateTime at = start.addSecs(60 * m);
        takeMinutePoints(*g, boxes, numbers, peak, peakMs, minuteLabel(at.toString(QStringLiteral("d MMMM HH:mm:ss")), at.date(), 2026));
    }
    return g;
}

void BM_UpdateGraphsFullStore(benchmark::State& state)
{
    auto g = fullStore();
    QTemporaryDir dir;
    CurrentConditions cc;
    ReadingTexts reading;
    StationReading decoded;
    reading.rdattotrain = QStringLiteral("120.5");
    StationClock clock;
    clock.dtvar = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 34));
    clock.dtstring = QStringLiteral("14 December 12:00:34");
    MainWindowLive live;
    BigWindowTexts big;
    Flags flags;
    GraphUpdateContext ctx{*g, cc, reading, decoded, clock, live, big, QStringLiteral("km/h"), flags.bind()};
    ctx.wcorr = 3.6;
    ctx.computerYear = 2026;
    ctx.rnslmPath = dir.filePath(QStringLiteral("rnslm.dat"));
    int m = 0;
    for (auto _ : state) {
        setBoxes(cc.Text2, cc.Text2Number, cc.peakgust, m++ % 1440);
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
