/*
 * Checks how station blocks and wind records are decoded into the value boxes, the big-window
 * texts and the log, dump, raw and web strings, for each unit set. show() runs start() with a
 * block and then feeds the same block again, because the first block after start-up only sets the
 * clock and leaves the value boxes empty. Tests that loop over cases build a fresh rig for each
 * case, while the others feed blocks one after another to see what carries over. The
 * stationInstant tests call the date helper directly to check how a station day and month without
 * a year become a full local date-time.
 */
#include "station/StationFixture.h"

#include "station/Decoders.h"

#include <QLocale>

using stationtest::Block;
using stationtest::G;

namespace {

class Decoders : public StationTest {
protected:
    // Start-up, then the block whose values are shown.
    void show(const Block& b)
    {
        start(b);
        feedBlock(b.bytes());
    }
};

// Holds the unit names as passed to setUnits (wind, pressure, rain, temperature), followed by the
// texts expected for the default block, in the order the test reads them.
struct UnitCase {
    const char *wind, *bar, *rain, *temp;
    const char *outTemp, *pressure, *gust, *average, *hiGust, *rate, *total, *inTemp, *chill, *heat, *dew,
        *tshi, *tslo, *wetBulb, *depression;
};

// The default block (outdoor +21.5 °C 45 %, indoor +20.3 °C, 1013 hPa, gust
// 5.2 m/s, average 3.4 m/s, console highest gust 12.3 m/s, counter 1234 mm).
const UnitCase unitCases[] = {
    {"m/S", "hPa", "mm", "C", "+21.5 \u00B0C", "1013 hPa", "5.2 m/S", "3.4 m/S", "12.3 m/S", "0 mm/hour", "1234 mm",
     "+20.3 \u00B0C", "+21.5 \u00B0C", "+24.2 \u00B0C", "+9.1 \u00B0C", "+25.3 \u00B0C", "+3.1 \u00B0C",
     "+14.8 \u00B0C", "+6.7 \u00B0C"},
    {"km/h", "mB", "In.", "F", "+70.7 \u00B0F", "1013 mB", "18.7 km/h", "12.2 km/h", "44.3 km/h", "0 In./hour",
     "48.58 In.", "+68.5 \u00B0F", "+70.7 \u00B0F", "+75.5 \u00B0F", "+48.4 \u00B0F", "+77.5 \u00B0F",
     "+37.6 \u00B0F", "+58.7 \u00B0F", "+12 \u00B0F"},
    {"MPH", "In.Hg", "mm", "C", "+21.5 \u00B0C", "29.91 In.Hg", "11.6 MPH", "7.6 MPH", "27.5 MPH", "0 mm/hour",
     "1234 mm", "+20.3 \u00B0C", "+21.5 \u00B0C", "+24.2 \u00B0C", "+9.1 \u00B0C", "+25.3 \u00B0C", "+3.1 \u00B0C",
     "+14.8 \u00B0C", "+6.7 \u00B0C"},
    {"KT", "hPa", "In.", "C", "+21.5 \u00B0C", "1013 hPa", "10.2 KT", "6.7 KT", "24.2 KT", "0 In./hour", "48.58 In.",
     "+20.3 \u00B0C", "+21.5 \u00B0C", "+24.2 \u00B0C", "+9.1 \u00B0C", "+25.3 \u00B0C", "+3.1 \u00B0C",
     "+14.8 \u00B0C", "+6.7 \u00B0C"},
};

// Worked conversions behind the expected texts: 21.5 °C × 1.8 + 32 = 70.7 °F; 5.2 m/s × 3.6 =
// 18.72, shown as 18.7 km/h; 1013 hPa × 0.02953 = 29.91 In.Hg; and 1234 mm / 25.4 = 48.58 In. The
// wet-bulb depression of 6.7 °C converts as a difference, without the 32 offset: 6.7 × 1.8 =
// 12.06, shown as +12 °F.
TEST_F(Decoders, EveryBoxInEveryUnitSet)
{
    for (const UnitCase& u : unitCases) {
        SCOPED_TRACE(std::string(u.wind) + " " + u.bar + " " + u.rain + " " + u.temp);
        // Builds a fresh rig for each unit set, so no value or unit from the previous set is
        // carried over.
        TearDown();
        SetUp();
        setUnits(u.wind, u.bar, u.rain, u.temp);
        show(Block());
        const CurrentConditions& c = p->stationLink.cc;
        const BigWindowTexts& big = p->stationLink.big;
        // section(' ', 1) keeps the second space-separated word, which is the unit: "5.2 m/S"
        // gives "m/S", and the web gust text must end with the same unit.
        const QString wunit = QString::fromUtf8(u.gust).section(' ', 1);
        EXPECT_EQ(c.TxtTime.Text, "12:00:00");
        // The month-and-day forms put two spaces between the month and the day, and the test
        // compares them exactly.
        EXPECT_EQ(c.TxtDate.Text, "December  14");
        EXPECT_EQ(big.txtDisTimDat.Text, "December  14  12:00:00");
        EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, QString::fromUtf8(u.outTemp));
        EXPECT_EQ(big.txtDisTemp.Text, QStringLiteral("Temperature ") + QString::fromUtf8(u.outTemp));
        EXPECT_EQ(c.Text2[ValueBox::OutdoorHum].Text, "45 %");
        EXPECT_EQ(big.txtDisHum.Text, "Humidity 45 %");
        // The stored humidity extremes and their times come from the default block's stored
        // fields, and they do not change with the unit set.
        EXPECT_EQ(c.TxtOsHumHi.Text, "85 % at 14:32 on 12  December");
        EXPECT_EQ(c.TxtOsHumLo.Text, "30 % at 05:10 on 11  December");
        EXPECT_EQ(c.Text2[ValueBox::IndoorHum].Text, "40 %");
        EXPECT_EQ(big.DisInHum, "Indoor Humidity 40 %");
        // The stored temperature extremes follow the temperature unit, while their time-and-date
        // tails are the same in every set; these tails have one space before the month, where the
        // humidity lines have two.
        EXPECT_EQ(c.TxtOShi.Text, QString::fromUtf8(u.tshi) + " at 14:32 on 12 December");
        EXPECT_EQ(c.TxtOSLo.Text, QString::fromUtf8(u.tslo) + " at 06:45 on 11 December");
        EXPECT_EQ(c.TxtHeatInd.Text, QString::fromUtf8(u.heat));
        EXPECT_EQ(big.DisHI, QStringLiteral("Heat Index ") + QString::fromUtf8(u.heat));
        // hinative stays in °C whatever temperature unit is shown.
        EXPECT_EQ(c.hinative, 24.2);
        EXPECT_EQ(c.Text2[ValueBox::IndoorTemp].Text, QString::fromUtf8(u.inTemp));
        EXPECT_EQ(big.DisInTemp, QStringLiteral("Indoor Temperature ") + QString::fromUtf8(u.inTemp));
        EXPECT_EQ(c.TxtBarTrend.Text, "Steady");
        EXPECT_EQ(big.txtDisBarTrend.Text, "Steady");
        EXPECT_EQ(c.Text2[ValueBox::Barometer].Text, QString::fromUtf8(u.pressure));
        EXPECT_EQ(big.txtDisBar.Text, QString::fromUtf8(u.pressure));
        EXPECT_EQ(c.Text2[ValueBox::DewPoint].Text, QString::fromUtf8(u.dew));
        EXPECT_EQ(big.DisDew, QStringLiteral("Dew Point ") + QString::fromUtf8(u.dew));
        EXPECT_EQ(p->stationLink.additional.Text[13].Text, QString::fromUtf8(u.wetBulb));
        EXPECT_EQ(p->stationLink.additional.Text[14].Text, QString::fromUtf8(u.depression));
        EXPECT_EQ(p->stationLink.live.Label17.Caption, "Sunny");
        EXPECT_TRUE(p->stationLink.live.PicSunny);
        EXPECT_EQ(c.TxtPeakRain.Text, QString::fromUtf8(u.rate));
        // The sentence puts the month before the day ("March 7"), while WebTotRain puts a
        // two-digit day before the month ("07  March").
        EXPECT_EQ(c.TxtRainTot.Text,
                  QStringLiteral("The total accumulated rainfall since 08:30 on March 7 is ") + QString::fromUtf8(u.total));
        EXPECT_EQ(c.WebTotRain, QString::fromUtf8(u.total) + " of rain since 08:30 on 07  March");
        EXPECT_EQ(c.Text2[ValueBox::Gust].Text, QString::fromUtf8(u.gust));
        EXPECT_EQ(big.txtDisWGS.Text, QString::fromUtf8(u.gust));
        EXPECT_EQ(c.Text2[ValueBox::AverageWind].Text, QString::fromUtf8(u.average));
        EXPECT_EQ(big.txtWAS.Text, QString::fromUtf8(u.average));
        EXPECT_EQ(c.Text2[ValueBox::WindDirection].Text, "Avg. 265\u00B0");
        EXPECT_EQ(c.TxtWinDir.Text, "Gust 270\u00B0");
        EXPECT_EQ(big.txtDisWGD.Text, "270\u00B0 (W)");
        EXPECT_EQ(big.txtWAD.Text, "265\u00B0 (W)");
        // The console's highest gust takes the wind unit but keeps its direction and the time and
        // date it was recorded.
        EXPECT_EQ(c.TxtWindHiG.Text, QString::fromUtf8(u.hiGust) + ", 270\u00B0 at 14:05 on 07 March");
        EXPECT_EQ(c.TxtWindChill.Text, QString::fromUtf8(u.chill));
        EXPECT_EQ(big.DisChill, QStringLiteral("Wind Chill ") + QString::fromUtf8(u.chill));
        EXPECT_EQ(c.WebWindG.section(' ', 1), wunit);
        // fulldataprocessed is still false after the start-up block alone, as
        // FirstBlockOnlySetsTheClock shows, and becomes true after the block that fills the boxes.
        EXPECT_TRUE(p->stationLink.link.fulldataprocessed);
    }
}

// The start-up block gives a valid station date and the time text, and start-up completes. Even
// so, none of the value boxes or the peak-rain text is filled, and fulldataprocessed stays false.
TEST_F(Decoders, FirstBlockOnlySetsTheClock)
{
    start(Block().time(11, 59, 40));
    EXPECT_TRUE(p->stationLink.clock.HaveValidDate);
    EXPECT_EQ(p->stationLink.clock.dtvar, QDateTime(QDate(2026, 12, 14), QTime(11, 59, 40)));
    EXPECT_EQ(p->stationLink.cc.TxtTime.Text, "11:59:40");
    EXPECT_TRUE(p->run.fullystarted);  // completed by the first block's processing
    for (int i : {ValueBox::OutdoorTemp, ValueBox::OutdoorHum, ValueBox::AverageWind, ValueBox::Barometer, ValueBox::DewPoint, ValueBox::Gust, ValueBox::WindDirection, ValueBox::IndoorTemp, ValueBox::IndoorHum})
        EXPECT_EQ(p->stationLink.cc.Text2[i].Text, "") << i;
    EXPECT_EQ(p->stationLink.cc.TxtPeakRain.Text, "");
    EXPECT_FALSE(p->stationLink.link.fulldataprocessed);
    // A wind record now is not decoded yet.
    feedWind(Block().windRecord());
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Gust].Text, "");
}

TEST_F(Decoders, ExactTextsOfTheLogExportAndRawForms)
{
    // Sets the German locale only while the block is decoded and restores it before the checks, so
    // no later test inherits it. The texts built during decoding then show which forms follow the
    // locale: the display and web texts use a decimal comma, while the log, dump and raw forms use
    // a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    show(Block());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, "+21,5 \u00B0C");
    EXPECT_EQ(c.WebOSTemp, "+21,5 \u00B0C");
    EXPECT_EQ(c.logostemp, "+21.5");
    EXPECT_EQ(c.dumpostemp, "+21.5");
    EXPECT_EQ(c.rawostemp, "+21.5");
    EXPECT_EQ(c.logintemp, "+20.3");
    EXPECT_EQ(c.rawintemp, "+20.3");
    EXPECT_EQ(c.loghind, "+24.2");
    EXPECT_EQ(c.rawhind, "+24.2");
    EXPECT_EQ(c.rawdew, "+9.1");
    EXPECT_EQ(c.logdew, "+9.1");
    EXPECT_EQ(c.rawwetbulb, "+14.8");
    EXPECT_EQ(c.Text2[ValueBox::Gust].Text, "18,7 km/h");
    // In this default unit set the log keeps the converted km/h values, 18.7 and 12.2, while
    // rawwindas keeps the m/s reading, 3.4.
    EXPECT_EQ(c.logwindgs, "18.7");
    EXPECT_EQ(c.rawwindas, "3.4");
    EXPECT_EQ(c.logwindas, "12.2");
    EXPECT_EQ(c.rawwindgs, "5,2");  // plain, as the pop-ups read it
    EXPECT_EQ(c.logwindgdr, "270");
    EXPECT_EQ(c.logwindad, "265");
    EXPECT_EQ(c.rawbaro, "1013");
    EXPECT_EQ(c.logbaro, "1013");
    EXPECT_EQ(c.logbtrend, "Steady");
    // The steady trend is dumped as "1" and the sunny outlook as "1"; PressureAndTrend shows that
    // rising is dumped as "2" and falling as "0".
    EXPECT_EQ(c.dumptrend, "1");
    EXPECT_EQ(c.dumpoutlook, "1");
    EXPECT_EQ(c.WebForecast, "Sunny");
    EXPECT_EQ(c.WebOSHumid, "45 %");
    EXPECT_EQ(c.logoshum, "45");
    EXPECT_EQ(c.lograintot, "1234");
    EXPECT_EQ(c.rawtotr, "1234");
    EXPECT_EQ(c.Rmonths, "March");
    EXPECT_EQ(c.WindGsOrf, "West");
    EXPECT_EQ(c.WindAvOrd, "W");
    EXPECT_EQ(c.WindHiDir, "270");
    EXPECT_EQ(c.rawchill, "+21.5");
    EXPECT_EQ(c.numWebWindChill, "+21,5");
    EXPECT_EQ(c.WebWinDir, "270\u00B0 (W)");
    EXPECT_EQ(c.exwindir, 270);
    // wupeakgust matches the gust converted to miles per hour, 5.2 × 2.237 = 11.63, and
    // rawpeakgust keeps the m/s reading.
    EXPECT_EQ(c.wupeakgust, 11.6);
    EXPECT_EQ(c.rawpeakgust, 5.2);
    EXPECT_EQ(p->stationLink.clock.logtime, "12:00:00");
    EXPECT_EQ(p->stationLink.clock.logdate, "14");
    EXPECT_EQ(p->stationLink.clock.logmonth, "December");
    EXPECT_EQ(p->stationLink.clock.dtstring, "14 December 12:00:00");
    EXPECT_EQ(p->stationLink.clock.almdate, "14");
}

// In these cases the heat index is shown at 20.0 °C and 30.0 °C and reads "n.a." at 19.9 °C and
// below. Whole values lose their decimal ("+20 °C"). The °F texts come from -0.4 × 1.8 + 32 =
// 31.28, shown as +31.3, and from -3.0 °C, which gives 26.6.
TEST_F(Decoders, TemperatureCases)
{
    struct Case {
        double out;
        const char* temp;
        const char* box;
        const char* heat;
    } cases[] = {
        {20.0, "C", "+20 \u00B0C", "+23.8 \u00B0C"},
        {-0.4, "F", "+31.3 \u00B0F", "n.a."},
        {-3.0, "F", "+26.6 \u00B0F", "n.a."},
        {-12.7, "C", "-12.7 \u00B0C", "n.a."},
        {19.9, "C", "+19.9 \u00B0C", "n.a."},
        {30.0, "C", "+30 \u00B0C", "+33.1 \u00B0C"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.out);
        TearDown();
        SetUp();
        setUnits("m/S", "hPa", "mm", k.temp);
        // Uses 60 % humidity for the 30 °C case and 40 % for the others; the expected heat-index
        // texts depend on this choice.
        const int hum = k.out == 30.0 ? 60 : 40;
        show(Block().outTemp(k.out).outHumidity(hum));
        EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorTemp].Text, QString::fromUtf8(k.box));
        EXPECT_EQ(p->stationLink.cc.TxtHeatInd.Text, QString::fromUtf8(k.heat));
        // When the heat index is unavailable, the log form says "n.a." while the dump, raw and web
        // forms are empty.
        if (QString::fromUtf8(k.heat) == "n.a.") {
            EXPECT_EQ(p->stationLink.cc.loghind, "n.a.");
            EXPECT_EQ(p->stationLink.cc.dumphind, "");
            EXPECT_EQ(p->stationLink.cc.rawhind, "");
            EXPECT_EQ(p->stationLink.cc.WebHeatInd, "");
            EXPECT_EQ(p->stationLink.big.DisHI, "Heat Index n.a.");
        }
    }
}

TEST_F(Decoders, StoredExtremesWithSignsAndFullScale)
{
    setUnits("m/S", "hPa", "mm", "F");
    Block b;
    // Stored maximum -5.2 (sign bit of digit 37) shows in °F with its sign recomputed.
    b.digit(G::x9F, 37, 8).digit(G::x9F, 38, 5).digit(G::x9F, 35, 2);
    // Stored humidity maximum 97 with the full-scale bit, minimum 08.
    b.decimal(G::x8F, {43, 44}, 97).digit(G::x8F, 66, 8).decimal(G::x8F, {54, 51}, 8);
    // Current humidity 97 with its full-scale bit.
    b.outHumidity(97).digit(G::x8F, 65, 1);
    show(b);
    // -5.2 × 1.8 + 32 = 22.64, shown as +22.6 °F.
    EXPECT_EQ(p->stationLink.cc.TxtOShi.Text, "+22.6 \u00B0F at 14:32 on 12 December");
    // A stored humidity with the full-scale bit reads 100 %, and a stored 8 keeps its leading
    // zero.
    EXPECT_EQ(p->stationLink.cc.TxtOsHumHi.Text, "100 % at 14:32 on 12  December");
    EXPECT_EQ(p->stationLink.cc.TxtOsHumLo.Text, "08 % at 05:10 on 11  December");
    // At full scale the current humidity gets a leading space in the value box only; the
    // big-window, web and log forms have none.
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorHum].Text, " 100 %");
    EXPECT_EQ(p->stationLink.big.txtDisHum.Text, "Humidity 100 %");
    EXPECT_EQ(p->stationLink.cc.WebOSHumid, "100 %");
    EXPECT_EQ(p->stationLink.cc.logoshum, "100");

    TearDown();
    SetUp();
    // A stored maximum of 10 is shown as "< 10 %", while a current 97 without the full-scale bit
    // stays at 97 %.
    show(Block().decimal(G::x8F, {43, 44}, 10).outHumidity(97));
    EXPECT_EQ(p->stationLink.cc.TxtOsHumHi.Text, "< 10 % at 14:32 on 12  December");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorHum].Text, "97 %");
}

// At 20.0 °C and 50 % humidity the dew point is 9.3 °C. Text[13] holds the wet bulb and Text[14]
// the depression, 20.0 − 14.2 = 5.8. The cloud-base line gives 1337 metres, and 1337 × 3.281 =
// 4386.7, shown as 4387 feet.
TEST_F(Decoders, DewPointWetBulbAndCloudBase)
{
    setUnits("m/S", "hPa", "mm", "C");
    show(Block().outTemp(20.0).outHumidity(50).pressure(1013));
    EXPECT_EQ(p->stationLink.cc.dewnative, 9.3);
    EXPECT_NEAR(p->stationLink.cc.Evap, 11.67, 0.005);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::DewPoint].Text, "+9.3 \u00B0C");
    EXPECT_EQ(p->stationLink.additional.Text[13].Text, "+14.2 \u00B0C");
    EXPECT_EQ(p->stationLink.additional.Text[14].Text, "+5.8 \u00B0C");
    EXPECT_EQ(p->stationLink.additional.Text[15].Text, "1337 meters. (4387 feet)");

    // Full scale: humidity 100, the dew point equals the temperature.
    show(Block().outTemp(20.0).outHumidity(97).digit(G::x8F, 65, 1));
    EXPECT_EQ(p->stationLink.cc.dewnative, 20.0);
    // At 0 °C the equal dew point prints as "+0", keeping the plus sign for zero.
    show(Block().outTemp(0.0).outHumidity(97).digit(G::x8F, 65, 1));
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::DewPoint].Text, "+0 \u00B0C");
}

// A humidity of 0 makes the dew point and the three values shown beside it (wet bulb, depression
// and cloud base) read "n.a.". No error box, beep or error state follows, and dewnative keeps the
// previous block's value.
TEST_F(Decoders, HumidityZeroLeavesTheDewPointUnavailable)
{
    show(Block());
    const double before = p->stationLink.cc.dewnative;
    feedBlock(Block().outHumidity(0).time(12, 0, 10).bytes());
    EXPECT_FALSE(p->policy().HaveError());
    EXPECT_FALSE(p->policy().DuplicateError());
    EXPECT_EQ(boxes.shown.size(), 0);
    EXPECT_EQ(sound.beeps, 0);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::DewPoint].Text, "n.a.");
    EXPECT_EQ(p->stationLink.big.DisDew, "Dew Point n.a.");
    EXPECT_EQ(p->stationLink.cc.logdew, "n.a.");
    EXPECT_EQ(p->stationLink.cc.rawdew, "");
    for (int i : {13, 14, 15})
        EXPECT_EQ(p->stationLink.additional.Text[i].Text, "n.a.") << i;
    EXPECT_EQ(p->stationLink.cc.dewnative, before);
    // The rest of the block is applied and the next block shows a dew point again.
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorHum].Text, "00 %");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Gust].Text, "18.7 km/h");
    feedBlock(Block().bytes());
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::DewPoint].Text, "+9.1 \u00B0C");
}

// The loop does not rebuild the rig; each show() starts again with the new units. For example,
// 1000 hPa × 0.02953 = 29.53 In.Hg.
TEST_F(Decoders, PressureAndTrend)
{
    struct Case {
        const char* bar;
        int hpa;
        const char* box;
    } cases[] = {{"In.Hg", 1013, "29.91 In.Hg"}, {"In.Hg", 1000, "29.53 In.Hg"}, {"mB", 1013, "1013 mB"}};
    for (const Case& k : cases) {
        setUnits("m/S", k.bar, "mm", "C");
        show(Block().pressure(k.hpa));
        EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Barometer].Text, QString::fromUtf8(k.box));
    }
    // Rising, then trend digits that are not 1, 2 or 4 leave it as it was.
    show(Block().trend(1));
    EXPECT_EQ(p->stationLink.cc.TxtBarTrend.Text, "Rising");
    for (int digit : {3, 0, 0xA, 0xF}) {
        feedBlock(Block().trend(digit).bytes());
        EXPECT_EQ(p->stationLink.cc.TxtBarTrend.Text, "Rising") << digit;
        // dumptrend also stays at "2", the rising value, and the unknown digits flag no duplicate
        // error.
        EXPECT_EQ(p->stationLink.cc.dumptrend, "2");
        EXPECT_FALSE(p->policy().DuplicateError());
    }
    // Digit 4 reads as falling and is dumped as "0".
    feedBlock(Block().trend(4).bytes());
    EXPECT_EQ(p->stationLink.cc.TxtBarTrend.Text, "Falling");
    EXPECT_EQ(p->stationLink.cc.dumptrend, "0");
}

// Outlook code 8 means rain or snow depending on the temperature: 1.0 °C gives snow and 1.1 °C
// gives rain. With a falling trend (digit 4) and 97 % humidity plus the full-scale bit, the
// humidity reads 100 %, so the dew point equals the temperature. A dew point of 16.1 °C then turns
// rain into storm, while 16.0 °C does not.
TEST_F(Decoders, ForecastPictures)
{
    struct Case {
        int code;
        double temp;
        int trend;
        int hum;
        const char* word;
        const char* web;
        bool MainWindowLive::*picture;
    } cases[] = {
        {1, 10, 2, 50, "Sunny", "Sunny", &MainWindowLive::PicSunny},
        {2, 10, 2, 50, "Cloudy", "Cloudy", &MainWindowLive::PicCloudy},
        {4, 10, 2, 50, "Part cloudy", "Partly Cloudy", &MainWindowLive::PicPartly},
        {8, 1.0, 2, 50, "Snow/Sleet", "Snow/Sleet", &MainWindowLive::PicSnow},
        {8, 1.1, 2, 50, "Rain", "Rain", &MainWindowLive::PicRain},
        // Falling, dew point 16.0: no storm; 16.1: storm.
        {8, 16.0, 4, 97, "Rain", "Rain", &MainWindowLive::PicRain},
        {8, 16.1, 4, 97, "Storm", "Storm", &MainWindowLive::PicStorm},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        Block b = Block().outlook(k.code).outTemp(k.temp).trend(k.trend).outHumidity(k.hum);
        // In these cases a humidity of 97 is the marker for adding the full-scale bit, digit 65 of
        // the 8F group.
        if (k.hum == 97)
            b.digit(G::x8F, 65, 1);
        show(b);
        EXPECT_EQ(p->stationLink.live.Label17.Caption, QString::fromUtf8(k.word));
        EXPECT_EQ(p->stationLink.cc.WebForecast, QString::fromUtf8(k.web));
        EXPECT_TRUE(p->stationLink.live.*(k.picture));
        const MainWindowLive& f = p->stationLink.live;
        // Exactly one forecast picture is set; the bools are summed as ints to check this.
        EXPECT_EQ(int(f.PicSunny) + f.PicCloudy + f.PicPartly + f.PicRain + f.PicSnow + f.PicStorm, 1);
    }
    // An unknown code leaves the last forecast.
    feedBlock(Block().outlook(3).bytes());
    EXPECT_EQ(p->stationLink.live.Label17.Caption, "Storm");
    // dumpoutlook still records the raw code, even though the caption is kept.
    EXPECT_EQ(p->stationLink.cc.dumpoutlook, "3");
}

TEST_F(Decoders, RainRateAndCounter)
{
    // 12 mm/hour / 25.4 = 0.472, shown as 0.47 In./hour. rawrainr keeps the millimetre count, and
    // the big window abbreviates the unit as In./Hr.
    setUnits("m/S", "hPa", "In.", "C");
    show(Block().rainRate(12).rainCounter(0));
    EXPECT_EQ(p->stationLink.cc.TxtPeakRain.Text, "0.47 In./hour");
    EXPECT_EQ(p->stationLink.big.DisRain, "Peak rainfall Rate 0.47 In./Hr.");
    EXPECT_EQ(p->stationLink.cc.WebRainRate, "0.47 In./hour");
    EXPECT_EQ(p->stationLink.cc.lograinr, "0.47");
    EXPECT_EQ(p->stationLink.cc.rawrainr, 12);
    EXPECT_EQ(p->stationLink.cc.rawtotr, "0");
    EXPECT_EQ(p->stationLink.cc.dumptotr, "0");
}

// Day digits 19–20 and month digit 22 of the BF group set the counter's start date. Dates that do
// not exist, day 0 and month 0 are printed as they come, with month 0 leaving the month name
// empty, and none of them flags a duplicate error.
TEST_F(Decoders, RainCounterStartDateFromItsDigits)
{
    struct Case {
        int day, month;
        const char* sentence;
        const char* web;
    } cases[] = {
        {29, 2, "since 08:30 on February 29 is 1234 mm", "on 29  February"},
        {0, 3, "since 08:30 on March 0 is 1234 mm", "on 00  March"},
        {7, 0, "since 08:30 on 7 is 1234 mm", "on 07  "},
        {31, 4, "since 08:30 on April 31 is 1234 mm", "on 31  April"},
    };
    // Runs one start-up, then feeds each case as a normal block on the same rig.
    start();
    for (const Case& k : cases) {
        feedBlock(Block().decimal(G::xBF, {19, 20}, k.day).digit(G::xBF, 22, k.month).bytes());
        EXPECT_TRUE(p->stationLink.cc.TxtRainTot.Text.endsWith(QString::fromUtf8(k.sentence))) << p->stationLink.cc.TxtRainTot.Text.toStdString();
        EXPECT_TRUE(p->stationLink.cc.WebTotRain.endsWith(QString::fromUtf8(k.web))) << p->stationLink.cc.WebTotRain.toStdString();
        EXPECT_FALSE(p->policy().DuplicateError());
    }
}

// A wind of 0.1 m/s reads "Calm" in m/S, and the numeric web gust and the raw average are "0".
// rawwindgs, rawpeakgust and the mph form (0.1 × 2.237 = 0.22, shown as 0.2) still keep the
// reading. Directions 22° and 23° fall on either side of the N/NE split, and 337° and 338° on
// either side of the NW/N split.
TEST_F(Decoders, WindCalmGaugeAndCompass)
{
    setUnits("m/S", "hPa", "mm", "C");
    show(Block().gust(0.1, 22).average(0.1, 23));
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Gust].Text, "Calm");
    EXPECT_EQ(p->stationLink.big.txtDisWGS.Text, "Calm");
    EXPECT_EQ(p->stationLink.cc.WebWindG, "Calm");
    EXPECT_EQ(p->stationLink.cc.numWebWindG, "0");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::AverageWind].Text, "Calm");
    EXPECT_EQ(p->stationLink.cc.rawwindas, "0");
    EXPECT_EQ(p->stationLink.cc.WindGsOrd, "N");
    EXPECT_EQ(p->stationLink.cc.WindAvOrd, "NE");
    EXPECT_EQ(p->stationLink.cc.rawwindgs, "0.1");  // the block keeps its rounded gust
    EXPECT_EQ(p->stationLink.cc.rawpeakgust, 0.1);
    EXPECT_EQ(p->stationLink.cc.wupeakgust, 0.2);
    EXPECT_EQ(p->stationLink.cc.peakgust, 0);

    // In km/h the same 0.1 m/s becomes 0.36, shown as 0.4 km/h, so it is not calm.
    setUnits("km/h", "hPa", "mm", "C");
    feedBlock(Block().gust(0.1, 337).average(0.1, 338).bytes());
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Gust].Text, "0.4 km/h");  // calm judged on the converted value
    EXPECT_EQ(p->stationLink.cc.WindGsOrd, "NW");
    EXPECT_EQ(p->stationLink.cc.WindAvOrd, "N");

    // Gauge: maximum 10; 10 leaves it, 10.4 makes 11, 12.5 makes 14.
    setUnits("m/S", "hPa", "mm", "C");
    // Gauge1Max is set by hand; a gust equal to the maximum leaves it unchanged, a larger gust
    // raises it, and Label36 shows the new maximum.
    p->stationLink.live.Gauge1Max = 10;
    feedBlock(Block().gust(10.0, 90).bytes());
    EXPECT_EQ(p->stationLink.live.Gauge1Max, 10);
    EXPECT_EQ(p->stationLink.live.Gauge1Value, 10);
    feedBlock(Block().gust(10.4, 90).bytes());
    EXPECT_EQ(p->stationLink.live.Gauge1Max, 11);
    EXPECT_EQ(p->stationLink.live.Label36.Caption, "11");
    feedBlock(Block().gust(12.5, 90).bytes());
    EXPECT_EQ(p->stationLink.live.Gauge1Max, 14);
    // A direction of 90° gives East in the long compass form.
    EXPECT_EQ(p->stationLink.cc.WindGsOrf, "East");
}

TEST_F(Decoders, WindChillFormulas)
{
    setUnits("m/S", "hPa", "mm", "C");
    show(Block().outTemp(5.0).average(0.0, 90));
    EXPECT_EQ(p->stationLink.cc.TxtWindChill.Text, "+5 \u00B0C");  // 16.2 capped to the temperature
    show(Block().outTemp(-5.0).average(10.0, 90));
    EXPECT_EQ(p->stationLink.cc.TxtWindChill.Text, "-13.7 \u00B0C");
    // chillnative holds the value in °C.
    EXPECT_EQ(p->stationLink.cc.chillnative, -13.7);

    // With newchill off, the console's own chill of -7 °C is shown instead; in °F it becomes -7 ×
    // 1.8 + 32 = 19.4.
    p->settings.units.newchill = false;
    feedBlock(Block().consoleChill(-7).bytes());
    EXPECT_EQ(p->stationLink.cc.TxtWindChill.Text, "-7 \u00B0C");
    EXPECT_EQ(p->stationLink.cc.rawchill, "-7");
    setUnits("m/S", "hPa", "mm", "F");
    feedBlock(Block().consoleChill(-7).bytes());
    EXPECT_EQ(p->stationLink.cc.TxtWindChill.Text, "+19.4 \u00B0F");
    EXPECT_EQ(p->stationLink.cc.logchill, "+19.4");
}

TEST_F(Decoders, WindRecordsBetweenBlocks)
{
    setUnits("m/S", "hPa", "mm", "C");
    show(Block());
    Block w;
    // Digit 51 of the CF group is 2 in both the record and the block fed after it, so the "> "
    // prefix seen after the record and missing after the block comes from the kind of input, not
    // from that digit.
    w.gust(7.7, 45).average(6.1, 180).digit(G::xCF, 51, 2);
    feedWind(w.windRecord(), false);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Gust].Text, "7.7 m/S");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::AverageWind].Text, "6.1 m/S");
    EXPECT_EQ(p->stationLink.cc.logwindgdr, "45");  // the wind record writes the number
    EXPECT_EQ(p->stationLink.big.txtDisWGD.Text, "45\u00B0 (NE)");
    EXPECT_TRUE(p->stationLink.cc.TxtWindHiG.Text.startsWith("> 12.3 m/S, 270\u00B0"));
    EXPECT_TRUE(p->stationLink.big.DisChill.endsWith("   "));
    EXPECT_FALSE(p->stationLink.link.dworkingb);
    // The block writes the three received digits and no range prefix.
    feedBlock(Block().gust(7.7, 45).digit(G::xCF, 51, 2).bytes());
    EXPECT_EQ(p->stationLink.cc.logwindgdr, "045");
    EXPECT_TRUE(p->stationLink.cc.TxtWindHiG.Text.startsWith("12.3 m/S"));
    // A bad wind record changes nothing.
    QByteArray bad = Block().gust(30.0, 90).windRecord();
    // Index 26 is the record's last byte, and raising it by one spoils the record, so the 30.0 m/s
    // gust inside it must not reach the box.
    bad[26] = char(quint8(bad[26]) + 1);
    feedWind(bad);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Gust].Text, "7.7 m/S");
}

// Digit 47 of the CF group set to 8 makes Label18 visible; the default block fed next hides it
// again.
TEST_F(Decoders, LowBatteryLabel)
{
    show(Block().digit(G::xCF, 47, 8));
    EXPECT_TRUE(p->stationLink.live.Label18.Visible);
    feedBlock(Block().bytes());
    EXPECT_FALSE(p->stationLink.live.Label18.Visible);
}

// stationInstant picks the year that puts the station's day and month nearest the computer's
// date-time. So 31 December 23:59, read thirty seconds into the new year, belongs to the old year,
// and 1 January, read ten seconds before the new year, belongs to the next one. A day that does
// not exist in the chosen year, day 0 and month 0 all give an invalid QDateTime.
TEST(StationInstant, TheYearNearestTheComputersDate)
{
    const QDateTime newYear(QDate(2027, 1, 1), QTime(0, 0, 30));
    EXPECT_EQ(stationInstant(31, 12, QTime(23, 59), newYear), QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    EXPECT_EQ(stationInstant(1, 1, QTime(0, 0, 10), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50))),
              QDateTime(QDate(2027, 1, 1), QTime(0, 0, 10)));
    EXPECT_EQ(stationInstant(14, 12, QTime(12, 0), QDateTime(QDate(2026, 12, 14), QTime(12, 0))),
              QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    // 29 February: valid in a leap year, invalid otherwise, also across New Year.
    EXPECT_TRUE(stationInstant(29, 2, QTime(8, 0), QDateTime(QDate(2028, 2, 29), QTime(8, 1))).isValid());
    EXPECT_FALSE(stationInstant(29, 2, QTime(8, 0), QDateTime(QDate(2027, 3, 1), QTime(8, 0))).isValid());
    EXPECT_FALSE(stationInstant(0, 3, QTime(8, 0), QDateTime(QDate(2027, 3, 1), QTime(8, 0))).isValid());
    EXPECT_FALSE(stationInstant(31, 4, QTime(8, 0), QDateTime(QDate(2027, 4, 30), QTime(8, 0))).isValid());
    EXPECT_FALSE(stationInstant(5, 0, QTime(8, 0), QDateTime(QDate(2027, 4, 30), QTime(8, 0))).isValid());
}

TEST(StationInstant, AnHourSkippedByDaylightSavingStillExists)
{
    // Switches TZ to Europe/London and restores it afterwards, or removes it if it was unset, so
    // the rest of the run keeps its own zone.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/London");
    // 01:30 on the day the London clocks skip the hour from 01:00 still gives a valid instant with
    // the same date and time. A time that exists, 03:30, comes back as Qt::LocalTime.
    const QDateTime at = stationInstant(29, 3, QTime(1, 30), QDateTime(QDate(2026, 3, 29), QTime(2, 40)));
    EXPECT_TRUE(at.isValid());
    EXPECT_EQ(at.date(), QDate(2026, 3, 29));
    EXPECT_EQ(at.time(), QTime(1, 30));
    EXPECT_EQ(stationInstant(29, 3, QTime(3, 30), QDateTime(QDate(2026, 3, 29), QTime(3, 40))).timeSpec(), Qt::LocalTime);
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
}

// An invalid date (29 February, which the fixture clock's year does not have) updates only the
// time and date texts. HaveValidDate turns false, dtvar keeps its previous value, and the outdoor
// temperature from the same block is not applied.
TEST_F(Decoders, InvalidDatesApplyOnlyTheTimeGroup)
{
    start();
    const QDateTime dtvar = p->stationLink.clock.dtvar;
    feedBlock(Block().date(29, 2).outTemp(-10).time(12, 1, 0).bytes(), false);
    EXPECT_FALSE(p->stationLink.clock.HaveValidDate);
    EXPECT_EQ(p->stationLink.clock.dtvar, dtvar);
    EXPECT_EQ(p->stationLink.cc.TxtTime.Text, "12:01:00");
    EXPECT_EQ(p->stationLink.cc.TxtDate.Text, "February  29");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorTemp].Text, "");  // no other group applied
    EXPECT_FALSE(p->stationLink.link.dworkingb);

    // An impossible time is an invalid date too.
    Block b;
    // Setting digits 7 and 8 of the 8F group to 2 and 5 makes the hour 25, and the time text shows
    // it as received.
    b.digit(G::x8F, 7, 2).digit(G::x8F, 8, 5);
    feedBlock(b.bytes());
    EXPECT_FALSE(p->stationLink.clock.HaveValidDate);
    EXPECT_EQ(p->stationLink.cc.TxtTime.Text, "25:00:00");

    // 31 December 23:59 read on 1 January belongs to the old year.
    clock.time = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 20));
    feedBlock(Block().date(31, 12).time(23, 59, 50).bytes());
    EXPECT_TRUE(p->stationLink.clock.HaveValidDate);
    EXPECT_EQ(p->stationLink.clock.dtvar, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50)));
    // At 00:00:20 on the 1st almdate is the last day of the month before.
    feedBlock(Block().date(1, 1).time(0, 0, 20).bytes());
    EXPECT_EQ(p->stationLink.clock.almdate, "31");
}

}  // namespace
