// Panel switching: captions in the current units, GraphSlots, legends, and
// the refresh made of two clicks.
#include "GraphsFixture.h"
#include "graphs/GraphDrawing.h"
#include "graphs/PanelSwitching.h"
#include "platform/ReadableColour.h"

#include <gtest/gtest.h>

using namespace graphs;

namespace {

// The six captions in panel order. Index 0 is the large panel.
QStringList captions(const GraphState& g)
{
    QStringList out;
    for (const Label& l : g.panels.gLabel12)
        out << l.Caption;
    return out;
}

// GraphSlots gives, for each of the ten series, the panel that shows it.
std::vector<int> panelOfSeries(const GraphState& g)
{
    return std::vector<int>(g.GraphSlots, g.GraphSlots + 10);
}

}  // namespace

// A click swaps the clicked small panel's graph with the large one, and every series of the two
// graphs moves too. For example, click 3 sends series 0, 5 and 8 from panel 0 to 3 and series 3
// from 3 to 0. Two clicks on 4 restore the start.
TEST(PanelSwitching, ClicksTable)
{
    struct Case {
        std::vector<int> clicks;
        QStringList captions;
        std::vector<int> panelOfSeries;  // series 0..9
    } cases[] = {
        {{}, {"Temperature  °C", "Humidity %", "Wind Speed km/h", "Barometer hPa", "Rainfall mm/Hr", "Wind Direction °"},
         {0, 1, 2, 3, 4, 0, 2, 5, 0, 1}},
        {{3}, {"Barometer hPa", "Humidity %", "Wind Speed km/h", "Temperature  °C", "Rainfall mm/Hr", "Wind Direction °"},
         {3, 1, 2, 0, 4, 3, 2, 5, 3, 1}},
        {{5, 2}, {"Wind Speed km/h", "Humidity %", "Wind Direction °", "Barometer hPa", "Rainfall mm/Hr", "Temperature  °C"},
         {5, 1, 0, 3, 4, 5, 0, 2, 5, 1}},
        {{4, 4}, {"Temperature  °C", "Humidity %", "Wind Speed km/h", "Barometer hPa", "Rainfall mm/Hr", "Wind Direction °"},
         {0, 1, 2, 3, 4, 0, 2, 5, 0, 1}},
    };
    for (const Case& c : cases) {
        auto g = newStore(metricUnits());
        int redraws = 0;
        for (int i : c.clicks)
            redraws += gPicture1_Click(*g, metricUnits(), true, i);
        // gPicture1_Click returns true when it redraws, and each valid click here is expected to.
        EXPECT_EQ(redraws, int(c.clicks.size())) << "each click redraws";
        EXPECT_EQ(captions(*g), c.captions);
        EXPECT_EQ(panelOfSeries(*g), c.panelOfSeries);
    }
}

TEST(PanelSwitching, LargePanelClickChangesNothing)
{
    auto g = newStore(metricUnits());
    const QStringList before = captions(*g);
    g->panels.gLabel12[0].Caption = QStringLiteral("Temperature");
    // Index 0 is the large panel itself, and -1 and 6 lie outside the six panels. Each of these
    // returns false and leaves the changed caption as it was set.
    for (int index : {0, -1, 6})
        EXPECT_FALSE(gPicture1_Click(*g, metricUnits(), true, index));
    EXPECT_EQ(g->panels.gLabel12[0].Caption, QStringLiteral("Temperature")) << "no rewrite";
}

TEST(PanelSwitching, RefreshFollowsTheUnits)
{
    auto g = newStore(metricUnits());
    gPicture1_Click(*g, metricUnits(), true, 2);
    int redraws = 0;
    // The refresh redraws twice. It rewrites the captions in imperial units and keeps the
    // arrangement from the earlier click on 2.
    refreshGraphPanels(*g, imperialUnits(), true, [&] { ++redraws; });
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(captions(*g), (QStringList{"Wind Speed KT", "Humidity %", "Temperature  °F", "Barometer In.Hg",
                                         "Rainfall In./Hr", "Wind Direction °"}));
    // Before the configuration load the unit texts are empty.
    auto early = std::make_unique<GraphState>();
    // Two clicks on panel 1 swap and swap back, so only the captions change, each built with an
    // empty unit text.
    gPicture1_Click(*early, UnitState{}, true, 1);
    gPicture1_Click(*early, UnitState{}, true, 1);
    EXPECT_EQ(captions(*early), (QStringList{"Temperature ", "Humidity %", "Wind Speed ", "Barometer ", "Rainfall /Hr",
                                             "Wind Direction °"}));
    // A caption that names no graph stays and changes no slot.
    early->panels.gLabel12[4].Caption = QStringLiteral("Snow");
    // Clicking panel 4 moves "Snow" into the large panel and the large panel's caption to panel 4.
    // GraphSlots for the rainfall series stays at 4 because "Snow" names no graph.
    early->GraphSlots[RainLastHour] = 4;
    gPicture1_Click(*early, UnitState{}, true, 4);
    EXPECT_EQ(early->panels.gLabel12[0].Caption, QStringLiteral("Snow"));
    EXPECT_EQ(early->panels.gLabel12[4].Caption, QStringLiteral("Temperature "));
    EXPECT_EQ(early->GraphSlots[RainLastHour], 4);
}

TEST(PanelSwitching, LegendTable)
{
    struct Case {
        int click;  // brings this small panel's graph (start arrangement) into the large one
        bool indoor;
        const char* l23;
        const char* l22;
        const char* l24;
    } cases[] = {
        {0, true, "Outdoor", "Indoor", "Dew Point"}, {0, false, "Outdoor", nullptr, "Dew Point"},
        {2, true, "Average", nullptr, "Gust"},       {2, false, "Average", nullptr, "Gust"},
        {1, true, "Indoor", nullptr, "Outdoor"},     {1, false, nullptr, "Outdoor", nullptr},
        {3, true, nullptr, nullptr, nullptr},        {4, false, nullptr, nullptr, nullptr},
        {5, true, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.click << " " << c.indoor);
        auto g = newStore(metricUnits());
        // Click 0 keeps the start arrangement, with temperature already in the large panel, so
        // only setLegends runs for the chosen indoor setting.
        if (c.click)
            gPicture1_Click(*g, metricUnits(), c.indoor, c.click);
        else
            setLegends(g->panels, c.indoor);
        // A legend must be visible exactly when the table gives it a text. Its colour is light red
        // for Indoor, magenta for Dew Point, yellow for Gust and cyan for anything else.
        auto check = [](const Label& l, const char* text) {
            EXPECT_EQ(l.Visible, text != nullptr);
            if (text) {
                EXPECT_EQ(l.Caption, QString::fromLatin1(text));
                const QString t = QString::fromLatin1(text);
                const Rgb expected = t == QLatin1String("Indoor") ? LightRed
                                     : t == QLatin1String("Dew Point") ? Magenta
                                     : t == QLatin1String("Gust") ? Yellow
                                                                     : Cyan;
                // The colour must also reach a contrast ratio of at least 4.5 against black.
                EXPECT_EQ(l.ForeColor, expected);
                // Written on black (the overlays fill their place): readable as text.
                EXPECT_GE(platform::contrastRatio(QColor(l.ForeColor.r, l.ForeColor.g, l.ForeColor.b), Qt::black), 4.5);
            }
        };
        check(g->panels.Label23, c.l23);
        check(g->panels.Label22, c.l22);
        check(g->panels.Label24, c.l24);
    }
}
