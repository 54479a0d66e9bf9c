// The display switches: the two states and the indoor item.
#include "GraphsFixture.h"
#include "graphs/GraphSwitches.h"
#include "graphs/PanelSwitching.h"

#include <gtest/gtest.h>

using namespace graphs;

namespace {

// The menu ticks and the drawing switch as the program keeps them.
struct Items {
    // Start values for the switches: not disabled, indoor values shown, graph drawing on. bind()
    // builds the GraphSwitchItems from these fields, and the tests read what each switch call
    // changed from them.
    bool DrwGrafs = false, InGraphs = true, GraphDrawing = true;
    MenuItem mnuInGraphs;
    GraphSwitchItems bind() { return {DrwGrafs, InGraphs, mnuInGraphs, GraphDrawing}; }
};

}  // namespace

TEST(GraphSwitches, DisableAndEnable)
{
    auto g = newStore(metricUnits());
    Items m;
    // Putting graph 3 into the large panel first lets the last checks show that disabling and
    // enabling leave that arrangement's caption alone.
    gPicture1_Click(*g, metricUnits(), true, 3);
    const QString large = g->panels.gLabel12[0].Caption;
    // The first call disables the display: DrwGrafs goes on; the panels, graph drawing and the
    // indoor menu item go off; Label25 shows; every panel caption and legend is hidden.
    mnuDisableGraphs_Click(*g, m.bind());
    EXPECT_TRUE(m.DrwGrafs);
    EXPECT_FALSE(g->display.panelsVisible);
    EXPECT_FALSE(m.GraphDrawing);
    EXPECT_TRUE(g->display.Label25Visible);
    EXPECT_FALSE(m.mnuInGraphs.Enabled);
    for (const Label& c : g->panels.gLabel12)
        EXPECT_FALSE(c.Visible);
    EXPECT_FALSE(g->panels.gLabel13.Visible || g->panels.Label22.Visible);

    // While the display is disabled, the indoor click returns false and InGraphs keeps its value
    // of true.
    EXPECT_FALSE(mnuInGraphs_Click(*g, m.bind())) << "greyed out while the display is disabled";
    EXPECT_TRUE(m.InGraphs);

    // The same call toggles back, restoring each flag and showing the three legend labels again.
    mnuDisableGraphs_Click(*g, m.bind());
    EXPECT_FALSE(m.DrwGrafs);
    EXPECT_TRUE(m.GraphDrawing);
    EXPECT_TRUE(g->display.panelsVisible);
    EXPECT_FALSE(g->display.Label25Visible);
    EXPECT_TRUE(m.mnuInGraphs.Enabled);
    EXPECT_TRUE(g->panels.Label22.Visible && g->panels.Label23.Visible && g->panels.Label24.Visible);
    EXPECT_EQ(g->panels.gLabel12[0].Caption, large) << "the arrangement is not touched";
    EXPECT_EQ(GraphsDisabledNotice.size(), 148);
    EXPECT_EQ(GraphsDisabledNotice.count(QLatin1Char('"')), 4);
}

TEST(GraphSwitches, IndoorValues)
{
    auto g = newStore(metricUnits());
    Items m;
    // Click 1 swaps humidity into the large panel. Its legends are the ones that depend on the
    // indoor setting.
    gPicture1_Click(*g, metricUnits(), true, 1);  // Humidity in the large panel
    EXPECT_TRUE(mnuInGraphs_Click(*g, m.bind()));
    EXPECT_FALSE(m.InGraphs);
    // With indoor values off grmax is 7. The second click below turns them back on and grmax
    // returns to 9.
    EXPECT_EQ(g->grmax, 7);
    EXPECT_FALSE(g->panels.Label23.Visible);
    EXPECT_TRUE(g->panels.Label22.Visible);
    EXPECT_EQ(g->panels.Label22.Caption, QStringLiteral("Outdoor"));
    EXPECT_FALSE(g->panels.Label24.Visible);
    EXPECT_TRUE(mnuInGraphs_Click(*g, m.bind()));
    EXPECT_TRUE(m.InGraphs);
    EXPECT_EQ(g->grmax, 9);
    EXPECT_EQ(g->panels.Label23.Caption, QStringLiteral("Indoor"));
}
