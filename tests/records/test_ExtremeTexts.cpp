#include "records/ExtremeTexts.h"
#include "records/DayForms.h"

#include "RecordsFixture.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using recordstest::imperialUnits;
using recordstest::metricUnits;

TEST(ExtremeTexts, FormsInBothUnitSets)
{
    const UnitState m = metricUnits(), i = imperialUnits();
    EXPECT_EQ(dayforms::temperature(23.4, "14:35", m), QStringLiteral("+23.4 \u00B0C at 14:35"));
    EXPECT_EQ(dayforms::temperature(-3.5, "07:12", m), QStringLiteral("-3.5 \u00B0C at 07:12"));
    EXPECT_EQ(dayforms::temperature(-3.5, "07:12", i), QStringLiteral("+25.7 \u00B0F at 07:12"));
    EXPECT_EQ(dayforms::temperature(-20, "07:12", i), QStringLiteral("-4 \u00B0F at 07:12"));
    EXPECT_EQ(dayforms::temperature(double(5.1f), "06:00", m), QStringLiteral("+5.1 \u00B0C at 06:00"));
    EXPECT_EQ(dayforms::humidity(85, "06:10"), "85 % at 06:10");
    EXPECT_EQ(dayforms::rainRate(2.4, "15:20", m), "2.4 mm/hour at 15:20");
    EXPECT_EQ(dayforms::rainRate(0.1, "15:20", i), " nil");
    EXPECT_EQ(dayforms::pressure(998.2, "09:10", m), "998.2 hPa at 09:10");
    EXPECT_EQ(dayforms::pressure(1013.25, "09:10", i), "29.92 In.Hg at 09:10");
    EXPECT_EQ(dayforms::gust(0.1, QStringLiteral("90\u00B0"), "10:05", m), "Calm");
    EXPECT_EQ(dayforms::gust(0.2, QStringLiteral("90\u00B0"), "10:05", m), QStringLiteral("0.2 m/S, 90\u00B0 at 10:05"));
    EXPECT_EQ(dayforms::gust(10, QStringLiteral("270\u00B0"), "14:35", i), QStringLiteral("22.4 MPH, 270\u00B0 at 14:35"));
    EXPECT_EQ(dayforms::rainTotal(3.25, m), "3.25 mm");
    EXPECT_EQ(dayforms::rainTotal(25.4, i), "1 In.");
    EXPECT_EQ(records::rainSinceText(3.25, records::ChangeoverTime::NineAm, m), "Rainfall Since 9.00am  3.25 mm");

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString comma = dayforms::pressure(998.2, "09:10", m);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(comma, "998,2 hPa at 09:10");
}

TEST(ExtremeTexts, ShowYesterdayMarksStartValuesAndNoDataTexts)
{
    records::ExtremesRecord e;  // all at start values
    e.raintoday = 0;
    auto t = records::ShowYesterday(e, metricUnits());
    for (const QString& s : {t.TxtYTempMax, t.TxtYTempMin, t.TxtYHumMax, t.TxtYHumMin, t.TxtYRainMax, t.TxtYBarMax,
                             t.TxtYBarMin, t.TxtYGustMax, t.Text7, t.Text8, t.Text9, t.Text10, t.Text11, t.Text12})
        EXPECT_EQ(s, "- No Valid Data -");
    EXPECT_EQ(t.TxtRainYest, "0 mm");  // the rain has no start-value test

    e.maxtemp = 21.5, e.maxtemptime = "15:00";
    e.minbar = 999, e.minbartime = "04:00";  // 999 is a reading for the pressure minimum
    e.maxrain = 0, e.maxraintime = "00:00";
    e.maxhi = std::nan("");
    t = records::ShowYesterday(e, metricUnits());
    EXPECT_EQ(t.TxtYTempMax, QStringLiteral("+21.5 \u00B0C at 15:00"));
    EXPECT_EQ(t.TxtYBarMin, "999 hPa at 04:00");
    EXPECT_EQ(t.TxtYRainMax, " nil");
    EXPECT_EQ(t.Text10, "- No Valid Data -");

    const auto none = records::noYesterdayTexts();
    EXPECT_EQ(none.TxtYGustMax, "- No Data Available -");
    EXPECT_EQ(none.Text12, "- No Data Available -");
    EXPECT_EQ(none.TxtRainYest, " -- ");
}

TEST(ExtremeTexts, TodayTextsTestOnlyTheHeatIndex)
{
    records::ExtremesRecord e;
    e.mindewtime.clear();
    const auto t = records::todayTexts(e, metricUnits());
    EXPECT_EQ(t.Text2, QStringLiteral("+999 \u00B0C at "));
    EXPECT_EQ(t.Text4, "- No Valid Data -");
    const auto cleared = records::clearedTodayTexts();
    EXPECT_TRUE(cleared.TxtTempMax.isEmpty() && cleared.TxtRainToday.isEmpty() && cleared.Text1.isEmpty());
    EXPECT_EQ(cleared.Text4, "- No Valid Data -");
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
    const auto t = records::heldTodayTexts(e, imperialUnits());
    const auto file = records::todayTexts(e, imperialUnits());
    EXPECT_EQ(t.TxtTempMax, QStringLiteral("+61.7 °F at 09:41"));
    EXPECT_EQ(t.TxtBarMin, file.TxtBarMin);
    EXPECT_EQ(t.TxtGustMax, QStringLiteral("16.1 MPH, 270° at 09:05"));
    EXPECT_EQ(t.Text6, QStringLiteral("+28.4 °F at 09:00"));
    EXPECT_EQ(t.TxtRainToday, "0.1 In.");
    for (const QString* unset : {&t.TxtTempMin, &t.TxtHumMax, &t.TxtHumMin, &t.TxtRainMax, &t.TxtBarMax, &t.Text1,
                                 &t.Text2, &t.Text3, &t.Text5})
        EXPECT_TRUE(unset->isEmpty()) << unset->toStdString();
    EXPECT_EQ(t.Text4, "- No Valid Data -");
}

}  // namespace
