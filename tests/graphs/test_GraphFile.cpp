// grafdata.dat: the layout, the round trip, the load with the gap filled,
// the age limits, damaged files, the save's label repair, the reset and the
// graph watchdog.
#include "GraphsFixture.h"
#include "support/LocaleScope.h"
#include "graphs/GraphFile.h"
#include "graphs/GraphText.h"
#include "graphs/GraphWatchdog.h"
#include "platform/Files.h"
#include "publish/PublishWorld.h"
#include "support/Fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <vector>
#include <gtest/gtest.h>

using namespace graphs;

namespace {

// The reading's time: the console's wall-clock time, as the program holds it.
const QDateTime Now(QDate(2026, 12, 14), QTime(12, 0, 30), Qt::UTC);

class GraphFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<GraphState> g = newStore(metricUnits());
    FlagSet flags;
    QStringList logged;
    int refreshes = 0, points = 0;

    GraphFileContext context(const QDateTime& dtvar = Now)
    {
        GraphFileContext ctx{*g, flags.bind(), dtvar, QDateTime(QDate(2026, 12, 20), QTime(8, 0)), dir.path()};
        ctx.log = [this](const QString& m) { logged << m; };
        ctx.refreshPanels = [this] { ++refreshes; };
        ctx.addMinutePoint = [this] { ++points; };
        return ctx;
    }
    QString path() const { return dir.filePath(QStringLiteral("grafdata.dat")); }
    QList<QByteArray> fileLines() const
    {
        QList<QByteArray> l = platform::readFile(path()).split('\n');
        l.removeLast();
        return l;
    }
    // A store of n points of the plausible day, its newest label at `newest`,
    // saved and then replaced by an empty store.
    void saved(int n, const QDateTime& newest)
    {
        fillDay(*g, false, n, newest);
        GraphFileContext ctx = context(newest);
        ASSERT_TRUE(SaveGraphData(ctx));
        g = newStore(metricUnits());
    }
    void load(const QDateTime& dtvar)
    {
        GraphFileContext ctx = context(dtvar);
        loadgrafdata(ctx);
    }
};

}  // namespace

TEST_F(GraphFile, Layout)
{
    fillDay(*g, false, 2, Now);
    GraphFileContext ctx = context();
    SaveGraphData(ctx);
    const QList<QByteArray> lines = fileLines();
    ASSERT_EQ(lines.size(), 3 + 60 + 11 * 3);
    for (const QByteArray& l : lines)
        EXPECT_TRUE(l.endsWith('\r'));
    EXPECT_EQ(lines[0], "14 Dec 2026 12:00:30\r");
    EXPECT_EQ(lines[1], " 2 \r");
    EXPECT_EQ(lines[2], " 2 \r");
    EXPECT_EQ(lines[3], "-40 \r");  // row 0: -40, 60, .5
    EXPECT_EQ(lines[4], " 60 \r");
    EXPECT_EQ(lines[5], " .5 \r");
    EXPECT_EQ(lines[63], "                    \r") << "slot 0 carries no label";
    EXPECT_EQ(lines[64], " 2 \r") << "record 0 carries the counts";
    EXPECT_EQ(lines[74], "11:59:30 12/14/2026 \r");
    EXPECT_EQ(lines[85], "12:00:30 12/14/2026 \r");
}

TEST_F(GraphFile, FullStoreRoundTrip)
{
    g = newStore(imperialUnits());
    fillDay(*g, true, 1440, Now);
    const auto before = std::make_unique<GraphState>(*g);
    GraphFileContext ctx = context();
    SaveGraphData(ctx);
    EXPECT_EQ(fileLines().size(), 15914);
    g = newStore(imperialUnits());
    load(Now.addSecs(30));
    ASSERT_EQ(g->numsamples, 1440);
    for (int s = 0; s < SeriesCount; ++s)
        for (int p = 0; p <= 1440; ++p)
            ASSERT_EQ(g->GraphSeries[s][p], before->GraphSeries[s][p]) << s << " " << p;
    for (int p = 1; p <= 1440; ++p)
        ASSERT_EQ(g->GraphTimes[p], before->GraphTimes[p]) << p;
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(g->GraphScales[r][c], before->GraphScales[r][c]) << r << " " << c;
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(points, 1);
    EXPECT_TRUE(g->grafsjustloaded);
    EXPECT_TRUE(g->havegrafdata);
    EXPECT_EQ(g->panels.gLabel13.Caption, before->GraphTimes[1].left(5));
}

// Gaps of various lengths: the points kept, the repeats, the labels.
TEST_F(GraphFile, LoadFillsTheGap)
{
    struct Case {
        int stored;
        qint64 ageSeconds;
        bool loaded;
        int points;     // afterwards
        int keptFrom;   // the first stored point kept
        int filled;     // "??" points at the end
    } cases[] = {
        {100, 59, true, 100, 1, 0},
        {1000, 100 * 60, true, 1100, 1, 100},
        {1000, 600 * 60 + 59, true, 1440, 161, 600},
        {1440, 60, true, 1440, 2, 1},
        {1440, 3 * 60, true, 1440, 4, 3},
        {1000, 86400, true, 1440, 0, 1440},
        {1000, 86401, false, 0, 0, 0},
        {1000, -1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 points, %2 s").arg(c.stored).arg(c.ageSeconds).toStdString());
        const QDateTime newest = Now.addSecs(-c.ageSeconds);
        fillDay(*g, false, c.stored, newest);
        const auto original = std::make_unique<GraphState>(*g);
        GraphFileContext save = context(newest);
        SaveGraphData(save);
        g = newStore(metricUnits());
        points = 0;
        load(Now);
        EXPECT_TRUE(g->havegrafdata);
        EXPECT_EQ(g->grafsjustloaded, c.loaded);
        if (!c.loaded) {
            EXPECT_EQ(g->numsamples, 0);
            EXPECT_EQ(g->GraphSeries[0][0], 0);
            EXPECT_TRUE(QFile::exists(path())) << "a file too old or from the future is left as it is";
            continue;
        }
        EXPECT_EQ(points, 1);
        EXPECT_EQ(g->numsamples, c.points);
        for (int s = 0; s < SeriesCount; ++s)
            EXPECT_EQ(g->GraphSeries[s][0], c.points);
        const int kept = c.points - c.filled;
        for (int i = 1; i <= kept; ++i) {
            ASSERT_EQ(g->GraphSeries[OutdoorTemp][i], original->GraphSeries[OutdoorTemp][c.keptFrom + i - 1]) << i;
            ASSERT_EQ(g->GraphTimes[i], original->GraphTimes[c.keptFrom + i - 1]) << i;
        }
        for (int i = kept + 1; i <= c.points; ++i) {
            ASSERT_EQ(g->GraphTimes[i], QStringLiteral("??                  ")) << i;
            for (int s = 0; s < SeriesCount; ++s)
                ASSERT_EQ(g->GraphSeries[s][i], original->GraphSeries[s][c.stored]) << s << " " << i;
        }
        g = newStore(metricUnits());
    }
}

// The labels carry the computer's year; the stamp takes the reading's, as
// the day files do: a console whose date lies in the next year (its clock
// past midnight on 31 December, or set ahead) leaves a file the next start
// reads as minutes old.
TEST_F(GraphFile, TheStampTakesTheYearOfTheReading)
{
    const QDateTime newest(QDate(2027, 1, 2), QTime(0, 10, 30), Qt::UTC);
    for (int m = 0; m < 5; ++m) {
        const QDateTime at = newest.addSecs(60 * (m - 4));
        double peak = 0, peakMs = 0;
        takeMinutePoints(*g, dayMinute(m, false).readings, peak, peakMs,
                         minuteLabel(at.toString("HH:mm:ss"), at.date(), 2026));
    }
    ASSERT_EQ(g->GraphTimes[5].trimmed(), "00:10:30 1/2/2026");
    GraphFileContext ctx = context(newest);
    ASSERT_TRUE(SaveGraphData(ctx));
    EXPECT_EQ(fileLines()[0], "02 Jan 2027 00:10:30\r");
    g = newStore(metricUnits());
    load(newest.addSecs(130));
    EXPECT_TRUE(g->grafsjustloaded);
    EXPECT_EQ(g->numsamples, 7);
}

// The stamp is the console's wall-clock time: read back in an hour the
// computer's zone repeats (New York, the first Sunday of November), it is
// the same hour as the reading's, and the gap is the minutes between.
TEST_F(GraphFile, AStampInTheHourTheZoneRepeatsReadsAsTheConsolesTime)
{
    TimeZoneScope tz("America/New_York");
    const QDateTime newest(QDate(2027, 11, 7), QTime(1, 58, 30), Qt::UTC);
    saved(10, newest);
    EXPECT_EQ(fileLines()[0], "07 Nov 2027 01:58:30\r");
    load(newest.addSecs(130));
    EXPECT_TRUE(g->grafsjustloaded);
    EXPECT_EQ(g->numsamples, 12);
}

TEST_F(GraphFile, SaveConditionsAndTheNewestLabel)
{
    GraphFileContext ctx = context();
    fillDay(*g, false, 1, Now);
    EXPECT_TRUE(SaveGraphData(ctx));
    EXPECT_FALSE(QFile::exists(path())) << "one point is not saved";

    fillDay(*g, false, 3, Now);
    for (bool* condition : {&flags.fullystarted, &flags.GraphsDisplayed}) {
        *condition = false;
        SaveGraphData(ctx);
        EXPECT_FALSE(QFile::exists(path()));
        *condition = true;
    }

    const int n = g->numsamples;
    g->GraphTimes[n] = fixedLabel(QStringLiteral("??"));
    SaveGraphData(ctx);
    EXPECT_EQ(g->GraphTimes[n], QStringLiteral("14 Dec 2026 12:00:30"));
    EXPECT_EQ(fileLines()[0], "14 Dec 2026 12:00:30\r");

    g->GraphTimes[n] = fixedLabel(QStringLiteral("garbage"));
    SaveGraphData(ctx);
    EXPECT_EQ(g->GraphTimes[n], QStringLiteral("20 Dec 2026 08:00:00"));
    EXPECT_EQ(fileLines()[0], "20 Dec 2026 08:00:00\r");
}

TEST_F(GraphFile, AFailedSaveIsLoggedOnce)
{
    fillDay(*g, false, 5, Now);
    QDir(dir.path()).mkdir(QStringLiteral("grafdata.dat"));  // a folder where the file should go
    GraphFileContext ctx = context();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(SaveGraphData(ctx));
    EXPECT_EQ(logged.size(), 1);
    load(Now);  // a folder by the file's name is no file
    EXPECT_TRUE(g->havegrafdata);
}

// Damaged files are set aside as grafdata.bad with one log line, and the
// store keeps what it holds.
TEST_F(GraphFile, DamagedFilesAreSetAside)
{
    fillDay(*g, false, 10, Now);
    GraphFileContext ctx = context();
    SaveGraphData(ctx);
    const QByteArray good = platform::readFile(path());
    QList<QByteArray> goodLines = good.split('\n');

    auto withLine = [&](int index, const QByteArray& text) {
        QList<QByteArray> l = goodLines;
        l[index] = text + '\r';
        return l.join('\n');
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated in the records", good.left(good.size() / 2)},
        {"truncated in the header", good.left(200)},
        {"count not a number", withLine(1, "ten")},
        {"count above 1440", withLine(1, " 1441 ")},
        {"huge count", withLine(1, " 99999999999 ")},
        {"negative count", withLine(1, "-3 ")},
        {"numsamples not a number", withLine(2, "")},
        {"stamp not a date", withLine(0, "yesterday")},
        {"one line too many", good + " 5 \r\n"},
        {"count one too small", withLine(1, " 9 ")},
        {"count one too large", withLine(1, " 11 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = newStore(metricUnits());
        store->GraphSeries[OutdoorTemp][0] = 1;
        store->GraphSeries[OutdoorTemp][1] = 42;
        store->numsamples = 1;
        g = std::move(store);
        QFile::remove(dir.filePath(QStringLiteral("grafdata.bad")));
        ASSERT_TRUE(platform::replaceFile(path(), c.bytes));
        logged.clear();
        refreshes = points = 0;
        load(Now);
        EXPECT_FALSE(QFile::exists(path()));
        EXPECT_EQ(platform::readFile(dir.filePath(QStringLiteral("grafdata.bad"))), c.bytes);
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].startsWith(QStringLiteral(" Graph data file grafdata.dat ignored ("))) << logged[0].toStdString();
        EXPECT_EQ(g->GraphSeries[OutdoorTemp][1], 42);
        EXPECT_EQ(g->numsamples, 1);
        EXPECT_TRUE(g->havegrafdata);
        EXPECT_FALSE(g->grafsjustloaded);
        EXPECT_EQ(refreshes + points, 0);
    }
}

// Lines that are not numbers leave the value they would replace; ".5",
// "0.5" and "0,5" read alike.
TEST_F(GraphFile, NumberLinesThatAreNotNumbers)
{
    fillDay(*g, false, 4, Now);
    GraphFileContext ctx = context();
    SaveGraphData(ctx);
    QList<QByteArray> lines = platform::readFile(path()).split('\n');
    const int record2 = 63 + 2 * 11;
    lines[record2 + 1] = "warm\r";     // series 0, point 2
    lines[record2 + 2] = " 0,5 \r";    // series 1
    lines[record2 + 3] = "0.5\r";      // series 2
    lines[record2 + 4] = " 1e39 \r";   // series 3: beyond a 32-bit float
    lines[3] = "nan\r";                // scale row 0 minimum
    ASSERT_TRUE(platform::replaceFile(path(), lines.join('\n')));
    g = newStore(metricUnits());
    g->GraphSeries[OutdoorTemp][2] = -7;
    g->GraphSeries[Pressure][2] = 999;
    load(Now);
    EXPECT_EQ(g->GraphSeries[OutdoorTemp][2], -7);
    EXPECT_EQ(g->GraphSeries[OutdoorHum][2], 0.5f);
    EXPECT_EQ(g->GraphSeries[AverageWind][2], 0.5f);
    EXPECT_EQ(g->GraphSeries[Pressure][2], 999);
    EXPECT_EQ(g->GraphScales[0][0], -40);
    EXPECT_EQ(g->numsamples, 4);
}

TEST_F(GraphFile, MissingFile)
{
    flags.policy.firstErrorMet();
    load(Now);
    EXPECT_TRUE(g->havegrafdata);
    EXPECT_FALSE(g->grafsjustloaded);
    EXPECT_FALSE(flags.policy.DuplicateError());
    EXPECT_EQ(refreshes + points, 0);
}

TEST_F(GraphFile, ResetAsksFirst)
{
    fillDay(*g, false, 20, Now);
    GraphFileContext ctx = context();
    SaveGraphData(ctx);
    ScriptedBoxes boxes;
    boxes.answers = {platform::MsgResult::No};
    const auto before = std::make_unique<GraphState>(*g);
    EXPECT_FALSE(ResetGraphs(ctx, boxes, metricUnits()));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel message"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Warning !! All graph data will be lost.\r\n"
                                                  "Are you sure you want to completely reset the graphs?"));
    EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Question);
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(g->numsamples, 20);
    EXPECT_EQ(std::memcmp(g->GraphScales, before->GraphScales, sizeof g->GraphScales), 0);
    EXPECT_EQ(refreshes, 0);

    boxes.answers = {platform::MsgResult::Yes};
    EXPECT_TRUE(ResetGraphs(ctx, boxes, metricUnits()));
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(g->numsamples, 0);
    for (int s = 0; s < SeriesCount; ++s) {
        EXPECT_EQ(g->GraphSeries[s][0], 0);
        EXPECT_EQ(g->GraphSeries[s][20], 0);
    }
    EXPECT_EQ(g->GraphTimes[5].trimmed(), QString());
    EXPECT_EQ(g->GraphScales[3][1], 1051) << "defaults restored";
    EXPECT_EQ(g->GraphScales[RangeRow][RangeLower], 60) << "ranges restarted";
    EXPECT_EQ(refreshes, 1);
}

TEST(GraphWatchdog, FiresOnTheNinthTickWithoutAnUpdate)
{
    GraphState g;
    for (int tick = 1; tick <= 8; ++tick)
        EXPECT_FALSE(GrFailTimer_Timer(g, true, true)) << tick;
    EXPECT_TRUE(GrFailTimer_Timer(g, true, true));
    EXPECT_EQ(g.MissedGraph, 0);

    // Before start-up has drawn the graphs the ticks are not counted.
    for (int tick = 0; tick < 20; ++tick) {
        EXPECT_FALSE(GrFailTimer_Timer(g, false, true));
        EXPECT_FALSE(GrFailTimer_Timer(g, true, false));
    }
    EXPECT_EQ(g.MissedGraph, 0);

    // Right after a load the count grows but nothing is caught up.
    g.grafsjustloaded = true;
    for (int tick = 0; tick < 12; ++tick)
        EXPECT_FALSE(GrFailTimer_Timer(g, true, true));
    EXPECT_EQ(g.MissedGraph, 12);
    g.grafsjustloaded = false;
    EXPECT_TRUE(GrFailTimer_Timer(g, true, true));
}

// Under a German locale: the stamp carries the German month abbreviation,
// labels the German short date, numbers stay with "."; a file written in
// English is read too.
TEST_F(GraphFile, RoundTripInAnotherLocale)
{
    fillDay(*g, false, 30, Now);
    GraphFileContext english = context();
    SaveGraphData(english);
    {
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        g = newStore(metricUnits());
        load(Now);
        EXPECT_EQ(g->numsamples, 30) << "an English stamp is read in a German locale";

        g = newStore(metricUnits());
        QFile::remove(path());
        fillDay(*g, false, 30, Now);
        EXPECT_TRUE(g->GraphTimes[30].startsWith(QStringLiteral("12:00:30 14.12.2026")));
        GraphFileContext ctx = context();
        SaveGraphData(ctx);
        const QList<QByteArray> lines = fileLines();
        EXPECT_EQ(lines[0], "14 Dez. 2026 12:00:30\r");
        EXPECT_EQ(lines[4], " 60 \r");
        EXPECT_EQ(lines[5], " .5 \r");
        g = newStore(metricUnits());
        load(Now.addSecs(120));
        EXPECT_EQ(g->numsamples, 32);
    }
}

// The gust of the last hour comes back with the store: the newest 61 gust
// points of the file in m/s (km/h here). A reset empties it; the start-of-day
// load's emptying after a change of units leaves it.
TEST_F(GraphFile, GustOfTheLastHourFollowsTheLoadAndTheReset)
{
    fillDay(*g, false, 100, Now);
    std::vector<double> newest;
    for (int p = 40; p <= 100; ++p)
        newest.push_back(g->GraphSeries[Gust][p]);
    GraphFileContext save = context();
    SaveGraphData(save);
    g = newStore(metricUnits());
    GraphFileContext ctx = context();
    ctx.wcorr = 3.6;
    loadgrafdata(ctx);
    ASSERT_EQ(g->gustHour.count, 61);
    for (int i = 0; i < 61; ++i)
        EXPECT_NEAR(g->gustHour.ms[i] * 3.6, newest[size_t(i)], 1e-4) << i;

    emptyGraphStore(*g, metricUnits());
    EXPECT_EQ(g->gustHour.count, 61);
    ScriptedBoxes boxes;
    boxes.answers = {platform::MsgResult::Yes};
    ASSERT_TRUE(ResetGraphs(ctx, boxes, metricUnits()));
    EXPECT_EQ(g->gustHour.count, 0);
}
