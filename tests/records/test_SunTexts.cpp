/*
 * Tests UpdateSunTimes, which takes a location, the station's time, the computer's clock and a
 * time zone, and fills two outputs: SunTimes with web strings and minute counts, and SunDisplay
 * with text boxes, captions and visibility flags. The fixture fixes London on 21 June 2026. Each
 * test changes the station time, location, clock or zone and then calls run, reading both outputs
 * afterwards. lengthText, which formats a minute count as hours and minutes, is checked separately
 * at the end.
 */
#include "records/DayFixture.h"
#include "records/SunTexts.h"

#include <gtest/gtest.h>

namespace {

class SunTexts : public ::testing::Test {
protected:
    // SunInputs is rebuilt from the fixture's members on every call, so a test can change
    // location, now or zone and then call run again to pick up the change.
    void run(const QDateTime& station)
    {
        const SunInputs in{location, station, now, zone};
        UpdateSunTimes(in, calc, sun, d);
    }

    // London on 21 June 2026, the computer's clock at 10:00 daylight time.
    LocationSettings location{QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
    QDateTime now{QDate(2026, 6, 21), QTime(10, 0)};
    platform::TimeZoneInformation zone{0, 0, -60, true};
    // calc, sun and d live for the whole test, so each run writes over the same objects;
    // NoLocation relies on this to see which fields a failed run leaves alone.
    clsSunrise calc;
    SunTimes sun;
    SunDisplay d;
};

}  // namespace

TEST_F(SunTexts, TodayTomorrowTwilightAndLengths)
{
    run(QDateTime(QDate(2026, 6, 21), QTime(12, 0)));
    EXPECT_EQ(d.TxtSunrise.Text, "04:43:53");
    EXPECT_EQ(d.TxtSunset.Text, "21:20:02");
    EXPECT_EQ(d.txtTwiStart.Text, "03:56:23");
    EXPECT_EQ(d.txtTwiEnd.Text, "22:07:32");
    EXPECT_EQ(d.Text18.Text, "13:01:57");
    // Day length in minutes: 16 h 37 m is 16*60+37 = 997, which is the dayhrs value below.
    EXPECT_EQ(d.Text19.Text, "16 h 37 m");  // 04:43 to 21:20
    EXPECT_EQ(d.Text20.Text, "18 h 11 m");  // 03:56 to 22:07
    EXPECT_EQ(sun.dayhrs, 997);
    // The twilight span 18 h 11 m is 18*60+11 = 1091 minutes, stored as a float.
    EXPECT_EQ(sun.daythrs, 1091.0f);
    EXPECT_FALSE(d.TxtSunriseTom.Text.isEmpty());
    // Tomorrow's sunrise is computed on its own, so it must not just copy today's text.
    EXPECT_NE(d.TxtSunriseTom.Text, d.TxtSunrise.Text);

    EXPECT_EQ(d.Label22.Caption, "Sunrise today (21 June 2026) was at");
    EXPECT_EQ(d.Label23.Caption, "and Sunset will be at");
    EXPECT_EQ(d.Label24.Caption, "Sunrise tomorrow (22 June 2026) will be at");
    EXPECT_EQ(d.Label25.Caption, "and Sunset will be at");
    EXPECT_EQ(d.Label27.Caption, "Civil twilight today (21 June 2026) started at");
    EXPECT_EQ(d.Label28.Caption, "and will end at");
    EXPECT_EQ(d.DisSunrise, "Sunrise today was at\r\n04:43:53");
    EXPECT_EQ(d.DisSunset, "Sunset today will be at\r\n21:20:02");

    EXPECT_EQ(sun.websunrise, " was at 04:43:53");
    EXPECT_EQ(sun.websunset, " will be at 21:20:02");
    EXPECT_EQ(sun.twebsunrise, " will be at " + d.TxtSunriseTom.Text);
    EXPECT_EQ(sun.twebsunset, " will be at " + d.TxtSunsetTom.Text);
    EXPECT_EQ(sun.webtwstart, " started at 03:56:23");
    EXPECT_EQ(sun.webtwend, " will end at 22:07:32");
    EXPECT_EQ(sun.nwebtwstart, "03:56:23");
    EXPECT_EQ(sun.nwebtwend, "22:07:32");
    EXPECT_EQ(sun.numwebsunrise, "04:43:53");
    EXPECT_EQ(sun.numtwebsunset, d.TxtSunsetTom.Text);
    EXPECT_EQ(sun.websolarnoon, "13:01:57");
    EXPECT_EQ(sun.webdaylength, "16 h 37 m");
    EXPECT_EQ(sun.webvislight, "18 h 11 m");
    // Label26 carries the no-location message and stays hidden while the location is valid.
    EXPECT_FALSE(d.Label26.Visible);
    EXPECT_TRUE(d.Label31.Visible);
    EXPECT_TRUE(d.Text20.Visible);
}

// "was" from 61 seconds after the event on, judged on the station's clock.
TEST_F(SunTexts, WasOrWillBe)
{
    const QDate day(2026, 6, 21);
    // Sunrise is 04:43:53; 04:44:53 is only 60 seconds after it and still reads " will be ", while
    // 04:44:54, 61 seconds after, reads " was ".
    run(QDateTime(day, QTime(4, 44, 53)));
    EXPECT_EQ(sun.risewasis, " will be ");
    run(QDateTime(day, QTime(4, 44, 54)));
    EXPECT_EQ(sun.risewasis, " was ");
    EXPECT_EQ(sun.trisewasis, " started ");
    EXPECT_EQ(sun.tsetwasis, " will end ");
    // Twilight ends at 22:07:32, so 22:08:33 is 61 seconds past it; this turns both tsetwasis and
    // the Label28 caption to the past tense.
    run(QDateTime(day, QTime(22, 8, 33)));
    EXPECT_EQ(sun.setwasis, " was ");
    EXPECT_EQ(sun.tsetwasis, " ended ");
    EXPECT_EQ(d.Label28.Caption, "and ended at");
    // A station clock a day behind the computer's: today's times are the
    // computer's day, and none of them has passed yet.
    run(QDateTime(day.addDays(-1), QTime(23, 0)));
    EXPECT_EQ(d.TxtSunrise.Text, "04:43:53");
    EXPECT_EQ(sun.setwasis, " will be ");
}

TEST_F(SunTexts, NoLocation)
{
    run(QDateTime(QDate(2026, 6, 21), QTime(12, 0)));
    const SunTimes before = sun;
    // Two bad pairs are tried: latitude 999 with longitude 10, then latitude 51.5 with longitude
    // 999. Either out-of-range value counts as no location.
    for (const char* lat : {"999", "51.5"}) {
        location.Latitude = QString::fromLatin1(lat);
        location.Longitude = QString::fromLatin1(lat == QByteArray("999") ? "10" : "999");
        run(QDateTime(QDate(2026, 6, 21), QTime(12, 0)));
        for (const TextBox* b : {&d.TxtSunrise, &d.TxtSunset, &d.TxtSunriseTom, &d.TxtSunsetTom})
            EXPECT_TRUE(b->Text.isEmpty());
        for (const TextBox* b : {&d.TxtSunrise, &d.txtTwiEnd, &d.Text18, &d.Text19, &d.Text20})
            EXPECT_FALSE(b->Visible);
        for (const Label* l : {&d.Label22, &d.Label25, &d.Label27, &d.Label29, &d.Label31})
            EXPECT_FALSE(l->Visible);
        EXPECT_TRUE(d.Label26.Visible);
        EXPECT_EQ(d.DisSunrise, "Can't calculate Sunrise as no location entered");
        EXPECT_EQ(d.DisSunset, "Can't calculate Sunset as no location entered");
        // A run without a location leaves the web strings from the earlier valid run unchanged.
        EXPECT_EQ(sun.websunrise, before.websunrise);
        EXPECT_EQ(sun.webdaylength, before.webdaylength);
    }
    // A stored location that is no number is no location either.
    location = {QStringLiteral("north"), QStringLiteral("0")};
    run(QDateTime(QDate(2026, 6, 21), QTime(12, 0)));
    EXPECT_TRUE(d.Label26.Visible);
}

// The time zone is taken as a number: a half-hour zone keeps its half hour
// in a locale that writes decimal commas.
TEST_F(SunTexts, HalfHourZoneInACommaLocale)
{
    // Under a German locale the coordinates use decimal commas, and -570 is a zone offset with a
    // half hour in it. The date caption takes the locale's month name.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    location = {QStringLiteral("-34,9285"), QStringLiteral("138,6007")};
    now = QDateTime(QDate(2026, 12, 5), QTime(9, 0));
    zone = {-570, 0, -60, true};
    run(now);
    EXPECT_EQ(d.TxtSunrise.Text, "05:55:43");
    EXPECT_EQ(d.Text18.Text, "13:06:27");
    EXPECT_EQ(d.Label22.Caption, "Sunrise today (05 Dezember 2026) was at");
}

TEST(SunLengthText, HoursAndMinutes)
{
    // 587 minutes is 9*60+47. The cases below show that minutes are never zero-padded and that an
    // hour count of zero is still written.
    EXPECT_EQ(lengthText(587), "9 h 47 m");
    EXPECT_EQ(lengthText(61), "1 h 1 m");
    EXPECT_EQ(lengthText(60), "1 h 0 m");
    EXPECT_EQ(lengthText(5), "0 h 5 m");
}
