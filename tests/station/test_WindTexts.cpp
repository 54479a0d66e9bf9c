// The wind texts of one block follow every setting they are made from, also
// when the same block comes again after the setting changed.
#include "station/StationFixture.h"


#include <QLocale>

using stationtest::Block;

namespace {

class WindTexts : public StationTest {};

TEST_F(WindTexts, SameBlockAfterALocaleUnitOrMonthNameChange)
{
    setUnits("m/S", "hPa", "mm", "C");
    start(Block());
    feedBlock(Block().bytes());
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(c.Text2[ValueBox::Gust].Text, "5.2 m/S");
    EXPECT_EQ(c.TxtWinDir.Text, "Gust 270\u00B0");
    EXPECT_EQ(c.TxtWindHiG.Text, "12.3 m/S, 270\u00B0 at 14:05 on 07 March");
    EXPECT_EQ(c.TxtWindChill.Text, "+21.5 \u00B0C");

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    feedBlock(Block().bytes());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(c.Text2[ValueBox::Gust].Text, "5,2 m/S");
    EXPECT_EQ(c.Text2[ValueBox::AverageWind].Text, "3,4 m/S");
    EXPECT_EQ(c.WebWindG, "5,2 m/S");
    EXPECT_EQ(c.TxtWindHiG.Text, "12,3 m/S, 270\u00B0 at 14:05 on 07 March");
    EXPECT_EQ(c.TxtWindChill.Text, "+21,5 \u00B0C");
    EXPECT_EQ(c.logchill, "+21.5");

    feedBlock(Block().bytes());
    EXPECT_EQ(c.Text2[ValueBox::Gust].Text, "5.2 m/S");
    setUnits("KT", "hPa", "mm", "F");
    feedBlock(Block().bytes());
    EXPECT_EQ(c.Text2[ValueBox::Gust].Text, "10.2 KT");
    EXPECT_EQ(c.TxtWindHiG.Text, "24.2 KT, 270\u00B0 at 14:05 on 07 March");
    EXPECT_EQ(c.TxtWindChill.Text, "+70.7 \u00B0F");

    p->fields.MonthNames[3] = QStringLiteral("M\u00E4rz");
    feedBlock(Block().bytes());
    EXPECT_EQ(c.TxtWindHiG.Text, "24.2 KT, 270\u00B0 at 14:05 on 07 M\u00E4rz");

    // The wind record's texts differ from the block's only in their marks.
    p->settings.units.newchill = false;
    feedWind(Block().consoleChill(-7).windRecord(), false);
    EXPECT_EQ(p->stationLink.big.DisChill, "Wind Chill +19.4 \u00B0F   ");
    feedBlock(Block().consoleChill(-7).bytes());
    EXPECT_EQ(p->stationLink.big.DisChill, "Wind Chill +19.4 \u00B0F");
}

}  // namespace
