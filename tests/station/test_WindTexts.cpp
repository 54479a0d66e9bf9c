// The wind texts of one block follow every setting they are made from, also
// when the same block comes again after the setting changed.
#include "station/StationFixture.h"
#include "support/LocaleScope.h"
#include "support/ValueBoxes.h"

#include "formatting/ReadingFormat.h"

#include <QLocale>

using fmt::Purpose;
using stationtest::Block;

namespace {

// Reads the texts as the program shows them: a value box from the station link, and the station's
// gust record named with the current month names, so a changed name shows at once.
class WindTexts : public StationTest {
protected:
    QString box(int b) const { return valueBoxText(p->stationLink, b); }
    QString stationGust() const { return fmt::stationGustRecord(p->stationLink.cc.stationGust, p->fields.MonthNames); }
};

TEST_F(WindTexts, SameBlockAfterALocaleUnitOrMonthNameChange)
{
    // Units are set before start so the first block is decoded and written in m/S and °C.
    setUnits("m/S", "hPa", "mm", "C");
    start(Block());
    feedBlock(Block().bytes());
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(box(ValueBox::Gust), "5.2 m/S");
    EXPECT_EQ(fmt::gustDirection(c.gustDirection, Purpose::Box), "Gust 270\u00B0");
    EXPECT_EQ(stationGust(), "12.3 m/S, 270\u00B0 at 14:05 on 07 March");
    EXPECT_EQ(fmt::chill(c.chill, Purpose::Box), "+21.5 \u00B0C");

    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    feedBlock(Block().bytes());
    const QString gust = box(ValueBox::Gust), average = box(ValueBox::AverageWind),
                  pageGust = fmt::gust(c.gust, Purpose::Page), record = stationGust(),
                  chill = fmt::chill(c.chill, Purpose::Box), logChill = fmt::chill(c.chill, Purpose::Log);
    // The texts are read before leave(), since leaving brings the earlier locale back.
    german.leave();
    EXPECT_EQ(gust, "5,2 m/S");
    EXPECT_EQ(average, "3,4 m/S");
    EXPECT_EQ(pageGust, "5,2 m/S");
    EXPECT_EQ(record, "12,3 m/S, 270\u00B0 at 14:05 on 07 March");
    EXPECT_EQ(chill, "+21,5 \u00B0C");
    // The log's chill keeps the point and has no unit whatever the locale.
    EXPECT_EQ(logChill, "+21.5");

    // Back in the earlier locale, the same block writes the point again.
    feedBlock(Block().bytes());
    EXPECT_EQ(box(ValueBox::Gust), "5.2 m/S");
    setUnits("KT", "hPa", "mm", "F");
    EXPECT_EQ(box(ValueBox::Gust), "5.2 m/S");  // until a block writes it
    feedBlock(Block().bytes());
    EXPECT_EQ(box(ValueBox::Gust), "10.2 KT");
    EXPECT_EQ(stationGust(), "24.2 KT, 270\u00B0 at 14:05 on 07 March");
    // The chill's +21.5 °C reads as +70.7 °F (21.5 × 9 / 5 + 32).
    EXPECT_EQ(fmt::chill(c.chill, Purpose::Box), "+70.7 \u00B0F");

    // The month number 3 names its element directly, so a block's "07 March" becomes "07 März".
    p->fields.MonthNames[3] = QStringLiteral("M\u00E4rz");
    feedBlock(Block().bytes());
    EXPECT_EQ(stationGust(), "24.2 KT, 270\u00B0 at 14:05 on 07 M\u00E4rz");

    // The wind record's texts differ from the block's only in their marks.
    p->settings.units.newchill = false;
    feedWind(Block().consoleChill(-7).windRecord(), false);
    // Only the wind record's Large text ends in three spaces.
    EXPECT_EQ(fmt::chill(c.chill, Purpose::Large), "Wind Chill +19.4 \u00B0F   ");
    feedBlock(Block().consoleChill(-7).bytes());
    EXPECT_EQ(fmt::chill(c.chill, Purpose::Large), "Wind Chill +19.4 \u00B0F");
}

}  // namespace
