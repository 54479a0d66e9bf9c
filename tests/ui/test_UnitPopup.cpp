#include "support/StationProgramFixture.h"
#include "support/LocaleScope.h"

#include "app/Program.h"
#include "ui/MainCommands.h"
#include "ui/UnitConverter.h"
#include "ui/UnitPopup.h"
#include "formatting/ReadingFormat.h"

#include <QLocale>

#include <optional>
#include <utility>
#include <vector>

using stationtest::Block;

namespace {

class UnitPopup : public StationProgramTest {
protected:
    // Start-up, then the block whose values are shown.
    void show(const Block& b)
    {
        start(b);
        feedBlock(b.bytes());
    }
    // The pointer over a box at this place of a 1920 x 1080 screen.
    void hover(const char* box, const QRect& onScreen)
    {
        ValueBox_MouseMove(p->ui.unitConverter, QString::fromLatin1(box), onScreen, QRect(0, 0, 1920, 1080));
    }
    QString lines(const char* box) const
    {
        const auto t = unitPopupText(p->ui.unitConverter, QString::fromLatin1(box));
        return t ? t->lines : QStringLiteral("<no pop-up>");
    }
};

struct BoxLines {
    const char* box;
    const char* title;
    const char* lines;
};

// Outdoor +21.5 °C 45 % (dew point +9.1, heat index +24.2), indoor +20.3 °C,
// 998 hPa, gust 5.0 m/s, average 3.4 m/s, rain rate 12 mm/hr.
const BoxLines decodedBoxes[] = {
    {"Text2_0", "Current outside temperature", "21.5 °C\r\n70.7 °F"},
    {"Text2_2", "Current average wind speed", "3.4 m/s\r\n12.2 km/h\r\n7.6 MPH\r\n6.7 Knots"},
    {"Text2_3", "Current barometric pressure", "998 mB\r\n998 hPa\r\n29.47 In.Hg"},
    {"Text2_5", "Current dew point", "9.1  °C\r\n48.4  °F"},
    {"Text2_6", "Current wind speed", "5 m/s\r\n18 km/h\r\n11.2 MPH\r\n9.8 Knots"},
    {"Text2_8", "Current indoor temperature", "20.3 °C\r\n68.5 °F"},
    {"TxtHeatInd", "Current heat index", "24.2 °C\r\n75.6 °F"},
    {"TxtWindChill", "Current wind chill", "21.5 °C\r\n70.7 °F"},
    {"TxtPeakRain", "Current peak rainfall rate", "12 mm/hr\r\n0.47 In/Hr\r\n"},
};

TEST_F(UnitPopup, DecodedBoxesShowTheSameConversionsWhateverTheUnitsShown)
{
    const char* const unitSets[][4] = {
        {"m/S", "hPa", "mm", "C"},
        {"MPH", "In.Hg", "In.", "F"},
        {"KT", "mB", "mm", "F"},
    };
    for (const auto& u : unitSets) {
        SCOPED_TRACE(u[0]);
        TearDown();
        SetUp();
        setUnits(u[0], u[1], u[2], u[3]);
        show(Block().pressure(998).gust(5.0, 270).average(3.4, 265).rainRate(12));
        for (const BoxLines& b : decodedBoxes) {
            SCOPED_TRACE(b.box);
            const auto t = unitPopupText(p->ui.unitConverter, QString::fromLatin1(b.box));
            ASSERT_TRUE(t);
            EXPECT_EQ(t->title, QString::fromUtf8(b.title));
            EXPECT_EQ(t->lines, QString::fromUtf8(b.lines));
        }
    }
}

TEST_F(UnitPopup, GustWrittenWithTheLocaleCommaIsReadWhole)
{
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    show(Block().gust(5.2, 270));
    const QString gust = lines("Text2_6");
    german.leave();
    EXPECT_EQ(gust, "5,2 m/s\r\n18,7 km/h\r\n11,6 MPH\r\n10,2 Knots");
}

// The gust and today's extremes from a decoded block, with the locale's
// decimal separator in the lines and whatever units the boxes show.
TEST_F(UnitPopup, GustAndTodaysExtremesConvertTheirNumbersInTheLocale)
{
    struct Locale {
        QLocale locale;
        const char* units[4];
        BoxLines boxes[8];
    } const locales[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"m/S", "hPa", "mm", "C"},
         {{"Text2_6", "Current wind speed", "5.2 m/s\r\n18.7 km/h\r\n11.6 MPH\r\n10.2 Knots"},
          {"TxtTempMax", "Maximum outside temperature", "-3.5 °C\r\n25.7 °F"},
          {"TxtTempMin", "Minimum outside temperature", "-3.5 °C\r\n25.7 °F"},
          {"TxtBarMax", "Maximum barometric pressure", "998 mB\r\n998 hPa\r\n29.47 In.Hg"},
          {"TxtBarMin", "Minimum barometric pressure", "998 mB\r\n998 hPa\r\n29.47 In."},
          {"TxtGustMax", "Maximum wind speed", "5.2 m/s\r\n18.7 km/h\r\n11.6 MPH\r\n10.2 Knots"},
          {"TxtRainMax", "Maximum peak rainfall rate", "12 mm/hr\r\n0.47 In/Hr\r\n"},
          {"TxtRainToday", "Rainfall today", "0 mm\r\n0 In\r\n"}}},
        {QLocale(QLocale::German, QLocale::Germany),
         {"MPH", "In.Hg", "In.", "F"},
         {{"Text2_6", "Current wind speed", "5,2 m/s\r\n18,7 km/h\r\n11,6 MPH\r\n10,2 Knots"},
          {"TxtTempMax", "Maximum outside temperature", "-3,5 °C\r\n25,7 °F"},
          {"TxtTempMin", "Minimum outside temperature", "-3,5 °C\r\n25,7 °F"},
          {"TxtBarMax", "Maximum barometric pressure", "998 mB\r\n998 hPa\r\n29,47 In.Hg"},
          {"TxtBarMin", "Minimum barometric pressure", "998 mB\r\n998 hPa\r\n29,47 In."},
          {"TxtGustMax", "Maximum wind speed", "5,2 m/s\r\n18,7 km/h\r\n11,6 MPH\r\n10,2 Knots"},
          {"TxtRainMax", "Maximum peak rainfall rate", "12 mm/hr\r\n0,47 In/Hr\r\n"},
          {"TxtRainToday", "Rainfall today", "0 mm\r\n0 In\r\n"}}},
    };
    for (const Locale& l : locales) {
        SCOPED_TRACE(l.locale.name().toStdString());
        TearDown();
        SetUp();
        LocaleScope inLocale(l.locale);
        setUnits(l.units[0], l.units[1], l.units[2], l.units[3]);
        show(Block().outTemp(-3.5).pressure(998).gust(5.2, 270).rainRate(12));
        std::vector<std::pair<QString, QString>> got;
        for (const BoxLines& b : l.boxes) {
            const auto t = unitPopupText(p->ui.unitConverter, QString::fromLatin1(b.box));
            got.emplace_back(t ? t->title : QString(), t ? t->lines : QString());
        }
        inLocale.leave();
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(l.boxes[i].box);
            EXPECT_EQ(got[i].first, QString::fromUtf8(l.boxes[i].title));
            EXPECT_EQ(got[i].second, QString::fromUtf8(l.boxes[i].lines));
        }
    }
}

// The today file restores the boxes before the first block has made their
// station-unit numbers: shown, but nothing to convert yet.
TEST_F(UnitPopup, RestoredBoxesBeforeTheFirstValuesHaveNoValidReading)
{
    start(Block());
    DayExtremes& e = p->dayRecords.ext;
    using records::Box;
    for (Box b : {Box::TempMax, Box::TempMin, Box::BarMax, Box::BarMin, Box::GustMax, Box::RainMax, Box::Rain})
        e.today.set(b, 12.5, QStringLiteral("10:15"), p->units);
    for (const char* box : {"TxtTempMax", "TxtTempMin", "TxtBarMax", "TxtBarMin", "TxtGustMax", "TxtRainMax",
                            "TxtRainToday"}) {
        SCOPED_TRACE(box);
        EXPECT_EQ(lines(box), kNoValidReading);
    }
}

TEST_F(UnitPopup, DayExtremeBoxesReadTheirStationUnitNumbers)
{
    show(Block());
    DayExtremes& e = p->dayRecords.ext;
    using records::Box;
    using Taken = std::optional<double> records::TakenExtremes::*;
    struct Case {
        const char* box;
        Box shown;
        Taken taken;  // none: rain today
        double value;
        const char* title;
        const char* lines;
    } cases[] = {
        {"TxtTempMax", Box::TempMax, &records::TakenExtremes::tempMax, 25.3, "Maximum outside temperature",
         "25.3 °C\r\n77.5 °F"},
        {"TxtTempMin", Box::TempMin, &records::TakenExtremes::tempMin, -3, "Minimum outside temperature",
         "-3 °C\r\n26.6 °F"},
        {"TxtBarMax", Box::BarMax, &records::TakenExtremes::barMax, 998.5, "Maximum barometric pressure",
         "998.5 mB\r\n998.5 hPa\r\n29.48 In.Hg"},
        {"TxtBarMin", Box::BarMin, &records::TakenExtremes::barMin, 998.5, "Minimum barometric pressure",
         "998.5 mB\r\n998.5 hPa\r\n29.48 In."},
        {"TxtGustMax", Box::GustMax, &records::TakenExtremes::windMax, 5, "Maximum wind speed",
         "5 m/s\r\n18 km/h\r\n11.2 MPH\r\n9.8 Knots"},
        {"TxtRainMax", Box::RainMax, &records::TakenExtremes::rainRateMax, 2.5, "Maximum peak rainfall rate",
         "2.5 mm/hr\r\n0.1 In/Hr\r\n"},
        {"TxtRainToday", Box::Rain, nullptr, 0.5, "Rainfall today", "0.5 mm\r\n0.02 In\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        // The box shows the extreme in the user's unit; the pop-up converts
        // the station-unit number the day's processing took.
        e.today.set(k.shown, 999, QStringLiteral("14:35"), p->units);
        if (k.taken) {
            e.taken.*k.taken = k.value;
        } else {
            e.rainTodayTaken.shows = qty::Shows::Value;
            e.rainTodayTaken.value = k.value;
        }
        const auto t = unitPopupText(p->ui.unitConverter, QString::fromLatin1(k.box));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->title, QString::fromUtf8(k.title));
        EXPECT_EQ(t->lines, QString::fromUtf8(k.lines));
    }
    // The rain of the last hour: the sum of the ring's last run.
    qty::RainLastHour& rain = p->stationLink.rainRing.hour;
    rain.sum = 12.7f;
    rain.shown.set(12.7f, p->units);
    EXPECT_EQ(lines("TxtRainLH"), "12.7 mm\r\n0.5 In\r\n");
    // A new rain unit empties the box until the ring shows again.
    rain.boxEmptied = true;
    EXPECT_EQ(lines("TxtRainLH"), kNoReadingYet);
}

TEST_F(UnitPopup, LineBuildersRoundHalvesToEvenAndKeepWholeNumbersBare)
{
    EXPECT_EQ(fmt::popupWind(2.5), "2.5 m/s\r\n9 km/h\r\n5.6 MPH\r\n4.9 Knots");
    EXPECT_EQ(fmt::popupWind(0), "0 m/s\r\n0 km/h\r\n0 MPH\r\n0 Knots");
    EXPECT_EQ(fmt::popupTemperature(-17.8), "-17.8 °C\r\n0 °F");
    EXPECT_EQ(fmt::popupTemperature(0.25), "0.25 °C\r\n32.4 °F");
    EXPECT_EQ(fmt::popupPressure(1013.25), "1013.25 mB\r\n1013.25 hPa\r\n29.92 In.Hg");
    // 3.175 mm is exactly 0.125 inch: the half goes to the even digit.
    EXPECT_EQ(fmt::popupRain(3.175), "3.175 mm\r\n0.12 In\r\n");
    EXPECT_EQ(fmt::popupRainRate(0), "0 mm/hr\r\n0 In/Hr\r\n");
}

TEST_F(UnitPopup, NoValueYetOrAFaultyOneIsNeverConverted)
{
    // Start-up complete, no values shown yet: every pop-up says so.
    start(Block());
    for (const char* box : {"Text2_0", "Text2_2", "Text2_3", "Text2_5", "Text2_6", "Text2_8", "TxtHeatInd",
                            "TxtWindChill", "TxtPeakRain", "TxtTempMax", "TxtTempMin", "TxtBarMax", "TxtBarMin",
                            "TxtGustMax", "TxtRainMax", "TxtRainLH", "TxtRainToday"}) {
        SCOPED_TRACE(box);
        EXPECT_EQ(lines(box), kNoReadingYet);
    }

    feedBlock(Block().outTemp(12).outHumidity(50).bytes());
    EXPECT_EQ(lines("Text2_0"), "12 °C\r\n53.6 °F");
    // Below 20 °C there is no heat index: said in words.
    EXPECT_TRUE(p->stationLink.cc.heatIndex.is(qty::State::NotAvailable));
    EXPECT_EQ(lines("TxtHeatInd"), "Below calculation threshold");

    // A sensor fault shows "Error" in the box: the last good value is stale.
    p->stationLink.cc.outdoorTemp.error = true;
    EXPECT_EQ(lines("Text2_0"), kNoValidReading);
    // A dew point that cannot be calculated.
    p->stationLink.cc.dewPoint.show(qty::State::NotAvailable);
    EXPECT_EQ(lines("Text2_5"), kNoValidReading);
    // A shown box whose source holds no number.
    p->dayRecords.ext.today.set(records::Box::BarMax, 1013, QStringLiteral("09:10"), p->units);
    p->dayRecords.ext.taken.barMax.reset();
    EXPECT_EQ(lines("TxtBarMax"), kNoValidReading);
}

TEST_F(UnitPopup, OnlyTheListedBoxesHavePopups)
{
    for (const char* box : {"Text2_1", "Text2_4", "Text2_7", "Text2_9"}) {
        EXPECT_TRUE(hasUnitPopupHandler(QString::fromLatin1(box))) << box;
        EXPECT_FALSE(unitPopupText(p->ui.unitConverter, QString::fromLatin1(box))) << box;
    }
    for (const char* box : {"TxtTime", "TxtDate", "TxtBarTrend", "TxtRainTot", "TxtYTempMax", "TxtWinDir"}) {
        EXPECT_FALSE(hasUnitPopupHandler(QString::fromLatin1(box))) << box;
        EXPECT_FALSE(unitPopupText(p->ui.unitConverter, QString::fromLatin1(box))) << box;
    }
    for (const char* box : {"TxtTempMin", "TxtRainToday", "TxtPeakRain", "Text2_0"})
        EXPECT_TRUE(hasUnitPopupHandler(QString::fromLatin1(box))) << box;
}

// The pop-up's visible rectangle (200 x 125) goes right of its box, level
// with it; left of it where the right has no room; and always inside the
// screen's available area.
TEST(UnitPopupPlace, BesideTheBoxInsideTheArea)
{
    const QSize shown(200, 125);
    const QRect area(0, 0, 1920, 1040);  // a panel takes the screen's last 40 rows
    struct Case {
        QRect box;
        QPoint place;
    } cases[] = {
        {{400, 300, 80, 24}, {486, 249}},      // right of the box, centred on it
        {{1700, 300, 80, 24}, {1494, 249}},    // no room on the right: left of it
        {{400, 10, 80, 24}, {486, 0}},         // near the top: kept on the screen
        {{400, 1010, 80, 24}, {486, 915}},     // near the bottom: above the panel
        {{1650, 1000, 200, 30}, {1444, 915}},  // both at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.x());
        const QPoint at = unitPopupPlace(c.box, shown, area);
        EXPECT_EQ(at, c.place);
        const QRect popup(at, shown);
        EXPECT_TRUE(area.contains(popup));
        EXPECT_FALSE(popup.intersects(c.box));
        // Beside the box: level with it and 6 pixels from its side.
        EXPECT_TRUE(popup.top() <= c.box.bottom() && popup.bottom() >= c.box.top());
        EXPECT_TRUE(popup.left() == c.box.right() + 7 || popup.right() == c.box.left() - 7);
    }
    // A screen on the left of the first one (negative coordinates).
    EXPECT_EQ(unitPopupPlace(QRect(-150, 200, 80, 24), shown, QRect(-1280, 0, 1280, 1024)), QPoint(-356, 149));
}

TEST_F(UnitPopup, HoverWithTheSwitchOffChangesNothing)
{
    show(Block());
    p->settings.display.Cpop = false;
    hover("Text2_0", QRect(400, 300, 80, 24));
    EXPECT_FALSE(p->desktop.conv.placed);
    EXPECT_EQ(p->desktop.conv.bleft, 0);
    EXPECT_EQ(p->desktop.conv.btop, 0);
    EXPECT_TRUE(p->desktop.conv.Label2.Caption.isEmpty());
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrelconv));
}

TEST_F(UnitPopup, HoverPlacesShowsAndKeepsAVisiblePopupInPlace)
{
    show(Block());
    p->settings.display.Cpop = true;
    // Text2 1: the place is set beside it, nothing shows. The window's
    // corner lies 10 pixels above and left of its visible rectangle.
    hover("Text2_1", QRect(400, 300, 80, 24));
    EXPECT_EQ(p->desktop.conv.bleft, 476);
    EXPECT_EQ(p->desktop.conv.btop, 239);
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrelconv));

    // A today's extreme opens beside its box, 200 x 125 pixels plus 200 x 800 twips.
    p->dayRecords.ext.today.set(records::Box::TempMax, 25.3, QStringLiteral("14:35"), p->units);
    p->dayRecords.ext.taken.tempMax = 25.3;
    hover("TxtTempMax", QRect(600, 500, 90, 22));
    EXPECT_TRUE(p->windows().isVisible(Form::Ostrelconv));
    EXPECT_EQ(p->desktop.conv.Label2.Caption, "Maximum outside temperature");
    EXPECT_EQ(p->desktop.conv.Label1.Caption, "25.3 °C\r\n77.5 °F");
    EXPECT_EQ(p->desktop.conv.geometry, QRect(686, 438, 213, 178));
    EXPECT_EQ(p->desktop.conv.shape, QRect(10, 10, 200, 125));

    // Still on show: new texts, same place.
    hover("Text2_0", QRect(400, 300, 80, 24));
    EXPECT_EQ(p->desktop.conv.Label2.Caption, "Current outside temperature");
    EXPECT_EQ(p->desktop.conv.bleft, 476);
    EXPECT_EQ(p->desktop.conv.geometry.topLeft(), QPoint(686, 438));

    // The pointer over the main window's surface hides it; the next hover places it anew.
    Form_MouseMove(p->commands);
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrelconv));
    hover("Text2_0", QRect(400, 300, 80, 24));
    EXPECT_EQ(p->desktop.conv.geometry.topLeft(), QPoint(476, 239));
}

TEST_F(UnitPopup, ActivationWithNoPlaceSetUsesTheDefault)
{
    Ostrelconv_Form_Activate(p->ui.unitConverter);
    EXPECT_EQ(p->desktop.conv.bleft, 220);
    EXPECT_EQ(p->desktop.conv.btop, 120);
    EXPECT_EQ(p->desktop.conv.geometry, QRect(220, 120, 213, 178));
}

TEST_F(UnitPopup, ClicksClearTheHighlightingOfTheirBoxes)
{
    auto colourAll = [&] {
        for (BoxMarks& b : p->stationLink.cc.marks)
            b.alarm = AlarmMark::Raised;
        p->stationLink.cc.peakRainMarks.alarm = AlarmMark::Raised;
        p->dayRecords.ext.rainTodayAlarm = AlarmMark::Raised;
    };
    struct Case {
        const char* box;
        bool text2Cleared;  // 0, 1, 2, 3, 5, 6, 8, 9
        bool peakCleared;
        bool todayCleared;
    } cases[] = {
        {"Text2_4", true, true, false},      {"Text2_0", true, true, false},
        {"TxtPeakRain", false, true, false}, {"TxtRainToday", false, false, true},
        {"TxtBarTrend", false, false, false}, {"TxtDate", false, false, false},
        {"TxtRainTot", false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        colourAll();
        ValueBox_Click(p->ui.unitConverter, QString::fromLatin1(k.box));
        for (int i : {ValueBox::OutdoorTemp, ValueBox::OutdoorHum, ValueBox::AverageWind, ValueBox::Barometer, ValueBox::DewPoint, ValueBox::Gust, ValueBox::IndoorTemp, ValueBox::IndoorHum})
            EXPECT_EQ(p->stationLink.cc.marks[i].alarm == AlarmMark::None, k.text2Cleared) << i;
        EXPECT_EQ(p->stationLink.cc.marks[ValueBox::RainLastHour].alarm, AlarmMark::Raised);
        EXPECT_EQ(p->stationLink.cc.marks[ValueBox::WindDirection].alarm, AlarmMark::Raised);
        EXPECT_EQ(p->stationLink.cc.peakRainMarks.alarm == AlarmMark::None, k.peakCleared);
        EXPECT_EQ(p->dayRecords.ext.rainTodayAlarm == AlarmMark::None, k.todayCleared);
    }
    // The focus moves to Picture1 only in the normal state with the graphs on show.
    p->graphing.graph.activity.GraphsDisplayed = true;
    EXPECT_TRUE(ValueBox_Click(p->ui.unitConverter, "TxtDate"));
    p->windows().setMainState(WindowState::Minimized);
    EXPECT_FALSE(ValueBox_Click(p->ui.unitConverter, "TxtDate"));
    p->windows().setMainState(WindowState::Normal);
    p->graphing.graph.activity.GraphsDisplayed = false;
    EXPECT_FALSE(ValueBox_Click(p->ui.unitConverter, "Text2_0"));
    EXPECT_FALSE(ValueBox_Click(p->ui.unitConverter, "TxtTime"));
}

}  // namespace
