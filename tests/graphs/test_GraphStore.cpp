// The minute update: values from the boxes, limits, the shift of a full
// store, the display ranges, the gust of the last hour, the labels and the
// rain since midnight.
#include "core/NumberText.h"
#include "support/LocaleScope.h"
#include "core/ValueHelpers.h"
#include "station/StationReading.h"
#include "GraphsFixture.h"
#include "graphs/GraphFile.h"
#include "graphs/GraphStore.h"
#include "graphs/GraphText.h"
#include "graphs/RainSinceMidnight.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "formatting/ReadingFormat.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"
#include "support/LocaleScope.h"
#include "support/StationClockAt.h"

#include <QLocale>
#include <QTemporaryDir>
#include <vector>
#include <gtest/gtest.h>

using namespace graphs;

namespace {

// The metric units with factors of 1: km/h shown as m/s, so that the
// numbers read as they are.
UnitState unitFactors()
{
    // Factors of 1 for wind, barometer and rain, so a number set through these units reads back
    // unchanged in the series.
    UnitState u = metricUnits();
    u.wcorr = u.bcorr = u.rcorr = 1;
    return u;
}

// Each test gets a fresh metric store and an empty temporary folder for the rain reference. It
// also gets recorders for the redraw, display-button and log callbacks that the update context
// calls.
class GraphUpdate : public ::testing::Test {
protected:
    std::unique_ptr<GraphState> g = newStore(metricUnits());
    CurrentConditions cc;
    qty::RainLastHour ring;
    StationReading decoded;
    StationClock clock;
    MainWindowLive live;
    FlagSet flags;
    QTemporaryDir dir;
    int redraws = 0;
    std::vector<bool> displayButton;
    QStringList logged;

    void SetUp() override
    {
        // Box texts by series number. Index 4 is the rain box, which goes to the rain ring, and
        // the direction text keeps the "Avg. " prefix the box shows.
        const char* boxes[10] = {"12.5", "71", "9.4", "1012.3", "0", "8.1", "15.2", "Avg. 225°", "20.4", "45"};
        for (int s = 0; s < 10; ++s)
            setBox(s, boxes[s]);
        // The minute's peak becomes the gust point; the first test checks that the update then
        // zeroes it.
        cc.peakgust = 17.3;
        // The rain counter's digits with a digit count of 4; the reference file later holds them
        // as the text "0120".
        decoded.rainTotalDigits = {0x0120, 4};  // the counter as the console sends it
        decoded.rainTotalMM = 120;
        // 10:15:34 is the time that the first point's label and the captions expect.
        at(QDateTime(QDate(2026, 12, 14), QTime(10, 15, 34)));
    }
    void at(const QDateTime& t)
    {
        testclock::at(clock, t);
    }
    GraphUpdateContext context()
    {
        GraphUpdateContext ctx{*g, cc, ring, decoded, clock, live, unitFactors(), flags.bind()};
        // The reference file lives in the test's own folder, so each test starts without one.
        ctx.computerYear = 2026;
        ctx.rnslmPath = dir.filePath(QStringLiteral("rnslm.dat"));
        ctx.newdata = [this] { ++redraws; };
        ctx.setDisplayButton = [this](bool on) { displayButton.push_back(on); };
        ctx.log = [this](const QString& m) { logged << m; };
        return ctx;
    }
    void update()
    {
        // The context is built anew for each call from the fixture's current members, so changes
        // made between updates are seen.
        GraphUpdateContext ctx = context();
        updategraphs(ctx);
    }
    // The reading behind a box as the decoders leave it for the box to show
    // text: "Error", "Calm" or a number (in units whose factors are 1, so
    // that the box shows the number).
    void setBox(int s, const char* text)
    {
        static const UnitState units = unitFactors();
        // Quantities indexed by series number. The rain slot is null because rain returns through
        // the ring before q is used.
        qty::Quantity* q[10] = {&cc.outdoorTemp, &cc.outdoorHum, &cc.averageWind, &cc.pressure, nullptr,
                                &cc.dewPoint,    &cc.gust,       &cc.averageDirection, &cc.indoorTemp, &cc.indoorHum};
        // Trimmed so a padded " Error " still counts as an error.
        const QString t = QString::fromUtf8(text).trimmed();
        if (s == RainLastHour) {
            ring.shown.set(num::val(t), units);
            return;
        }
        if (t == QLatin1String("Error")) {
            q[s]->error = true;
        } else if (t == QLatin1String("Calm")) {
            q[s]->set(0, units, qty::State::Calm);
        } else {
            // mid(5) skips the five characters of "Avg. " before the number.
            q[s]->set(num::val(s == WindDirection ? t.mid(5) : t), units);
            if (s == OutdoorHum || s == IndoorHum)
                static_cast<qty::Humidity*>(q[s])->digits = {};
        }
    }
    // Element 0 of a series row holds its point count, so the newest point sits at that index; for
    // an empty row this reads the count itself.
    float last(int s) const { return g->GraphSeries[s][int(g->GraphSeries[s][0])]; }
};

}  // namespace

// From an empty store, one update adds point 1 to all ten series and takes the peak gust, then
// zeroes it. It stamps the time with a trailing space, puts 10:15 on both captions and asks for
// one redraw. The displayed flag turns on and the display button is switched off once. Each range
// collapses to the single value, except the direction range, whose upper end reads 360.
TEST_F(GraphUpdate, FirstPointAfterAReset)
{
    flags.GraphsDisplayed = false;
    update();
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(g->GraphSeries[s][0], 1) << s;
    EXPECT_EQ(g->numsamples, 1);
    EXPECT_FLOAT_EQ(last(OutdoorTemp), 12.5f);
    EXPECT_FLOAT_EQ(last(Gust), 17.3f);
    EXPECT_EQ(cc.peakgust, 0);
    EXPECT_FLOAT_EQ(last(WindDirection), 225);
    EXPECT_EQ(g->GraphTimes[1], QStringLiteral("10:15:34 12/14/2026 "));
    EXPECT_EQ(g->panels.gLabel13.Caption, QStringLiteral("10:15"));
    EXPECT_EQ(g->panels.gLabel14.Caption, QStringLiteral("10:15"));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(flags.GraphsDisplayed);
    EXPECT_EQ(displayButton, std::vector<bool>{false});
    EXPECT_EQ(g->MissedGraph, 0);
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + OutdoorTemp][RangeLower], 12.5f);
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + OutdoorTemp][RangeUpper], 12.5f);
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + WindDirection][RangeUpper], 360);
}

// What each box gives its series.
TEST_F(GraphUpdate, BoxReadings)
{
    // A calm box has no error, the calm flag set and number 0. A default box gives 0, and with the
    // average wind calm a direction of 90 becomes 360.
    const BoxReading calm{false, true, 0};
    struct Case {
        int series;
        BoxReading box;
        bool averageCalm;
        float expected;
    } cases[] = {
        {OutdoorTemp, {false, false, -3.5}, false, -3.5f}, {OutdoorTemp, {false, false, 7.25}, false, 7.25f},
        {OutdoorTemp, {}, false, 0},                         {AverageWind, calm, true, 0},
        {Pressure, {false, false, 1012.5}, false, 1012.5f},  {WindDirection, {false, false, 90}, false, 90},
        {WindDirection, {false, false, 90}, true, 360},      {Gust, calm, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        BoxReadings boxes;
        boxes[size_t(c.series)] = c.box;
        if (c.averageCalm)
            boxes[size_t(AverageWind)] = calm;
        // The non-zero peak shows that none of these cases takes the peak passed in.
        double peak = 4;
        EXPECT_FLOAT_EQ(minuteValue(*g, c.series, boxes, peak), c.expected);
    }
}

// The numbers the boxes show, from the readings in their units: °F at
// single precision, pressure to two decimals, wind to one; a decimal comma
// changes none of them.
TEST_F(GraphUpdate, BoxNumbersFromTheReadings)
{
    // Worked numbers: -0.4 °C is 31.28 °F, shown 31.3. 1013 × 0.029528750668088 = 29.9126, shown
    // 29.91. 3.1 × 1.96936 = 6.105, shown 6.1. 12 × 0.0393700787401575 = 0.4724, shown 0.47.
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        LocaleScope inLocale(QLocale(QString::fromLatin1(locale)));
        CurrentConditions c;
        UnitState u = imperialUnits();
        u.wcorr = 1.96936, u.bcorr = 0.029528750668088, u.rcorr = 0.0393700787401575;
        c.outdoorTemp.set(-0.4, u);
        // A dew point shown as not available is neither error nor calm, and it gives 0.
        c.dewPoint.show(qty::State::NotAvailable);
        c.pressure.set(1013, u);
        c.gust.set(0.05, u, qty::State::Calm);
        c.averageWind.set(3.1, u);
        c.averageDirection.set(225, u);
        c.indoorHum.error = true;
        qty::RainLastHour r;
        r.shown.set(12, u);
        const BoxReadings b = boxReadings(c, r);
        EXPECT_FLOAT_EQ(b[OutdoorTemp].number, 31.3f);
        EXPECT_FALSE(b[DewPoint].error || b[DewPoint].calm);
        EXPECT_EQ(b[DewPoint].number, 0);
        EXPECT_DOUBLE_EQ(b[Pressure].number, 29.91);
        EXPECT_TRUE(b[Gust].calm);
        EXPECT_DOUBLE_EQ(b[AverageWind].number, 6.1);
        EXPECT_EQ(b[WindDirection].number, 225);
        EXPECT_TRUE(b[IndoorHum].error);
        EXPECT_DOUBLE_EQ(b[RainLastHour].number, 0.47);
        EXPECT_EQ(b[OutdoorHum].number, 0) << "no reading yet";
    }
}

// With no earlier point, an error box gives 0. Once 64 is stored, an error repeats it, so the
// count still grows to 3.
TEST_F(GraphUpdate, ErrorRepeatsTheNewestPointAndAnEmptySeriesGetsZero)
{
    setBox(OutdoorHum, "Error");
    update();
    EXPECT_EQ(last(OutdoorHum), 0);
    setBox(OutdoorHum, "64");
    update();
    setBox(OutdoorHum, " Error ");
    setBox(Gust, "Error");
    cc.peakgust = 30;
    update();
    EXPECT_EQ(g->GraphSeries[OutdoorHum][0], 3);
    EXPECT_EQ(last(OutdoorHum), 64);
    EXPECT_EQ(cc.peakgust, 30) << "a gust box in error keeps the peak";
}

// The metric outdoor scale ends at 60, so 60 is kept and 61 dropped. The pressure scale starts at
// 794, so 793.9 is dropped too.
TEST_F(GraphUpdate, ValuesAtAndBeyondTheLimits)
{
    setBox(OutdoorTemp, "60");
    update();
    EXPECT_EQ(g->GraphSeries[OutdoorTemp][0], 1);
    setBox(OutdoorTemp, "61");
    update();
    EXPECT_EQ(g->GraphSeries[OutdoorTemp][0], 1) << "one unit above the maximum is dropped";
    EXPECT_EQ(g->GraphSeries[OutdoorHum][0], 2) << "for that series only";
    // numsamples counts minutes rather than accepted points, reaching 2 although outdoor stayed at
    // 1.
    EXPECT_EQ(g->numsamples, 2);
    setBox(Pressure, "793.9");
    update();
    EXPECT_EQ(g->GraphSeries[Pressure][0], 2);
}

TEST_F(GraphUpdate, AFullStoreDropsItsOldestPoint)
{
    // fillDay leaves 1440 points, the store's capacity.
    fillDay(*g, false);
    ASSERT_EQ(g->numsamples, 1440);
    const QString second = g->GraphTimes[2];
    const float secondTemp = g->GraphSeries[OutdoorTemp][2];
    g->GraphSeries[OutdoorHum][0] = 1500;  // a count beyond the capacity is held at 1440
    // The update shifts every series and time down one place, dropping point 1, and writes the new
    // minute at 1440. The oldest-time caption takes the first five characters of the new oldest
    // time.
    update();
    EXPECT_EQ(g->GraphSeries[OutdoorTemp][0], 1440);
    EXPECT_EQ(g->GraphSeries[OutdoorHum][0], 1440);
    EXPECT_EQ(g->numsamples, 1440);
    EXPECT_EQ(g->GraphTimes[1], second);
    EXPECT_EQ(g->GraphSeries[OutdoorTemp][1], secondTemp);
    EXPECT_FLOAT_EQ(g->GraphSeries[OutdoorTemp][1440], 12.5f);
    // Trimmed because stored times end with a space.
    EXPECT_EQ(g->GraphTimes[1440].trimmed(), QStringLiteral("10:15:34 12/14/2026"));
    EXPECT_EQ(g->panels.gLabel13.Caption, second.left(5));

    // A filled-in point that becomes the oldest leaves the oldest time alone.
    g->GraphTimes[2] = fixedLabel(QStringLiteral("??"));
    g->panels.gLabel13.Caption = QStringLiteral("keep");
    update();
    EXPECT_EQ(g->panels.gLabel13.Caption, QStringLiteral("keep"));
}

TEST_F(GraphUpdate, DisplayRangesFollowTheStoredPoints)
{
    // Minutes of 10, 14.5 and 12 set the outdoor range to the stored minimum and maximum.
    for (const char* t : {"10", "14.5", "12"}) {
        setBox(OutdoorTemp, t);
        update();
    }
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + OutdoorTemp][RangeLower], 10);
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + OutdoorTemp][RangeUpper], 14.5f);
    // A redraw widened the range; the next minute shrinks it back.
    g->GraphScales[RangeRow + OutdoorTemp][RangeLower] = 5;
    g->GraphScales[RangeRow + OutdoorTemp][RangeUpper] = 20;
    // The minute update recomputes the range from the points, undoing the widening.
    update();
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + OutdoorTemp][RangeLower], 10);
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + OutdoorTemp][RangeUpper], 14.5f);

    // Indoor series are left alone without indoor values.
    g->grmax = 7;
    g->GraphScales[RangeRow + IndoorTemp][RangeLower] = -7;
    update();
    EXPECT_FLOAT_EQ(g->GraphScales[RangeRow + IndoorTemp][RangeLower], -7);
}

TEST_F(GraphUpdate, GustOfTheLastHour)
{
    // Points taken by the minute update: each minute's peak, here with
    // km/h shown as m/s (factor 1) so that the numbers read as they are.
    auto takePoints = [this](GraphState& s, int points, const std::vector<std::pair<int, double>>& gusts) {
        // Each point's peak is the gust listed for it, or 0. The m/s peak is the same number under
        // factors of 1.
        for (int p = 1; p <= points; ++p) {
            double peak = 0;
            for (auto [at, v] : gusts)
                if (at == p)
                    peak = v;
            double peakMs = peak;
            takeMinutePoints(s, BoxReadings{}, peak, peakMs, QStringLiteral("10:15:34 12/14/2026"));
        }
    };
    // With 100 points, the 50 at point 39 falls outside the hour and 22 at point 40 is the
    // maximum.
    struct Case {
        int points;
        std::vector<std::pair<int, double>> gusts;  // point, value
        float expected;                             // 0: none
    } cases[] = {
        {60, {{1, 30}}, 30},              // exactly 60 points: 1..60
        {100, {{39, 50}, {40, 22}}, 22},  // 100 points: 40..100
        {100, {}, 0},
        {0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        auto s = newStore(metricUnits());
        takePoints(*s, c.points, c.gusts);
        MainWindowLive live;
        // Gauge1Value starts at 7 so that the no-gust case shows it reset to 0.
        live.Gauge1Value = 7;
        updateGustOfLastHour(*s, live, unitFactors());
        // The state is a value even with no gust, which then reads 0.
        ASSERT_TRUE(s->gustOfLastHour.is(qty::State::Value));
        if (c.expected > 0) {
            EXPECT_FLOAT_EQ(live.Gauge1Max, c.expected);
            EXPECT_FLOAT_EQ(s->gustOfLastHour.value, c.expected);
            EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::Page),
                      QString::number(c.expected) + QStringLiteral(" km/h"));
        } else {
            // With no gust, the gauge maximum is 1, its value and top label are 0, and each text
            // purpose shows 0 km/h.
            EXPECT_EQ(live.Gauge1Max, 1);
            EXPECT_EQ(live.Gauge1Value, 0);
            EXPECT_EQ(live.gaugeTop, 0.0);
            EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::Box), QStringLiteral("0 km/h"));
            EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::Large),
                      QStringLiteral("Maximum wind gust in last hour\r\n0 km/h"));
            EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::PageNumber), QStringLiteral("0"));
        }
    }
    auto s = newStore(metricUnits());
    takePoints(*s, 3, {{2, 24.5}});
    MainWindowLive live;
    updateGustOfLastHour(*s, live, unitFactors());
    EXPECT_EQ(live.gaugeTop, 24.0);  // the gauge's label: halves to even
    EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::Box), QStringLiteral("24.5 km/h"));
    EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::Large),
              QStringLiteral("Maximum wind gust in last hour\r\n24.5 km/h"));
    EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::Page), QStringLiteral("24.5 km/h"));
    EXPECT_EQ(fmt::gustOfLastHour(s->gustOfLastHour, fmt::Purpose::PageNumber), QStringLiteral("24.5"));
}

// The hour's gusts are kept in m/s, taken as the gust series takes its
// points: the minute's peak (then reset with it), a repeat for a box in
// error, nothing for calm. Emptied store or not, they show in the units
// asked for, as the gust box shows the same gust.
TEST_F(GraphUpdate, GustOfTheLastHourInAnyUnits)
{
    // Each minute sets the gust box and the peak, in display units and in m/s, then runs the
    // update.
    auto minute = [this](const char* box, double peak, double peakMs) {
        setBox(Gust, box);
        cc.peakgust = peak;
        cc.peakgustms = peakMs;
        update();
    };
    minute("25.9", 25.9, 7.2);
    EXPECT_EQ(cc.peakgust, 0);
    EXPECT_EQ(cc.peakgustms, 0);
    minute("Error", 0, 0);
    minute("Calm", 0, 0);
    minute("10.8", 10.8, 3.0);
    // The four minutes store 7.2, then 7.2 again for the error box, 0 for calm, then 3.0.
    ASSERT_EQ(g->gustHour.count, 4);
    EXPECT_EQ(std::vector<double>(g->gustHour.ms, g->gustHour.ms + 4), (std::vector<double>{7.2, 7.2, 0, 3.0}));

    // After emptying, every unit below still shows the hour's maximum of 7.2 m/s.
    emptyGraphStore(*g, metricUnits());  // what a change of units does to the store
    ASSERT_EQ(g->numsamples, 0);
    struct Case {
        WindUnit wind;
        const char* wunit;
        double wcorr;
        double label36;
        const char* shown;
    } cases[] = {
        {WindUnit::ms, "m/S", 1, 7, "7.2 m/S"},
        {WindUnit::kph, "km/h", 3.6, 26, "25.9 km/h"},
        {WindUnit::mph, "MPH", 2.23693, 16, "16.1 MPH"},
        {WindUnit::knots, "KT", 1.96936, 14, "14.2 KT"},
    };
    // 7.2 m/s converts as follows. × 3.6 = 25.92, shown 25.9 with label 26. × 2.23693 = 16.11,
    // shown 16.1 with label 16. × 1.96936 = 14.18, shown 14.2 with label 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wunit);
        UnitState u = metricUnits();
        u.wind = c.wind;
        u.wunit = QString::fromLatin1(c.wunit);
        u.wcorr = c.wcorr;
        const QString shown = QString::fromLatin1(c.shown);
        updateGustOfLastHour(*g, live, u);
        EXPECT_EQ(live.gaugeTop, c.label36);
        // The stored gust carries the units it was last shown in.
        EXPECT_EQ(g->gustOfLastHour.units, u);
        EXPECT_EQ(fmt::gustOfLastHour(g->gustOfLastHour, fmt::Purpose::Box), shown);
        EXPECT_EQ(fmt::gustOfLastHour(g->gustOfLastHour, fmt::Purpose::Large),
                  QStringLiteral("Maximum wind gust in last hour\r\n") + shown);
        EXPECT_EQ(fmt::gustOfLastHour(g->gustOfLastHour, fmt::Purpose::Page), shown);
        // The bare number plus a space and the unit rebuilds the shown text.
        EXPECT_EQ(fmt::gustOfLastHour(g->gustOfLastHour, fmt::Purpose::PageNumber) + QLatin1Char(' ') + u.wunit, shown);
    }
}

// While syncing, the update adds no point and leaves MissedGraph at 5. It also asks for no redraw,
// makes no button call and writes no reference file.
TEST_F(GraphUpdate, NothingChangesWhileSyncing)
{
    flags.syncing = true;
    g->MissedGraph = 5;
    update();
    EXPECT_EQ(g->GraphSeries[0][0], 0);
    EXPECT_EQ(g->MissedGraph, 5);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(displayButton.empty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("rnslm.dat"))));
}

TEST_F(GraphUpdate, RainSinceMidnight)
{
    const QString path = dir.filePath(QStringLiteral("rnslm.dat"));
    // The first update writes the reference: the clock's date text, then the counter digits, each
    // line ending in CR LF. Rain since midnight is 0.
    update();
    EXPECT_EQ(g->rainslm, 0);
    EXPECT_EQ(platform::readFile(path), platform::generalDateText(clock.dtvar).toLatin1() + "\r\n0120\r\n");

    // An hour later the counter reads 123 against the reference's 120, so 3 has fallen since
    // midnight.
    decoded.rainTotalDigits = {0x0123, 4};
    decoded.rainTotalMM = 123;
    at(clock.dtvar.addSecs(3600));
    update();
    EXPECT_NEAR(g->rainslm, 3, 1e-9);

    // On a LAN client the file is neither read nor written.
    flags.lanClient = true;
    // The file is removed first, so its absence proves the LAN client wrote none.
    QFile::remove(path);
    update();
    EXPECT_FALSE(QFile::exists(path));
}

// The reference file in a folder of its own, read at 15:00 on 14 December.
class RainSinceMidnight : public ::testing::Test {
protected:
    // Each test gets its own folder. now is 15:00, and kHundred is the counter the references are
    // read against.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rnslm.dat"));
    const QDateTime now{QDate(2026, 12, 14), QTime(15, 0, 0)};
    static constexpr ConsoleDigits kHundred{0x0100, 4};  // 100 mm
};

// A reference written before a change of the desktop's language reads in the
// new one; one that cannot be read says why.
TEST_F(RainSinceMidnight, AReferenceOfAnotherLanguageIsReadAndAnUnreadableOneSaysWhy)
{
    // Pairs of the locale in force when writing and when reading.
    const struct {
        const char* writer;
        const char* reader;
    } changes[] = {{"en_US", "fr_FR"}, {"en_US", "de_DE"}, {"ru_RU", "C"}, {"ko_KR", "C"}, {"fr_FR", "en_US"}};
    // At midnight exactly the reference is the date alone ("12/14/2026").
    for (const auto& c : changes) {
        for (const QTime at : {QTime(0, 0, 25), QTime(0, 0)}) {
            SCOPED_TRACE(std::string(c.writer) + " read in " + c.reader + " " + at.toString().toStdString());
            {
                LocaleScope writer(localeNamed(c.writer));
                ASSERT_TRUE(writeRainReference(path, QDateTime(now.date(), at), {0x0098, 4}));
            }
            const QByteArray written = platform::readFile(path);
            LocaleScope reader(localeNamed(c.reader));
            // Set to x first, so an empty result shows the call cleared it.
            QString unreadable = QStringLiteral("x");
            // A counter of 100 against the written 98 gives 2, and the same-day reference stays as
            // written.
            EXPECT_NEAR(updateRainSinceMidnight(path, now, kHundred, 100, nullptr, &unreadable), 2, 1e-9);
            EXPECT_EQ(unreadable, QString());
            EXPECT_EQ(platform::readFile(path), written);
        }
    }
    // A first line that is not a date, and an empty file, each give 0 and fill in the reason.
    for (const auto& [text, why] : {std::pair<QByteArray, QString>{"yesterday\r\n98.5\r\n",
                                                                   "its first line is not a date: \"yesterday\""},
                                    {"", "it holds no date"}}) {
        ASSERT_TRUE(platform::replaceFile(path, text));
        QString unreadable;
        EXPECT_EQ(updateRainSinceMidnight(path, now, kHundred, 100, nullptr, &unreadable), 0);
        EXPECT_EQ(unreadable, why);
    }
}

// The reference's day, the counter going back, a damaged file.
TEST_F(RainSinceMidnight, ReferenceRules)
{
    struct Case {
        const char* name;
        QByteArray file;  // empty: no file
        ConsoleDigits counter;
        double expected;
        bool rewritten;
    } cases[] = {
        {"missing", {}, kHundred, 0, true},
        {"same day", platform::generalDateText(QDateTime(now.date(), QTime(0, 0, 25))).toLatin1() + "\r\n98.5\r\n",
         kHundred, 1.5, false},
        {"written at midnight", platform::generalDateText(QDateTime(now.date(), QTime(0, 0))).toLatin1() + "\r\n98.5\r\n",
         kHundred, 1.5, false},
        {"written in the first seconds of the day",
         platform::generalDateText(QDateTime(now.date(), QTime(0, 0, 15))).toLatin1() + "\r\n98.5\r\n", kHundred, 1.5,
         false},
        {"written in the last seconds of yesterday",
         platform::generalDateText(QDateTime(now.date().addDays(-1), QTime(23, 59, 55))).toLatin1() + "\r\n98.5\r\n",
         kHundred, 0, true},
        {"same day of another month", platform::generalDateText(QDateTime(QDate(2026, 11, 14), QTime(9, 0))).toLatin1()
                                          + "\r\n98.5\r\n",
         kHundred, 0, true},
        {"counter went back", platform::generalDateText(QDateTime(now.date(), QTime(9, 0))).toLatin1() + "\r\n105\r\n",
         kHundred, 0, true},
        {"damaged date", "yesterday\r\n98.5\r\n", kHundred, 0, true},
        {"empty file", "", kHundred, 0, true},
    };
    // Same-day references give 100 − 98.5 = 1.5 and stay. A reference from yesterday, from the
    // same day of another month, above the counter, or unreadable gives 0 and is rewritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        // A default QByteArray is null and means no file, while "" is not null and makes an empty
        // file.
        if (!c.file.isNull()) {
            ASSERT_TRUE(platform::replaceFile(path, c.file));
        }
        // The counter's value is read from its own digits, 100 for kHundred.
        const double r = updateRainSinceMidnight(path, now, c.counter, num::val(fmt::digits(c.counter)));
        EXPECT_NEAR(r, c.expected, 1e-9);
        const QByteArray after = platform::readFile(path);
        // The file counts as rewritten exactly when it matches the reference bytes for now and
        // this counter.
        EXPECT_EQ(after == rainReferenceBytes(now, c.counter), c.rewritten);
        if (c.rewritten) {
            EXPECT_TRUE(after.endsWith("\r\n0100\r\n")) << "the counter's digits as they came";
        }
    }
}
