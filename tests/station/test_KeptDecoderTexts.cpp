/*
 * Shows one program the same block again after a change of units, the default locale or month
 * names, and checks that each text follows at once. The log texts (logostemp, logbaro, lograintot)
 * change with the units but keep '.', while rawostemp stays in the station's own reading. The
 * second test alternates two blocks to check that no text keeps a value from the other block. The
 * third test checks that the numbers stored in rawNumber equal num::val of the raw texts they sit
 * beside.
 */
#include "station/StationFixture.h"


#include "core/NumberText.h"

#include <QLocale>
#include <random>

using stationtest::Block;

namespace {

// One program shown the same block again after a change of what its texts
// are made from: each text follows the change at once.
class KeptDecoderTexts : public StationTest {
protected:
    // The block is fed unchanged, so any change in a text can come only from the changed settings.
    void showAgain()
    {
        feedBlock(block.bytes());
    }
    Block block;
};

TEST_F(KeptDecoderTexts, FollowAChangeOfUnitsSeparatorAndMonthNames)
{
    setUnits("km/h", "mB", "mm", "C");
    start(block);
    showAgain();
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, "+21.5 \u00B0C");
    EXPECT_EQ(c.TxtRainTot.Text, "The total accumulated rainfall since 08:30 on March 7 is 1234 mm");
    EXPECT_EQ(c.TxtWindHiG.Text, "44.3 km/h, 270\u00B0 at 14:05 on 07 March");
    // 44.3 km/h / 1.609 gives 27.5 MPH.
    setUnits("MPH", "mB", "mm", "C");
    showAgain();
    EXPECT_EQ(c.TxtWindHiG.Text, "27.5 MPH, 270\u00B0 at 14:05 on 07 March");

    setUnits("km/h", "mB", "In.", "F");
    showAgain();
    // 21.5 °C × 1.8 + 32 gives 70.7 °F, and 1234 mm / 25.4 gives 48.58 In.
    EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, "+70.7 \u00B0F");
    EXPECT_EQ(p->stationLink.big.txtDisTemp.Text, "Temperature +70.7 \u00B0F");
    EXPECT_EQ(c.logostemp, "+70.7");
    EXPECT_EQ(c.rawostemp, "+21.5");
    EXPECT_EQ(c.Text2[ValueBox::IndoorTemp].Text, "+68.5 \u00B0F");
    EXPECT_EQ(c.TxtHeatInd.Text, "+75.5 \u00B0F");
    EXPECT_EQ(c.Text2[ValueBox::DewPoint].Text, "+48.4 \u00B0F");
    EXPECT_EQ(c.TxtOShi.Text, "+77.5 \u00B0F at 14:32 on 12 December");
    EXPECT_EQ(p->stationLink.additional.Text[13].Text, "+58.7 \u00B0F");
    EXPECT_EQ(p->stationLink.additional.Text[14].Text, "+12 \u00B0F");
    EXPECT_EQ(c.TxtRainTot.Text, "The total accumulated rainfall since 08:30 on March 7 is 48.58 In.");

    setUnits("km/h", "In.Hg", "In.", "C");
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    showAgain();
    EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, "+21,5 \u00B0C");
    // Under the German locale, shown texts use ',' but log texts keep '.'.
    EXPECT_EQ(c.logostemp, "+21.5");
    // 1013 mB gives 29.91 In.Hg.
    EXPECT_EQ(c.Text2[ValueBox::Barometer].Text, "29,91 In.Hg");
    EXPECT_EQ(c.logbaro, "29.91");
    EXPECT_EQ(c.TxtRainTot.Text, "The total accumulated rainfall since 08:30 on March 7 is 48,58 In.");
    EXPECT_EQ(c.lograintot, "48.58");
    EXPECT_EQ(c.TxtWindHiG.Text, "44,3 km/h, 270\u00B0 at 14:05 on 07 March");
    QLocale::setDefault(saved);
    showAgain();
    EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, "+21.5 \u00B0C");
    EXPECT_EQ(c.Text2[ValueBox::Barometer].Text, "29.91 In.Hg");

    // MonthNames is indexed by month number: 3 is March and 12 is December.
    p->fields.MonthNames[3] = QStringLiteral("M\u00E4rz");
    p->fields.MonthNames[12] = QStringLiteral("Dezember");
    showAgain();
    EXPECT_EQ(c.TxtDate.Text, "Dezember  14");
    EXPECT_EQ(c.TxtOsHumHi.Text, "85 % at 14:32 on 12  Dezember");
    EXPECT_EQ(c.TxtOsHumLo.Text, "30 % at 05:10 on 11  Dezember");
    EXPECT_EQ(c.TxtOShi.Text, "+25.3 \u00B0C at 14:32 on 12 Dezember");
    EXPECT_EQ(c.TxtWindHiG.Text, "44.3 km/h, 270\u00B0 at 14:05 on 07 M\u00E4rz");
    EXPECT_EQ(c.TxtRainTot.Text, "The total accumulated rainfall since 08:30 on M\u00E4rz 7 is 48.58 In.");
    EXPECT_EQ(c.WebTotRain, "48.58 In. of rain since 08:30 on 07  M\u00E4rz");
}

// Readings that go back and forth get the texts of their own reading, also
// where one reading's texts depend on another group's (the dew point on the
// shown temperature).
TEST_F(KeptDecoderTexts, ReadingsGoingBackAndForthKeepTheirOwnTexts)
{
    start(block);
    Block warm = block;
    // Five readings differ from the base block. Three passes check that going back to the base
    // block restores every text.
    warm.outTemp(25.0).outHumidity(60).inHumidity(35).pressure(1020).rainCounter(1300);
    for (int pass = 0; pass < 3; ++pass) {
        feedBlock(block.bytes());
        const CurrentConditions& c = p->stationLink.cc;
        EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, "+21.5 \u00B0C");
        EXPECT_EQ(c.Text2[ValueBox::OutdoorHum].Text, "45 %");
        EXPECT_EQ(c.Text2[ValueBox::IndoorHum].Text, "40 %");
        EXPECT_EQ(c.Text2[ValueBox::Barometer].Text, "1013 mB");
        EXPECT_EQ(c.Text2[ValueBox::DewPoint].Text, "+9.1 \u00B0C");
        // The dew point and additional text 13 depend on temperature and humidity together, so
        // they are compared with their earlier values instead of fixed strings.
        const QString dewBefore = c.Text2[ValueBox::DewPoint].Text, wetBefore = p->stationLink.additional.Text[13].Text;
        feedBlock(warm.bytes());
        EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].Text, "+25 \u00B0C");
        EXPECT_EQ(c.Text2[ValueBox::OutdoorHum].Text, "60 %");
        EXPECT_EQ(c.Text2[ValueBox::IndoorHum].Text, "35 %");
        EXPECT_EQ(c.Text2[ValueBox::Barometer].Text, "1020 mB");
        EXPECT_NE(c.Text2[ValueBox::DewPoint].Text, dewBefore);
        EXPECT_NE(p->stationLink.additional.Text[13].Text, wetBefore);
        EXPECT_EQ(c.TxtRainTot.Text, "The total accumulated rainfall since 08:30 on March 7 is 1300 mm");
    }
}

// The numbers the decoders keep beside the outdoor temperature's and the
// average wind's raw texts (for the chill formula and the cold tests) are
// what those texts read, in blocks and wind records alike: negative
// temperatures, a reading of 0.0 with the station's minus sign and calm.
TEST_F(KeptDecoderTexts, NumbersBesideTheRawTextsAreWhatTheTextsRead)
{
    setUnits("KT", "mB", "mm", "F");
    start(block);
    std::mt19937 rng(31);
    // coin gives a one-in-four chance, used both for an exact 0.0 temperature and for feeding an
    // extra wind record.
    std::uniform_int_distribution<int> tenthsT(-500, 600), tenthsW(0, 60), deg(0, 359), coin(0, 3);
    const CurrentConditions& c = p->stationLink.cc;
    for (int i = 0; i < 400; ++i) {
        Block b = block;
        const int t = coin(rng) == 0 ? 0 : tenthsT(rng);
        b.outTemp(t / 10.0).average(tenthsW(rng) / 10.0, deg(rng)).gust(tenthsW(rng) / 10.0, deg(rng));
        if (t == 0)
            b.digit(stationtest::G::x9F, 36, 8);  // "-0"
        feedBlock(b.bytes());
        // Only the average wind changes here, so rawwindas is also checked after a wind record,
        // not just after a block.
        if (coin(rng) == 0)
            feedWind(b.average(tenthsW(rng) / 10.0, deg(rng)).windRecord());
        SCOPED_TRACE(i);
        // value_or(0) makes an absent ostemp compare as 0. Because -0.0 == 0, the "-0" text passes
        // as well.
        ASSERT_EQ(c.rawNumber.ostemp.value_or(0), num::val(c.rawostemp)) << c.rawostemp.toStdString();
        ASSERT_EQ(c.rawNumber.windas, num::val(c.rawwindas)) << c.rawwindas.toStdString();
    }
}

}  // namespace
