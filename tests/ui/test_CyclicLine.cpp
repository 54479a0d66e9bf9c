/*
 * Tests the large text window's rotating line. Each timer tick advances DisCount to the next item
 * from 1 to 11 ticked in the marquee settings, and writes that item's text to Label9. SetUp gives
 * every item a distinct reading so the line shows which item it is. item(n) is the text expected
 * for item n. tick() resets the marquee settings, ticks the listed items and runs the timer
 * handler once. Later tests cover the window's buttons, the marquee dialog's Done, the timer's
 * start at load, and the window's load geometry.
 */
#include "support/StationProgramFixture.h"

#include "app/Program.h"
#include "ui/CyclicLine.h"
#include "ui/MarqueeSettings.h"
#include "ui/LargeTextWindow.h"

#include <vector>

namespace {

class CyclicLine : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        // A reading for every item, each its own, so the line tells which
        // item it shows.
        setUnits(QStringLiteral("km/h"), QStringLiteral("hPa"), QStringLiteral("mm"), QStringLiteral("C"));
        // The readings are set with these units, so the expected texts show °C, mm and km/h.
        const UnitState& u = p->units;
        CurrentConditions& c = p->stationLink.cc;
        c.heatIndex.set(27.3, u);
        c.heatIndex.fahrenheit = 81.1;
        c.chill.set(-4.5, u);
        c.dewPoint.set(9.1, u);
        c.rainRate.set(2.5, u);
        p->dayRecords.ext.rainSince.total.shows = qty::Shows::Value;
        p->dayRecords.ext.rainSince.total.value = 7;
        p->dayRecords.ext.rainSince.total.units = u;
        p->dayRecords.ext.rainSince.phrase = QStringLiteral(" 9.00am ");
        p->stationLink.rainRing.hour.sum = 1.5f;
        p->stationLink.rainRing.hour.shown.set(1.5, u);
        c.indoorTemp.set(20.3, u);
        c.indoorHum.set(40, u);
        c.indoorHum.digits = {0x40, 2};
        p->graphing.graph.gustOfLastHour.set(24.5, u);
        p->dayRecords.sunDisplay.DisSunrise = QStringLiteral("Sunrise at 08:01");
        p->dayRecords.sunDisplay.DisSunset = QStringLiteral("Sunset at 15:52");
    }
    // What item n shows of those readings.
    static QString item(int n)
    {
        static const char* const texts[] = {
            "Heat Index +27.3 \u00B0C",
            "Wind Chill -4.5 \u00B0C",
            "Dew Point +9.1 \u00B0C",
            "Peak rainfall Rate 2.5 mm/Hr.",
            "Rainfall Since 9.00am 7 mm",
            "Rainfall in the last hour\r\n1.5 mm",
            "Indoor Temperature +20.3 \u00B0C",
            "Indoor Humidity 40 %",
            "Maximum wind gust in last hour\r\n24.5 km/h",
            "Sunrise at 08:01",
            "Sunset at 15:52",
        };
        // Items are numbered from 1, as the marquee keys number them.
        return QString::fromUtf8(texts[n - 1]);
    }
    void tick(const std::vector<int>& items)
    {
        // Resetting first makes sure no item from an earlier tick stays ticked.
        p->settings.marquee = MarqueeSettings{};
        for (int n : items)
            for (const MarqueeKey& k : kMarqueeKeys)
                if (k.item == n)
                    p->settings.marquee.*k.field = true;
        OstrelBIG_Timer1_Timer(p->ui.marquee);
    }
    QString line() const { return p->desktop.bigWindow.Label9.Caption; }
};

TEST_F(CyclicLine, StepsThroughTheTickedItemsInCycleOrder)
{
    // After each tick DisCount is one past the item shown, with 12 wrapping to 1. For {3, 6} from
    // 7, nothing is ticked from 7 to 11, so the search restarts at 1: it shows 3 (leaving 4), then
    // 6 (7), then 3 again (4).
    struct Case {
        std::vector<int> ticked;
        int count;                  // DisCount before the first tick
        std::vector<int> shown;     // item per tick (0: the placeholder)
        int countAfter;
    } cases[] = {
        {{}, 1, {0, 0}, 1},
        {{}, 7, {0}, 7},  // nothing ticked: the counter keeps its value
        {{4}, 1, {4, 4, 4}, 5},
        {{2, 9}, 1, {2, 9, 2, 9}, 10},
        {{1, 5, 11}, 1, {1, 5, 11, 1}, 2},
        {{11}, 1, {11, 11}, 1},
        {{3, 6}, 7, {3, 6, 3}, 4},       // past the last ticked item: from item 1 on
        {{2, 9}, 12, {2}, 3},            // a count above 11 starts again at 1
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 10, {10, 11, 1, 2}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.ticked) + " from " + std::to_string(k.count));
        p->desktop.bigWindow.DisCount = k.count;
        for (int n : k.shown) {
            tick(k.ticked);
            if (n == 0) {
                EXPECT_EQ(line(), "**  Ostrel  **");
                // Nothing ticked shows the placeholder and clears ValidItems.
                EXPECT_FALSE(p->desktop.bigWindow.ValidItems);
            } else {
                EXPECT_EQ(line(), item(n));
                EXPECT_TRUE(p->desktop.bigWindow.ValidItems);
            }
        }
        EXPECT_EQ(p->desktop.bigWindow.DisCount, k.countAfter);
    }
}

TEST_F(CyclicLine, ItemsSwitchedOnAndOffJoinAndLeaveAtTheirPlace)
{
    p->desktop.bigWindow.DisCount = 1;
    tick({2, 9});
    EXPECT_EQ(line(), item(2));
    // 5 ticked meanwhile: it comes before 9.
    tick({2, 5, 9});
    EXPECT_EQ(line(), item(5));
    // 9 switched off: the cycle goes round to 2.
    tick({2, 5});
    EXPECT_EQ(line(), item(2));
    // Everything off: the placeholder, the counter stays where it was.
    tick({});
    EXPECT_EQ(line(), "**  Ostrel  **");
    // 2 left the counter at 3 and 5 left it at 6. The wrap back to 2 left 3 again, and the empty
    // tick kept it there.
    EXPECT_EQ(p->desktop.bigWindow.DisCount, 3);
    tick({7});
    EXPECT_EQ(line(), item(7));
}

TEST_F(CyclicLine, AnUnwrittenItemShowsAnEmptyLineAndTicksHideTheButtons)
{
    // With the sunrise text empty, item 10 still counts as valid but writes an empty line.
    p->dayRecords.sunDisplay.DisSunrise.clear();
    p->desktop.bigWindow.fbbVisible[0] = p->desktop.bigWindow.fbbVisible[1] = true;
    tick({10});
    EXPECT_EQ(line(), "");
    EXPECT_TRUE(p->desktop.bigWindow.ValidItems);
    EXPECT_FALSE(p->desktop.bigWindow.fbbVisible[0]);
    EXPECT_FALSE(p->desktop.bigWindow.fbbVisible[1]);
    // The mouse over the window shows them again, except at the corner.
    OstrelBIG_Form_MouseMove(p->ui.largeText, 120, 40);
    EXPECT_TRUE(p->desktop.bigWindow.fbbVisible[0] && p->desktop.bigWindow.fbbVisible[1]);
    OstrelBIG_Form_MouseMove(p->ui.largeText, 0, 0);
    EXPECT_FALSE(p->desktop.bigWindow.fbbVisible[0] || p->desktop.bigWindow.fbbVisible[1]);
    OstrelBIG_Form_MouseMove(p->ui.largeText, 0, 5);
    EXPECT_TRUE(p->desktop.bigWindow.fbbVisible[0] && p->desktop.bigWindow.fbbVisible[1]);
}

TEST_F(CyclicLine, DoneRestartsTheCycleAtTheFirstTickedItem)
{
    p->desktop.bigWindow.DisCount = 1;
    for (int i = 0; i < 4; ++i)
        tick({2, 7, 9});
    EXPECT_EQ(line(), item(2));  // 2, 7, 9, 2
    p->desktop.bigWindow.Enabled = false;
    p->windows().show(Form::FrmMarquee);
    // Done re-enables the large window, hides the dialog and restarts the cycle. The next tick
    // therefore shows item 2, where it would otherwise have shown 7.
    FrmMarquee_Command1_Click(p->ui.marquee);
    EXPECT_TRUE(p->desktop.bigWindow.Enabled);
    EXPECT_FALSE(p->windows().isVisible(Form::FrmMarquee));
    OstrelBIG_Timer1_Timer(p->ui.marquee);
    EXPECT_EQ(line(), item(2));
}

TEST_F(CyclicLine, TheTimerRunsTheLineFromTheWindowsLoadAndRestsWhileClosing)
{
    EXPECT_FALSE(p->desktop.BIGTimer1.isActive());
    p->desktop.bigWindow.DisCount = 5;
    // Load resets DisCount to 1 and starts the timer at 5000 ms.
    OstrelBIG_Form_Load(p->ui.largeText);
    EXPECT_TRUE(p->desktop.BIGTimer1.isActive());
    EXPECT_EQ(p->desktop.BIGTimer1.interval(), 5000);
    EXPECT_EQ(p->desktop.bigWindow.DisCount, 1);
    // DisDew ticks item 3, the dew point.
    p->settings.marquee.DisDew = true;
    emit p->desktop.BIGTimer1.tick();
    EXPECT_EQ(line(), item(3));
    // While the program is closing, ticks leave the line as it was, even with the dew point
    // switched off.
    p->run.ProgramClosing = true;
    p->settings.marquee.DisDew = false;
    emit p->desktop.BIGTimer1.tick();
    EXPECT_EQ(line(), item(3));
    p->desktop.BIGTimer1.stop();
}

TEST_F(CyclicLine, WindowCommands)
{
    p->windows().show(Form::OstrelBIG);
    // Button 1 disables the large window, opens the marquee settings and plays the click sound.
    OstrelBIG_fbb_Click(p->ui.largeText, 1);
    EXPECT_FALSE(p->desktop.bigWindow.Enabled);
    EXPECT_TRUE(p->windows().isVisible(Form::FrmMarquee));
    EXPECT_EQ(sound.played.filter(QStringLiteral("click.WAV")).size(), 1);
    FrmMarquee_Command1_Click(p->ui.marquee);

    // Hide brings a minimised main window back to normal.
    p->windows().setMainState(WindowState::Minimized);
    // Button 0 hides the large window.
    OstrelBIG_fbb_Click(p->ui.largeText, 0);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelBIG));
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
    EXPECT_FALSE(p->desktop.manrestored);

    sound.played.clear();
    // Button 2 plays no click.
    OstrelBIG_fbb_Click(p->ui.largeText, 2);
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(CyclicLine, LoadGeometryFitsTheScreen)
{
    // 100 twips narrower, 450 twips shorter, 10 twips from the top (15 twips a pixel).
    EXPECT_EQ(OstrelBIG_loadGeometry(QRect(0, 0, 1280, 900), 15, 15), QRect(3, 1, 1273, 870));
    // The 100 twips are split equally between the two sides: 50 / 15 rounds to 3 px and 10 / 15 to
    // 1 px, so x 1920 becomes 1923.
    EXPECT_EQ(OstrelBIG_loadGeometry(QRect(1920, 0, 1920, 1080), 15, 15), QRect(1923, 1, 1913, 1050));
    // At 144 dots per inch a pixel is 10 twips.
    EXPECT_EQ(OstrelBIG_loadGeometry(QRect(0, 0, 2560, 1440), 10, 10), QRect(5, 1, 2550, 1395));
}

}  // namespace
