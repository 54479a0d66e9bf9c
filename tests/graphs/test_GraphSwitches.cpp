// The display switches: the two states, the indoor item, and the keys in
// the settings file.
#include "GraphsFixture.h"
#include "core/IniFile.h"
#include "graphs/GraphSwitches.h"
#include "graphs/PanelSwitching.h"
#include "platform/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace graphs;

TEST(GraphSwitches, DisableAndEnable)
{
    auto g = newStore(metricUnits());
    bool drawing = true;
    gPicture1_Click(*g, metricUnits(), true, 3);
    const QString large = g->panels.gLabel12[0].Caption;
    mnuDisableGraphs_Click(*g, drawing);
    EXPECT_TRUE(g->display.mnuDisableGraphs.Checked);
    EXPECT_FALSE(g->display.panelsVisible);
    EXPECT_FALSE(drawing);
    EXPECT_TRUE(g->display.Label25Visible);
    EXPECT_FALSE(g->display.mnuInGraphs.Enabled);
    for (const Label& c : g->panels.gLabel12)
        EXPECT_FALSE(c.Visible);
    EXPECT_FALSE(g->panels.gLabel13.Visible || g->panels.Label22.Visible);

    EXPECT_FALSE(mnuInGraphs_Click(*g)) << "greyed out while the display is disabled";
    EXPECT_TRUE(g->display.mnuInGraphs.Checked);

    mnuDisableGraphs_Click(*g, drawing);
    EXPECT_FALSE(g->display.mnuDisableGraphs.Checked);
    EXPECT_TRUE(drawing);
    EXPECT_FALSE(g->display.Label25Visible);
    EXPECT_TRUE(g->display.mnuInGraphs.Enabled);
    EXPECT_TRUE(g->panels.Label22.Visible && g->panels.Label23.Visible && g->panels.Label24.Visible);
    EXPECT_EQ(g->panels.gLabel12[0].Caption, large) << "the arrangement is not touched";
    EXPECT_EQ(GraphsDisabledNotice.size(), 148);
    EXPECT_EQ(GraphsDisabledNotice.count(QLatin1Char('"')), 4);
}

TEST(GraphSwitches, IndoorValues)
{
    auto g = newStore(metricUnits());
    gPicture1_Click(*g, metricUnits(), true, 1);  // Humidity in the large panel
    EXPECT_TRUE(mnuInGraphs_Click(*g));
    EXPECT_FALSE(g->display.mnuInGraphs.Checked);
    EXPECT_EQ(g->grmax, 7);
    EXPECT_FALSE(g->panels.Label23.Visible);
    EXPECT_TRUE(g->panels.Label22.Visible);
    EXPECT_EQ(g->panels.Label22.Caption, QStringLiteral("Outdoor"));
    EXPECT_FALSE(g->panels.Label24.Visible);
    EXPECT_TRUE(mnuInGraphs_Click(*g));
    EXPECT_EQ(g->grmax, 9);
    EXPECT_EQ(g->panels.Label23.Caption, QStringLiteral("Indoor"));
}

TEST(GraphSwitches, SettingsKeys)
{
    QTemporaryDir dir;
    clsIniFile ini;
    ini.File = dir.filePath(QStringLiteral("Ostrel.ini"));
    struct Case {
        QByteArray file;
        bool disabled, indoor;
    } cases[] = {
        {"", false, true},
        {"[Main]\r\nDrwGrafs=True\r\nInGraphs=True\r\n", true, true},
        {"[Main]\r\nDrwGrafs=true\r\nInGraphs=False\r\n", false, false},
        {"[Main]\r\nDrwGrafs=\r\nInGraphs=yes\r\n", false, false},
        {"[main]\r\ndrwgrafs=True\r\n", true, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::replaceFile(ini.File, c.file));
        const GraphSwitchKeys k = readGraphSwitches(ini);
        EXPECT_EQ(k.DrwGrafs, c.disabled) << c.file.constData();
        EXPECT_EQ(k.InGraphs, c.indoor) << c.file.constData();
        auto g = newStore(metricUnits());
        bool drawing = true;
        applyGraphSwitches(*g, drawing, k);
        EXPECT_EQ(drawing, !c.disabled);
        EXPECT_EQ(g->grmax, c.indoor ? 9 : 7);
        EXPECT_EQ(g->display.Label25Visible, c.disabled);
    }

    auto g = newStore(metricUnits());
    bool drawing = true;
    mnuDisableGraphs_Click(*g, drawing);
    writeGraphSwitches(ini, *g);
    EXPECT_EQ(ini.GetSetting(QStringLiteral("Main"), QStringLiteral("DrwGrafs"), QString()), QStringLiteral("True"));
    EXPECT_EQ(ini.GetSetting(QStringLiteral("Main"), QStringLiteral("InGraphs"), QString()), QStringLiteral("True"));
    mnuDisableGraphs_Click(*g, drawing);
    mnuInGraphs_Click(*g);
    writeGraphSwitches(ini, *g);
    EXPECT_EQ(readGraphSwitches(ini).DrwGrafs, false);
    EXPECT_EQ(ini.GetSetting(QStringLiteral("Main"), QStringLiteral("InGraphs"), QString()), QStringLiteral("False"));
}
