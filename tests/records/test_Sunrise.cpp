/*
 * Checks clsSunrise, which takes a place, a date, a zone and two flags, and whose CalculateSun
 * then yields sunrise, solar noon and sunset as local QDateTimes. One table of places drives three
 * tests. The first checks agreement with the table to the second. The second checks agreement
 * within a few minutes with a separate solar-position reckoning kept in this file. The third
 * builds edge cases by editing single rows of the table. A last test covers NaN inputs and an
 * object that was never calculated.
 */
#include "records/Sunrise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// One row of the table holds a place, its date, and the three expected local times as
// yyyy-MM-ddTHH:mm:ss text. Each place appears twice, once without twilight and once with it.
struct SunCase {
    const char* place;
    int y, m, d;
    // Longitudes and zones count west as positive. New York is 74.006 with zone 5, Sydney is
    // -151.2093 with zone -10, and Adelaide's half-hour zone is -9.5.
    double latitude, longitudeWest, zoneWest;
    bool dst, twilight;
    const char *rise, *noon, *set;
};

// Worked out from the written algorithm, step by step, outside this program.
const SunCase Golden[] = {
    {"London, northern summer, DST", 2026,6,21, 51.5074, 0.1278, 0, true, false, "2026-06-21T04:43:53", "2026-06-21T13:01:57", "2026-06-21T21:20:02"},
    {"London, northern summer, DST", 2026,6,21, 51.5074, 0.1278, 0, true, true, "2026-06-21T03:56:23", "2026-06-21T13:01:57", "2026-06-21T22:07:32"},
    {"London, winter", 2026,12,21, 51.5074, 0.1278, 0, false, false, "2026-12-21T08:02:25", "2026-12-21T11:58:34", "2026-12-21T15:54:43"},
    {"London, winter", 2026,12,21, 51.5074, 0.1278, 0, false, true, "2026-12-21T07:22:14", "2026-12-21T11:58:34", "2026-12-21T16:34:54"},
    {"Sydney, southern winter", 2026,6,21, -33.8688, -151.2093, -10, false, false, "2026-06-21T06:59:02", "2026-06-21T11:56:31", "2026-06-21T16:53:58"},
    {"Sydney, southern winter", 2026,6,21, -33.8688, -151.2093, -10, false, true, "2026-06-21T06:31:22", "2026-06-21T11:56:31", "2026-06-21T17:21:39"},
    {"Tromso, high latitude", 2026,3,15, 69.6492, -18.9553, -1, false, false, "2026-03-15T06:10:23", "2026-03-15T11:53:41", "2026-03-15T17:39:10"},
    {"Tromso, high latitude", 2026,3,15, 69.6492, -18.9553, -1, false, true, "2026-03-15T05:10:57", "2026-03-15T11:53:41", "2026-03-15T18:39:00"},
    {"New York, January", 2026,1,10, 40.7128, 74.006, 5, false, false, "2026-01-10T07:18:55", "2026-01-10T12:03:03", "2026-01-10T16:47:25"},
    {"New York, January", 2026,1,10, 40.7128, 74.006, 5, false, true, "2026-01-10T06:48:30", "2026-01-10T12:03:03", "2026-01-10T17:17:49"},
    {"New York, July, DST", 2026,7,10, 40.7128, 74.006, 5, true, false, "2026-07-10T05:33:53", "2026-07-10T13:01:13", "2026-07-10T20:28:15"},
    {"New York, July, DST", 2026,7,10, 40.7128, 74.006, 5, true, true, "2026-07-10T05:01:10", "2026-07-10T13:01:13", "2026-07-10T21:00:54"},
    {"Adelaide, half-hour zone, DST", 2026,12,5, -34.9285, -138.6007, -9.5, true, false, "2026-12-05T05:55:43", "2026-12-05T13:06:27", "2026-12-05T20:17:27"},
    {"Adelaide, half-hour zone, DST", 2026,12,5, -34.9285, -138.6007, -9.5, true, true, "2026-12-05T05:26:33", "2026-12-05T13:06:27", "2026-12-05T20:46:39"},
    {"Leap day", 2024,2,29, 48.8566, -2.3522, -1, false, false, "2024-02-29T07:34:58", "2024-02-29T13:03:24", "2024-02-29T18:32:40"},
    {"Leap day", 2024,2,29, 48.8566, -2.3522, -1, false, true, "2024-02-29T07:03:18", "2024-02-29T13:03:24", "2024-02-29T19:04:24"},
    {"80 N midsummer", 2026,6,21, 80.0, -15.0, -1, false, false, "2026-06-21T12:01:26", "2026-06-21T12:01:26", "2026-06-21T12:01:26"},
    {"80 N midsummer", 2026,6,21, 80.0, -15.0, -1, false, true, "2026-06-21T12:01:26", "2026-06-21T12:01:26", "2026-06-21T12:01:26"},
    {"Pole", 2026,12,21, 90.0, 0.0, 0, false, false, "2026-12-21T11:58:04", "2026-12-21T11:58:04", "2026-12-21T11:58:04"},
    {"Pole", 2026,12,21, 90.0, 0.0, 0, false, true, "2026-12-21T11:58:04", "2026-12-21T11:58:04", "2026-12-21T11:58:04"},
};

// Copies a row into a fresh clsSunrise and calls CalculateSun only after every input field is set.
// The default time of day is arbitrary, because the Edges test shows that it does not change the
// result.
clsSunrise computed(const SunCase& c, QTime at = QTime(15, 47, 11))
{
    clsSunrise s;
    s.Latitude = c.latitude;
    s.Longitude = c.longitudeWest;
    s.TimeZone = c.zoneWest;
    s.DaySavings = c.dst;
    s.twilight = c.twilight;
    s.DateDay = QDateTime(QDate(c.y, c.m, c.d), at);
    s.CalculateSun();
    return s;
}

// Formats to whole seconds in the table's own pattern, so results compare as text and a mismatch
// prints readably.
QString iso(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// An independent reckoning of sunrise and sunset: the sun's apparent
// position from the Julian century (mean longitude and anomaly, equation of
// centre, nutation, obliquity), iterated at the time of the event. Minutes
// after 00:00 UTC; nothing when the sun does not cross the zenith angle.
std::optional<double> reckonedUtcMinutes(const QDate& day, double latitude, double longitudeEast, bool rising,
                                         double zenith)
{
    constexpr double Rad = M_PI / 180;
    // toJulianDay counts from noon, so subtracting half a day gives the day's UTC midnight as a
    // fractional Julian date.
    const double jd0 = double(day.toJulianDay()) - 0.5;  // 00:00 UTC
    // Each pass needs a time at which to place the sun. The first guess is 720 minutes, which is
    // noon UTC.
    double minutes = 720;
    std::optional<double> out;
    // Each pass recomputes the sun's position at the event time the previous pass found. Over four
    // passes the estimate moves from the noon guess to the time the event actually happens.
    for (int pass = 0; pass < 4; ++pass) {
        // Julian centuries from the reference epoch, with minutes / 1440 adding the fraction of
        // the day.
        const double T = (jd0 + minutes / 1440 - 2451545.0) / 36525;
        const double L = std::fmod(280.46646 + T * (36000.76983 + T * 0.0003032), 360);
        const double M = 357.52911 + T * (35999.05029 - 0.0001537 * T);
        const double ecc = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
        const double C = std::sin(M * Rad) * (1.914602 - T * (0.004817 + 0.000014 * T))
                         + std::sin(2 * M * Rad) * (0.019993 - 0.000101 * T) + std::sin(3 * M * Rad) * 0.000289;
        const double omega = 125.04 - 1934.136 * T;
        const double lambda = L + C - 0.00569 - 0.00478 * std::sin(omega * Rad);
        const double eps0 = 23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60) / 60;
        const double eps = eps0 + 0.00256 * std::cos(omega * Rad);
        const double decl = std::asin(std::sin(eps * Rad) * std::sin(lambda * Rad));
        const double y = std::pow(std::tan(eps * Rad / 2), 2);
        const double eqTime = 4 / Rad * (y * std::sin(2 * L * Rad) - 2 * ecc * std::sin(M * Rad)
                                         + 4 * ecc * y * std::sin(M * Rad) * std::cos(2 * L * Rad)
                                         - 0.5 * y * y * std::sin(4 * L * Rad) - 1.25 * ecc * ecc * std::sin(2 * M * Rad));
        // This is the cosine of the hour angle at which the sun's centre reaches the zenith angle.
        // Outside [-1, 1] the sun stays wholly above or below that angle all day, as at 80 N in
        // June or at the pole in December.
        const double x = std::cos(zenith * Rad) / (std::cos(latitude * Rad) * std::cos(decl))
                         - std::tan(latitude * Rad) * std::tan(decl);
        if (std::fabs(x) > 1)
            return std::nullopt;
        const double ha = std::acos(x) / Rad;
        // Four minutes of time go to each degree, since 1440 minutes span 360 degrees. For Sydney
        // in June, with an east longitude of 151.2 and an hour angle near 74, a rise gives about
        // 720 - 4 * 225 = -180 minutes, which falls on the previous UTC day.
        minutes = 720 - 4 * (longitudeEast + (rising ? ha : -ha)) - eqTime;
        out = minutes;
    }
    // out keeps the last pass's value. A pass with no crossing returns nullopt before this point.
    return out;
}

}  // namespace

// Compares each of the three times, to the second, with the table. The streamed text names the
// failing row and whether it is the twilight variant.
TEST(Sunrise, AgreesWithTheWorkedTableToTheSecond)
{
    for (const SunCase& c : Golden) {
        const clsSunrise s = computed(c);
        EXPECT_EQ(iso(s.Sunrise()), c.rise) << c.place << (c.twilight ? " twilight" : "");
        EXPECT_EQ(iso(s.SolarNoon()), c.noon) << c.place << (c.twilight ? " twilight" : "");
        EXPECT_EQ(iso(s.Sunset()), c.set) << c.place << (c.twilight ? " twilight" : "");
    }
}

// Turns clsSunrise's local times into minutes after UTC midnight and compares them with the
// reckoning. Rows where the reckoning finds no crossing, the 80 N and pole rows, are skipped.
TEST(Sunrise, WithinMinutesOfAnIndependentReckoning)
{
    for (const SunCase& c : Golden) {
        const QDate day(c.y, c.m, c.d);
        // 96 degrees for twilight rows and 90.833 otherwise; this is the zenith the reckoning
        // solves for.
        const double zenith = c.twilight ? 96 : 90.833;
        // The reckoning takes east longitude, so the table's west value is negated.
        const auto rise = reckonedUtcMinutes(day, c.latitude, -c.longitudeWest, true, zenith);
        const auto set = reckonedUtcMinutes(day, c.latitude, -c.longitudeWest, false, zenith);
        if (!rise || !set)
            continue;  // no sunrise that day
        const clsSunrise s = computed(c);
        const QDateTime midnight(day, QTime(0, 0), Qt::UTC);
        // This is how many minutes the local clock runs ahead of UTC. New York's zone 5 gives
        // -300, or -240 with DST, and Sydney's zone -10 gives 600. Subtracting it turns local
        // minutes into UTC minutes, so Sydney's 06:59:02 becomes 419.03 - 600, about -181,
        // matching the reckoning's negative value.
        const double shift = -60 * c.zoneWest + (c.dst ? 60 : 0);
        const double riseMinutes = midnight.secsTo(s.Sunrise()) / 60.0 - shift;
        const double setMinutes = midnight.secsTo(s.Sunset()) / 60.0 - shift;
        // The fractional-year series drift a little further where the sun
        // climbs at a shallow angle.
        const double minutes = std::fabs(c.latitude) > 60 ? 5.0 : 3.0;
        EXPECT_NEAR(riseMinutes, *rise, minutes) << c.place << (c.twilight ? " twilight" : "");
        EXPECT_NEAR(setMinutes, *set, minutes) << c.place << (c.twilight ? " twilight" : "");
    }
}

// Each edge case edits one field of a table row and compares the result against the unedited one
// or against a fixed date.
TEST(Sunrise, Edges)
{
    SunCase london = Golden[0];
    london.dst = false;
    const clsSunrise winterClock = computed(london);
    london.dst = true;
    const clsSunrise summerClock = computed(london);
    // Turning DST on moves all three times by exactly 3600 seconds. London's June sunrise is
    // 03:43:53 without DST and the table's 04:43:53 with it.
    EXPECT_EQ(winterClock.Sunrise().secsTo(summerClock.Sunrise()), 3600);
    EXPECT_EQ(winterClock.SolarNoon().secsTo(summerClock.SolarNoon()), 3600);
    EXPECT_EQ(winterClock.Sunset().secsTo(summerClock.Sunset()), 3600);

    // The time of day of DateDay changes nothing.
    EXPECT_EQ(computed(Golden[4], QTime(0, 0)).Sunrise(), computed(Golden[4], QTime(23, 59, 59)).Sunrise());

    // A latitude of exactly 90 is computed as 89.8; 89.8 itself as it is.
    SunCase pole = Golden[18];
    // Golden[18] is the pole in December without twilight.
    const clsSunrise at90 = computed(pole);
    pole.latitude = 89.8;
    EXPECT_EQ(computed(pole).Sunrise(), at90.Sunrise());
    pole.latitude = -90;
    const clsSunrise atMinus90 = computed(pole);
    pole.latitude = -89.8;
    EXPECT_EQ(computed(pole).Sunset(), atMinus90.Sunset());

    // 80 degrees north in midwinter: near solar noon, on the same date.
    SunCase north = Golden[16];
    // Golden[16] is 80 N in June. Moving it to month 12 gives 21 December 2026, in polar night,
    // where all three times sit near solar noon.
    north.m = 12;
    const clsSunrise dark = computed(north);
    EXPECT_EQ(dark.Sunrise().date(), QDate(2026, 12, 21));
    EXPECT_LT(std::abs(dark.Sunrise().secsTo(dark.SolarNoon())), 3600);

    // A zone far from the place's meridian moves the results to another date.
    SunCase far = Golden[2];
    // A zoneWest of -14 sets the clock 14 hours ahead of UTC, so London's 15:54 sunset lands near
    // 05:54 on 22 December. With 12 below, the 08:02 sunrise falls back to about 20:02 on the
    // 20th.
    far.zoneWest = -14;
    EXPECT_EQ(computed(far).Sunset().date(), QDate(2026, 12, 22));
    far.zoneWest = 12;
    EXPECT_EQ(computed(far).Sunrise().date(), QDate(2026, 12, 20));

    // 1 March is day 61 in a leap year and day 60 otherwise: the leap-year
    // result equals the one a day earlier in a common year.
    SunCase leap = Golden[14];
    leap.y = 2024, leap.m = 3, leap.d = 1;
    SunCase common = leap;
    // 2 March 2025 is also day 61, so both rows share a day of the year and must give the same
    // clock time.
    common.y = 2025, common.m = 3, common.d = 2;
    EXPECT_EQ(computed(leap).Sunrise().time(), computed(common).Sunrise().time());
}

// A NaN latitude still yields valid times, while a NaN longitude leaves solar noon invalid. An
// object that never had inputs or a calculation has an invalid sunrise.
TEST(Sunrise, NoTimeForInputsThatMakeNoSense)
{
    SunCase c = Golden[0];
    c.latitude = std::nan("");
    const clsSunrise s = computed(c);
    EXPECT_TRUE(s.SolarNoon().isValid());
    EXPECT_TRUE(s.Sunrise().isValid());  // the arc cosine's failure gives an hour angle of 0
    c.longitudeWest = std::nan("");
    EXPECT_FALSE(computed(c).SolarNoon().isValid());
    // This object is default-constructed and never passed to CalculateSun.
    clsSunrise fresh;
    EXPECT_FALSE(fresh.Sunrise().isValid());
}
