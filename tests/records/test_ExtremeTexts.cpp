#include "records/ExtremeTexts.h"
#include "support/LocaleScope.h"
#include "formatting/ReadingFormat.h"

#include "RecordsFixture.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using records::Box;
using recordstest::imperialUnits;
using recordstest::metricUnits;

// The text of box b showing an extreme set at time.
QString shown(Box b, double v, const char* time, const UnitState& u, const QString& direction = {})
{
    // A fresh set per call, so no other box or earlier value affects the text.
    records::DayBoxes d;
    d.set(b, v, QString::fromLatin1(time), u, direction);
    return fmt::extreme(d[b]);
}

TEST(ExtremeTexts, FormsInBothUnitSets)
{
    const UnitState m = metricUnits(), i = imperialUnits();
    // Temperatures carry a sign even when positive.
    EXPECT_EQ(shown(Box::TempMax, 23.4, "14:35", m), QStringLiteral("+23.4 \u00B0C at 14:35"));
    EXPECT_EQ(shown(Box::TempMin, -3.5, "07:12", m), QStringLiteral("-3.5 \u00B0C at 07:12"));
    // -3.5 °C × 1.8 + 32 = 25.7 °F.
    EXPECT_EQ(shown(Box::TempMin, -3.5, "07:12", i), QStringLiteral("+25.7 \u00B0F at 07:12"));
    // -20 °C gives -4 °F, shown without a decimal.
    EXPECT_EQ(shown(Box::DewMin, -20, "07:12", i), QStringLiteral("-4 \u00B0F at 07:12"));
    // A float widened to double still shows as 5.1.
    EXPECT_EQ(shown(Box::InMax, double(5.1f), "06:00", m), QStringLiteral("+5.1 \u00B0C at 06:00"));
    EXPECT_EQ(shown(Box::HumMax, 85, "06:10", m), "85 % at 06:10");
    EXPECT_EQ(shown(Box::RainMax, 2.4, "15:20", m), "2.4 mm/hour at 15:20");
    // 0.1 mm/hour is under 0.004 In., so the rate shows as " nil" with no time.
    EXPECT_EQ(shown(Box::RainMax, 0.1, "15:20", i), " nil");
    EXPECT_EQ(shown(Box::BarMin, 998.2, "09:10", m), "998.2 hPa at 09:10");
    // 1013.25 hPa is 29.92 In.Hg.
    EXPECT_EQ(shown(Box::BarMax, 1013.25, "09:10", i), "29.92 In.Hg at 09:10");
    // A gust of 0.1 m/S shows as "Calm", dropping the speed, the direction and the time, while 0.2
    // shows in full.
    EXPECT_EQ(shown(Box::GustMax, 0.1, "10:05", m, QStringLiteral("90\u00B0")), "Calm");
    EXPECT_EQ(shown(Box::GustMax, 0.2, "10:05", m, QStringLiteral("90\u00B0")),
              QStringLiteral("0.2 m/S, 90\u00B0 at 10:05"));
    // 10 m/S × 2.237 ≈ 22.4 MPH.
    EXPECT_EQ(shown(Box::GustMax, 10, "14:35", i, QStringLiteral("270\u00B0")),
              QStringLiteral("22.4 MPH, 270\u00B0 at 14:35"));
    // The day's rain has no time.
    EXPECT_EQ(shown(Box::Rain, 3.25, "", m), "3.25 mm");
    // 25.4 mm is exactly 1 In., shown without decimals.
    EXPECT_EQ(shown(Box::Rain, 25.4, "", i), "1 In.");
    const records::RainSinceItem since = records::rainSinceItem(3.25, records::ChangeoverTime::NineAm, m);
    EXPECT_EQ(fmt::rainSinceChangeover(since.total, since.phrase), "Rainfall Since 9.00am  3.25 mm");
    // A direction in degrees becomes text with the degree sign.
    EXPECT_EQ(fmt::extremeDirection(270), QStringLiteral("270\u00B0"));

    // The box's number as the export files take it, its decimals kept in
    // every language; 0 for " nil" and "Calm".
    records::DayBoxes d;
    d.set(Box::BarMin, 998.2, QStringLiteral("09:10"), m);
    d.set(Box::GustMax, 0.1, QStringLiteral("10:05"), m, QStringLiteral("90\u00B0"));
    d.set(Box::RainMax, 0.1, QStringLiteral("15:20"), i);
    d.set(Box::TempMin, -3.5, QStringLiteral("07:12"), m);
    EXPECT_EQ(fmt::extremeNumber(d[Box::BarMin]), 998.2);
    EXPECT_EQ(fmt::extremeNumber(d[Box::TempMin]), -3.5);
    // "Calm" and " nil" boxes give 0, not the value they were set with.
    EXPECT_EQ(fmt::extremeNumber(d[Box::GustMax]), 0);
    EXPECT_EQ(fmt::extremeNumber(d[Box::RainMax]), 0);
    EXPECT_EQ(fmt::extremeNumber(d[Box::HumMax]), 0);  // shows nothing

    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // Under the German locale the text takes a comma while the number stays 998.2; leave ends the
    // scope early so the checks below run in the previous locale.
    const QString comma = fmt::extreme(d[Box::BarMin]);
    const double number = fmt::extremeNumber(d[Box::BarMin]);
    german.leave();
    EXPECT_EQ(comma, "998,2 hPa at 09:10");
    EXPECT_EQ(number, 998.2);
}

// Every box but the day's rain, as ShowYesterday and the loads list them.
constexpr Box ValueBoxes[] = {Box::TempMax, Box::TempMin, Box::HumMax,  Box::HumMin,   Box::RainMax,
                              Box::BarMax,  Box::BarMin,  Box::GustMax, Box::DewMax,   Box::DewMin,
                              Box::ChillMin, Box::HiMax,  Box::InMax,   Box::InMin};

TEST(ExtremeTexts, ShowYesterdayMarksStartValuesAndNoDataTexts)
{
    // A default record holds the start value in every extreme, so every box in ValueBoxes must be
    // marked as having no valid data.
    records::ExtremesRecord e;  // all at start values
    e.raintoday = 0;
    auto t = records::ShowYesterday(e, metricUnits());
    for (Box b : ValueBoxes) {
        EXPECT_EQ(t[b].shows, qty::Shows::NoValidData) << int(b);
        EXPECT_EQ(fmt::extreme(t[b]), "- No Valid Data -") << int(b);
    }
    EXPECT_EQ(fmt::extreme(t[Box::Rain]), "0 mm");  // the rain has no start-value test

    e.maxtemp = 21.5, e.maxtemptime = "15:00";
    e.minbar = 999, e.minbartime = "04:00";  // 999 is a reading for the pressure minimum
    // A maximum rain rate of 0 is a reading, shown as " nil", not as missing data.
    e.maxrain = 0, e.maxraintime = "00:00";
    // A heat index that is not a number counts as no valid data.
    e.maxhi = std::nan("");
    t = records::ShowYesterday(e, metricUnits());
    EXPECT_EQ(fmt::extreme(t[Box::TempMax]), QStringLiteral("+21.5 \u00B0C at 15:00"));
    EXPECT_EQ(fmt::extreme(t[Box::BarMin]), "999 hPa at 04:00");
    EXPECT_EQ(fmt::extreme(t[Box::RainMax]), " nil");
    EXPECT_EQ(fmt::extreme(t[Box::HiMax]), "- No Valid Data -");

    // The set for a day with no record at all: value boxes say no data is available and the rain
    // shows " -- ".
    const auto none = records::noYesterdayBoxes();
    EXPECT_EQ(fmt::extreme(none[Box::GustMax]), "- No Data Available -");
    EXPECT_EQ(fmt::extreme(none[Box::InMin]), "- No Data Available -");
    EXPECT_EQ(fmt::extreme(none[Box::Rain]), " -- ");
}

TEST(ExtremeTexts, TodayTextsTestOnlyTheHeatIndex)
{
    records::ExtremesRecord e;
    e.mindewtime.clear();
    const auto t = records::todayBoxes(e, metricUnits());
    // The dew minimum's start value is shown as a number, with the cleared time leaving nothing
    // after "at".
    EXPECT_EQ(fmt::extreme(t[Box::DewMin]), QStringLiteral("+999 \u00B0C at "));
    EXPECT_EQ(fmt::extreme(t[Box::HiMax]), "- No Valid Data -");
    // Cleared boxes are empty except the heat index, which always reads as no valid data.
    const auto cleared = records::clearedTodayBoxes();
    for (Box b : ValueBoxes)
        EXPECT_EQ(fmt::extreme(cleared[b]).isEmpty(), b != Box::HiMax) << int(b);
    EXPECT_TRUE(fmt::extreme(cleared[Box::Rain]).isEmpty());
    EXPECT_EQ(fmt::extreme(cleared[Box::HiMax]), "- No Valid Data -");
}

// The day the program holds, after a change of units: what is set shows as
// from a file, what is still at its start value stays as the cleared boxes.
TEST(ExtremeTexts, HeldTodayTextsLeaveUnsetBoxesCleared)
{
    records::ExtremesRecord e;
    e.maxtemp = 16.5, e.maxtemptime = "09:41";
    e.minbar = 1009, e.minbartime = "09:02";
    e.maxwind = 7.2, e.maxwindtime = "09:05", e.maxwindir = QStringLiteral("270°");
    e.minintemp = -2, e.minintemptime = "09:00";
    e.raintoday = 2.54;
    // Set boxes match todayBoxes' texts in the new units; boxes still at their start value stay
    // empty.
    const auto t = records::heldTodayBoxes(e, imperialUnits());
    const auto file = records::todayBoxes(e, imperialUnits());
    // 16.5 °C is 61.7 °F; 7.2 m/S is 16.1 MPH; -2 °C is 28.4 °F; 2.54 mm is 0.1 In.
    EXPECT_EQ(fmt::extreme(t[Box::TempMax]), QStringLiteral("+61.7 °F at 09:41"));
    EXPECT_EQ(fmt::extreme(t[Box::BarMin]), fmt::extreme(file[Box::BarMin]));
    EXPECT_EQ(fmt::extreme(t[Box::GustMax]), QStringLiteral("16.1 MPH, 270° at 09:05"));
    EXPECT_EQ(fmt::extreme(t[Box::InMin]), QStringLiteral("+28.4 °F at 09:00"));
    EXPECT_EQ(fmt::extreme(t[Box::Rain]), "0.1 In.");
    for (Box unset : {Box::TempMin, Box::HumMax, Box::HumMin, Box::RainMax, Box::BarMax, Box::DewMax, Box::DewMin,
                      Box::ChillMin, Box::InMax})
        EXPECT_TRUE(fmt::extreme(t[unset]).isEmpty()) << int(unset);
    EXPECT_EQ(fmt::extreme(t[Box::HiMax]), "- No Valid Data -");
}

}  // namespace
