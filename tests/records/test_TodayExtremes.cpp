/*
 * Drives DayState, which takes Reading records through feed or set and keeps the day's extremes in
 * its DayExtremes. The tests check three views of those extremes: the raw fields with their hh:mm
 * times, each Box's displayed text through fmt::extreme, and the taken extremes in station form
 * through fmt::stationExtreme. Start values mark an extreme as unset: -999 for maxima, 999 for the
 * wind-chill minimum and 9999 for the pressure minimum. Tests cover tie rules, which boxes each
 * pass rewrites, unit changes, sensor checks that skip sections, the calm gust per unit,
 * UpdateGustChill's own gates and ResetTodayExtremes.
 */
#include "records/DayFixture.h"
#include "formatting/ReadingFormat.h"

#include <gtest/gtest.h>

namespace {

using records::Box;
using fmt::StationForm;

// Appended to wind directions, which the extremes store as text such as "180°".
const QString Deg = QStringLiteral("\u00B0");

class TodayExtremes : public ::testing::Test {
protected:
    // What a box of today's records shows.
    QString box(Box b) const { return fmt::extreme(e.today[b]); }

    DayState s;
    // Declared after s, so s is constructed before this reference to its extremes is bound.
    DayExtremes& e = s.ext;
};

// The station-unit text of an extreme as the pages and the raw data line
// write it.
QString raw(const std::optional<double>& v, StationForm f = StationForm::Signed)
{
    // The Signed form puts a sign on every value, such as "+13.5", "+0" or "-2.5". The Gust and
    // Plain forms write the number bare, such as "5.2" or "1011".
    return fmt::stationExtreme(v, f);
}

}  // namespace

// Maxima and minima move on equal readings (the time is the latest equal
// one's); the rain-rate maximum only on a higher one.
TEST_F(TodayExtremes, TiesMoveTheTimeExceptForTheRainRate)
{
    Reading r;
    r.time = "10:00:05", r.temp = 12.0, r.hum = 60, r.gust = 5.2, r.dir = 270, r.rate = 5, r.bar = 1010, r.inTemp = 19;
    // One Reading is reused, so fields that are not reassigned carry into the next record.
    // Humidity stays 60 throughout, gust stays 5.2 in the second record, and the rate stays 5
    // until the fourth.
    s.feed(r);
    r.time = "10:01:05", r.temp = 13.5, r.hum = 60, r.dir = 90, r.bar = 1010, r.inTemp = 19;
    s.feed(r);
    r.time = "10:02:05", r.temp = 13.5, r.gust = 5.2, r.dir = 180, r.rate = 5, r.inTemp = 19;
    s.feed(r);
    r.time = "10:03:05", r.temp = 11.0, r.gust = 1.0, r.rate = 2, r.bar = 1011;
    s.feed(r);

    EXPECT_EQ(e.maxtemp, 13.5);
    // 13.5 arrives first at 10:01 and again at 10:02, and the equal reading moves the time to
    // 10:02.
    EXPECT_EQ(e.maxtemptime, "10:02");
    EXPECT_EQ(e.mintemp, 11.0);
    EXPECT_EQ(e.mintemptime, "10:03");
    // Humidity is 60 in all four records, so both its maximum and its minimum end on the last
    // time, 10:03.
    EXPECT_EQ(e.maxhumtime, "10:03");
    EXPECT_EQ(e.minhumtime, "10:03");
    EXPECT_EQ(e.maxwind, 5.2);
    // The gust is 5.2 at 10:00, 10:01 and 10:02. Each tie moves the time and the direction, ending
    // on 10:02 at 180.
    EXPECT_EQ(e.maxwindtime, "10:02");
    EXPECT_EQ(e.maxwindir, "180" + Deg);
    EXPECT_EQ(e.maxrain, 5);
    // The rate is 5 at 10:00, 10:01 and 10:02, then 2. Equal rates leave the time at the first
    // one.
    EXPECT_EQ(e.maxraintime, "10:00");
    EXPECT_EQ(e.maxbar, 1011);
    EXPECT_EQ(e.maxbartime, "10:03");
    // Pressure is 1010 in the first three records and 1011 in the last, so the minimum's last tie
    // is at 10:02.
    EXPECT_EQ(e.minbartime, "10:02");
    EXPECT_EQ(e.maxintemptime, "10:03");
    EXPECT_EQ(e.minintemptime, "10:03");

    EXPECT_EQ(box(Box::TempMax), QString::fromUtf8("+13.5 \u00B0C at 10:02"));
    // Whole values drop their decimals, so 11.0 shows as "+11".
    EXPECT_EQ(box(Box::TempMin), QString::fromUtf8("+11 \u00B0C at 10:03"));
    EXPECT_EQ(box(Box::HumMax), "60 % at 10:03");
    EXPECT_EQ(box(Box::GustMax), "5.2 m/S, 180" + Deg + " at 10:02");
    EXPECT_EQ(box(Box::RainMax), "5 mm/hour at 10:00");
    EXPECT_EQ(box(Box::BarMax), "1011 hPa at 10:03");
    EXPECT_EQ(box(Box::BarMin), "1010 hPa at 10:02");
    EXPECT_EQ(raw(e.taken.tempMax), "+13.5");
    EXPECT_EQ(raw(e.taken.tempMin), "+11");
    EXPECT_EQ(raw(e.taken.windMax, StationForm::Gust), "5.2");
    EXPECT_EQ(raw(e.taken.rainRateMax, StationForm::Plain), "5");
    EXPECT_EQ(raw(e.taken.barMax, StationForm::Plain), "1011");
    EXPECT_EQ(raw(e.taken.barMin, StationForm::Plain), "1010");
    EXPECT_EQ(raw(e.taken.inMax), "+19");
}

// The temperature boxes are written only when their extreme moves; the dew
// point, humidity, gust, rain-rate and pressure boxes on every pass; the
// extremes the pages take are taken on every pass.
TEST_F(TodayExtremes, EachBoxByItsOwnRule)
{
    Reading r;
    r.time = "09:00:00";
    r.temp = 15;
    r.inTemp = 20;
    // A first pass sets extremes that the second pass's readings are compared against.
    s.feed(r);
    // Every box marked as written before; the taken extremes put aside.
    qty::ShownExtreme old;
    old.shows = qty::Shows::Value;
    old.value = -55;
    old.time = QStringLiteral("old");
    const Box boxes[] = {Box::TempMax, Box::TempMin, Box::HumMax, Box::HumMin, Box::GustMax, Box::RainMax, Box::BarMax,
                         Box::BarMin, Box::DewMax, Box::DewMin, Box::ChillMin, Box::InMax, Box::InMin};
    // Stamps every box with -55 and the time "old", so any box the next pass rewrites shows a new
    // time. kindOf keeps each box's own kind.
    for (Box b : boxes) {
        old.kind = records::kindOf(b);
        e.today[b] = old;
    }
    // Empties the taken extremes, so any values seen after the next pass were taken again on it.
    e.taken = {};
    r.time = "09:01:00";
    r.temp = 14;    // the minimum moves, the maximum not
    r.inTemp = 21;  // the indoor maximum moves, the minimum not
    s.feed(r);

    // 14 does not beat 15, so the maximum's box keeps its stamp.
    EXPECT_EQ(e.today[Box::TempMax].time, "old");
    EXPECT_EQ(box(Box::TempMin), QString::fromUtf8("+14 \u00B0C at 09:01"));
    EXPECT_EQ(box(Box::InMax), QString::fromUtf8("+21 \u00B0C at 09:01"));
    EXPECT_EQ(e.today[Box::InMin].time, "old");
    // These boxes get a new time even where their value did not move.
    for (Box b : {Box::HumMax, Box::HumMin, Box::GustMax, Box::RainMax, Box::BarMax, Box::BarMin, Box::DewMax,
                  Box::DewMin, Box::ChillMin})
        EXPECT_NE(e.today[b].time, "old") << int(b);
    EXPECT_EQ(raw(e.taken.tempMax), "+15");
    EXPECT_EQ(raw(e.taken.tempMin), "+14");
    EXPECT_EQ(raw(e.taken.dewMax), "+9.3");
    EXPECT_EQ(raw(e.taken.windMax, StationForm::Gust), "5.2");
    EXPECT_EQ(raw(e.taken.inMax), "+21");
    EXPECT_EQ(raw(e.taken.inMin), "+20");
}

TEST_F(TodayExtremes, ZeroDegreesAndTheHeatIndex)
{
    Reading r;
    r.time = "06:00:30";
    r.temp = 0;
    r.dew = -2.5;
    r.chill = 0;
    // HiMax's box starts out showing no valid data before the first feed.
    e.today[Box::HiMax].shows = qty::Shows::NoValidData;  // as the cleared day has it
    s.feed(r);
    // Zero keeps its plus sign in the box as well as in the taken text.
    EXPECT_EQ(box(Box::TempMax), QString::fromUtf8("+0 \u00B0C at 06:00"));
    EXPECT_EQ(raw(e.taken.tempMax), "+0");
    EXPECT_EQ(raw(e.taken.dewMin), "-2.5");
    EXPECT_EQ(box(Box::ChillMin), QString::fromUtf8("+0 \u00B0C at 06:00"));
    // No heat index all day: nothing of it is set and its box keeps its text.
    EXPECT_EQ(e.maxhi, -999);
    EXPECT_FALSE(e.taken.hiMax);
    EXPECT_EQ(raw(e.taken.hiMax), "");
    EXPECT_EQ(box(Box::HiMax), "- No Valid Data -");

    // The temperature unit switches to F between passes.
    s.units = unitSet(QStringLiteral("m/S"), QStringLiteral("hPa"), QStringLiteral("mm"), QStringLiteral("F"));
    r.time = "06:01:00";
    r.heatIndex = "+27.3";
    s.feed(r);
    // 0 equals the minimum, so the tie moves its time to 06:01, and the box now converts it: 0 °C
    // shows as +32 °F.
    EXPECT_EQ(box(Box::TempMin), QString::fromUtf8("+32 \u00B0F at 06:01"));
    // The heat index arrives as text and is stored unconverted.
    EXPECT_EQ(e.maxhi, 27.3);
    EXPECT_EQ(e.maxhitime, "06:01");
    EXPECT_EQ(raw(e.taken.hiMax), "+27.3");
    // 27.3 × 9/5 + 32 = 81.14, shown to one decimal as +81.1.
    EXPECT_EQ(box(Box::HiMax), QString::fromUtf8("+81.1 \u00B0F at 06:01"));
}

// A failed gate skips its section and what is nested in it.
TEST_F(TodayExtremes, SensorGates)
{
    // Each case fails one sensor check or sets one pending-error flag, then lists which sections
    // still update.
    struct Case {
        const char* name;
        std::function<void()> SensorChecks::*check;  // failing check
        bool SensorStatus::*flag;                       // or a flag already set
        // Nested sections fall with their parent. A failed outdoor temperature also skips dew
        // point and wind chill, a failed humidity also skips dew point and wind chill, and either
        // wind check skips both gust and wind chill.
        bool temp, dew, chill, hum, gust, rate, bar, indoor;  // which sections still update
    };
    const Case cases[] = {
        {"outdoor temperature", &SensorChecks::CheckOutTempSensor, nullptr, false, false, false, true, true, true, true, true},
        {"outdoor humidity", &SensorChecks::CheckOutHumSensor, nullptr, true, false, false, false, true, true, true, true},
        {"wind record", &SensorChecks::CheckWindSensor, nullptr, true, true, false, true, false, true, true, true},
        {"wind group", &SensorChecks::CheckWindSensor2, nullptr, true, true, false, true, false, true, true, true},
        {"rain", &SensorChecks::CheckRainSensor, nullptr, true, true, true, true, true, false, true, true},
        {"barometer", &SensorChecks::CheckBaroSensor, nullptr, true, true, true, true, true, true, false, true},
        {"indoor", &SensorChecks::CheckInTempSensor, nullptr, true, true, true, true, true, true, true, false},
        {"pending outdoor", nullptr, &SensorStatus::peoterr, false, false, false, true, true, true, true, true},
        {"pending wind group", nullptr, &SensorStatus::pecfgerr, true, true, false, true, false, true, true, true},
        {"pending indoor", nullptr, &SensorStatus::peiterr, true, true, true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        DayState t;
        // Every check starts out passing, because each replacement only sets sensorsok. The lambda
        // captures t, which lives for the whole iteration.
        for (auto check : {&SensorChecks::CheckOutTempSensor, &SensorChecks::CheckOutHumSensor,
                           &SensorChecks::CheckWindSensor, &SensorChecks::CheckWindSensor2,
                           &SensorChecks::CheckRainSensor, &SensorChecks::CheckBaroSensor,
                           &SensorChecks::CheckInTempSensor})
            t.checks.*check = [&t] { t.sensors.sensorsok = true; };
        // failCheck then replaces just the one check under test.
        if (c.check)
            t.failCheck(c.check);
        if (c.flag)
            t.sensors.*c.flag = true;
        // A default Reading is enough, since only whether each section left its start value is
        // checked.
        t.feed(Reading{});
        const DayExtremes& x = t.ext;
        // A section counts as updated exactly when its extreme left the start value.
        EXPECT_EQ(x.maxtemp != -999, c.temp) << c.name;
        EXPECT_EQ(x.maxdew != -999, c.dew) << c.name;
        EXPECT_EQ(x.minwc != 999, c.chill) << c.name;
        EXPECT_EQ(x.maxhum != -999, c.hum) << c.name;
        EXPECT_EQ(x.maxwind != -999, c.gust) << c.name;
        EXPECT_EQ(x.maxrain != -999, c.rate) << c.name;
        EXPECT_EQ(x.maxbar != -999, c.bar) << c.name;
        EXPECT_EQ(x.maxintemp != -999, c.indoor) << c.name;
        // The gust box's text is empty exactly when the gust section was skipped.
        EXPECT_EQ(fmt::extreme(x.today[Box::GustMax]).isEmpty(), !c.gust) << c.name;
    }
}

TEST_F(TodayExtremes, CalmGustInEachSpeedUnit)
{
    struct Case {
        const char* unit;
        double gust;
        const char* raw;
        const char* box;
    };
    // The box converts the m/S gust. In km/h, 0.1 m/S is 0.36 and shows as 0.4, while 0.04 is
    // 0.144 and shows as Calm. In MPH, 0.1 is 0.224 and shows as 0.2, while 0.06 is 0.134 and
    // shows as Calm. In KT, 0.1 is 0.194 and shows as 0.2, while 0.05 is 0.097 and shows as Calm.
    const Case cases[] = {
        {"m/S", 0.1, "0", "Calm"},
        {"m/S", 0.2, "0.2", "0.2 m/S, 90\u00B0 at 10:05"},
        {"km/h", 0.1, "0", "0.4 km/h, 90\u00B0 at 10:05"},
        {"km/h", 0.04, "0", "Calm"},
        {"MPH", 0.06, "0", "Calm"},
        {"MPH", 0.1, "0", "0.2 MPH, 90\u00B0 at 10:05"},
        {"KT", 0.05, "0", "Calm"},
        {"KT", 0.1, "0", "0.2 KT, 90\u00B0 at 10:05"},
    };
    for (const Case& c : cases) {
        DayState t;
        t.units = unitSet(QString::fromLatin1(c.unit));
        Reading r;
        r.time = "10:05:00";
        r.gust = c.gust;
        r.dir = 90;
        t.feed(r);
        // The raw text stays in station form whatever the display unit.
        EXPECT_EQ(raw(t.ext.taken.windMax, StationForm::Gust), c.raw) << c.unit << " " << c.gust;
        EXPECT_EQ(fmt::extreme(t.ext.today[Box::GustMax]), QString::fromUtf8(c.box)) << c.unit << " " << c.gust;
    }
}

TEST_F(TodayExtremes, UpdateGustChill)
{
    int history = 0;  // the records the day took (the wind history follows those)
    Reading r;
    r.time = "07:12:00";
    r.gust = 8.0;
    r.dir = 270;
    r.chill = -3.5;
    // set only stores the reading, so here the extremes move through UpdateGustChill alone.
    s.set(r);

    // The return value counts the records taken, and each skipped call adds 0.
    history += UpdateGustChill(s.ctx, false);  // start-up not complete
    EXPECT_EQ(e.maxwind, -999);
    s.sensors.pewgerr = true;  // wind sensor in error
    history += UpdateGustChill(s.ctx, true);
    EXPECT_EQ(e.maxwind, -999);
    EXPECT_EQ(history, 0);

    s.sensors.pewgerr = false;
    // Passing both gates adds one to the count and sets the gust, its direction and the chill.
    history += UpdateGustChill(s.ctx, true);
    EXPECT_EQ(e.maxwind, 8.0);
    EXPECT_EQ(e.maxwindtime, "07:12");
    EXPECT_EQ(e.maxwindir, "270" + Deg);
    EXPECT_EQ(e.minwc, -3.5);
    EXPECT_EQ(box(Box::ChillMin), QString::fromUtf8("-3.5 \u00B0C at 07:12"));
    EXPECT_EQ(box(Box::GustMax), "8 m/S, 270" + Deg + " at 07:12");
    EXPECT_EQ(history, 1);

    // An equal gust moves the time and direction; a lower one only refreshes the box.
    r.time = "07:20:00", r.dir = 90, r.chill = 1;
    // The gust stays 8.0 from before, so this pass is the equal gust. A chill of 1 is above -3.5
    // and leaves the minimum where it was.
    s.set(r);
    e.today[Box::GustMax].shows = qty::Shows::Nothing;
    history += UpdateGustChill(s.ctx, true);
    EXPECT_EQ(e.maxwindtime, "07:20");
    EXPECT_EQ(e.maxwindir, "90" + Deg);
    r.time = "07:30:00", r.gust = 3, r.dir = 180;
    s.set(r);
    // With the units changed, the boxes are rebuilt in km/h and °F though their extremes stay put.
    s.units = unitSet(QStringLiteral("km/h"), QStringLiteral("hPa"), QStringLiteral("mm"), QStringLiteral("F"));
    history += UpdateGustChill(s.ctx, true);
    EXPECT_EQ(e.maxwindtime, "07:20");
    // 8 m/S × 3.6 = 28.8 km/h, and -3.5 °C × 9/5 + 32 = 25.7 °F.
    EXPECT_EQ(box(Box::GustMax), "28.8 km/h, 90" + Deg + " at 07:20");
    EXPECT_EQ(box(Box::ChillMin), QString::fromUtf8("+25.7 \u00B0F at 07:12"));
    // Each of the three passes that got past both gates counted one.
    EXPECT_EQ(history, 3);
}

TEST_F(TodayExtremes, ResetEmptiesTodaysBoxesThenLoadsTheDay)
{
    // A first pass leaves extremes and times in place for the reset to clear.
    s.feed(Reading{});
    e.raintoday = 4;
    e.today.set(Box::Rain, 4, {}, s.units);
    bool loaded = false;
    // The callback runs inside ResetTodayExtremes after the start values are restored.
    ResetTodayExtremes(e, [&] {
        loaded = true;
        EXPECT_EQ(e.maxtemp, -999);  // the load finds the start values
    });
    EXPECT_TRUE(loaded);
    for (Box b : {Box::TempMax, Box::TempMin, Box::HumMax, Box::HumMin, Box::RainMax, Box::BarMax, Box::BarMin,
                  Box::GustMax, Box::DewMax, Box::DewMin, Box::ChillMin, Box::InMax, Box::InMin})
        EXPECT_TRUE(box(b).isEmpty()) << int(b);
    // After the reset, HiMax shows no valid data rather than an empty text.
    EXPECT_EQ(box(Box::HiMax), "- No Valid Data -");
    // The day's rain box keeps its text, while raintoday returns to 0.
    EXPECT_EQ(box(Box::Rain), "4 mm");
    EXPECT_EQ(e.raintoday, 0);
    EXPECT_EQ(e.minbar, 9999);
    EXPECT_EQ(e.minwc, 999);
    EXPECT_EQ(e.maxtemptime, "12:00");  // times and taken extremes are kept
    EXPECT_EQ(raw(e.taken.tempMax), "+21.5");
}
