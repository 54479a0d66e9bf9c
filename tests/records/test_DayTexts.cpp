/*
 * Checks how the day's texts are formed from readings and settings, and that they follow later
 * changes. The texts covered are the extremes' minutes, today's boxes, rain today, the day file's
 * 8-bit lines, the sun texts and the file stamp. DayState::feed stands for one block: a change to
 * units or locale reaches a box only on the next feed. UpdateRainToday reads a RainTodayContext
 * bound to the caller's extremes, rain accounting, counter and units, so later edits to those show
 * on the next call. UpdateSunTimes shares one clsSunrise across passes and displays.
 */
#include "records/DayFiles.h"
#include "records/DayFixture.h"
#include "records/RainToday.h"
#include "records/SunTexts.h"
#include "formatting/ReadingFormat.h"
#include "platform/DateText.h"

#include <gtest/gtest.h>

using records::Box;

// An extreme's time is the minute of the reading that set it.
TEST(DayTexts, MinuteOfEachReading)
{
    // The console's six digits as they came ("" no record yet): a corrupt
    // digit stays in the minute.
    const char* cases[][2] = {{"12:00:10", "12:00"}, {"12:00:20", "12:00"}, {"12:01:00", "12:01"},
                              {"09:05:00", "09:05"}, {"1A:05:00", "1A:05"}, {"", ""},
                              {"12:01:30", "12:01"}, {"00:00:00", "00:00"}, {"23:59:59", "23:59"}};
    // Each row pairs the time text as it arrives with the minute each extreme should carry.
    for (auto [time, minute] : cases) {
        // A fresh state for every case, so the single reading fed is the one the three extremes
        // below take their minute from.
        DayState d;
        Reading r;
        r.time = time;
        // The time is cut to its first five characters and not checked: "12:00:10" gives "12:00",
        // "1A:05:00" keeps "1A:05", and "" stays "".
        d.feed(r);
        EXPECT_EQ(d.ext.maxtemptime, QString::fromLatin1(minute)) << time;
        EXPECT_EQ(d.ext.minbartime, QString::fromLatin1(minute)) << time;
        EXPECT_EQ(d.ext.maxraintime, QString::fromLatin1(minute)) << time;
    }
}

// Today's boxes are asked again on every block: a change of units or of the
// decimal separator shows on the next block.
TEST(DayTexts, TodayBoxesFollowAUnitOrLocaleChange)
{
    DayState d;
    const Reading r;
    // The box is formatted at call time from what the last feed stored, so the check shows what
    // the state holds, not a fresh calculation.
    auto box = [&d](Box b) { return fmt::extreme(d.ext.today[b]); };
    d.feed(r);
    EXPECT_EQ(box(Box::DewMax), QString::fromUtf8("+9.3 \u00B0C at 12:00"));
    EXPECT_EQ(box(Box::BarMax), QStringLiteral("1013 hPa at 12:00"));
    // The arguments come in the order wind, pressure, rain, temperature, the same order the other
    // calls to unitSet use.
    d.units = unitSet(QStringLiteral("m/S"), QStringLiteral("In.Hg"), QStringLiteral("mm"), QStringLiteral("F"));
    EXPECT_EQ(box(Box::BarMax), QStringLiteral("1013 hPa at 12:00"));  // until the next block writes it
    // The same reading again: only the units changed, and every box is rewritten in °F and In.Hg.
    d.feed(r);
    EXPECT_EQ(box(Box::DewMax), QString::fromUtf8("+48.7 \u00B0F at 12:00"));
    EXPECT_EQ(box(Box::TempMax), QString::fromUtf8("+70.7 \u00B0F at 12:00"));
    EXPECT_EQ(box(Box::BarMax), QStringLiteral("29.91 In.Hg at 12:00"));
    // The scope sets the default locale for the rest of the test; the next feed switches the
    // separator to a comma.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    d.feed(r);
    EXPECT_EQ(box(Box::DewMax), QString::fromUtf8("+48,7 \u00B0F at 12:00"));
    EXPECT_EQ(box(Box::BarMax), QStringLiteral("29,91 In.Hg at 12:00"));
    // The taken pressure keeps the station's hPa value, 1013, whatever the display unit and
    // locale.
    EXPECT_EQ(fmt::stationExtreme(d.ext.taken.barMax, fmt::StationForm::Plain), QStringLiteral("1013"));
}

// The counter 65.4 less the reference 40 gives 25.4 mm today, which is 1 In. once the rain unit
// changes.
TEST(DayTexts, RainTodayFollowsAUnitOrChangeoverChange)
{
    DayExtremes ext;
    ext.firstrun = false;
    RainAccounting rain;
    rain.rainatchange = 40;
    const double counter = 65.4;
    UnitState units = unitSet();
    AlarmSettings alarms;
    // The context holds the caller's objects, so reassigning units below is seen by the next
    // UpdateRainToday.
    RainTodayContext ctx{ext, rain, counter, units, alarms, false, {}, {}};
    auto box = [&ext] { return fmt::extreme(ext.today[Box::Rain]); };
    auto big = [&ext] { return fmt::rainSinceChangeover(ext.rainSince.total, ext.rainSince.phrase); };
    UpdateRainToday(ctx);
    EXPECT_EQ(box(), QStringLiteral("25.4 mm"));
    EXPECT_EQ(big(), QStringLiteral("Rainfall Since 9.00am 25.4 mm"));
    units = unitSet(QStringLiteral("m/S"), QStringLiteral("hPa"), QStringLiteral("In."));
    UpdateRainToday(ctx);
    EXPECT_EQ(box(), QStringLiteral("1 In."));
    // The export text is the bare number in the display unit, without the unit.
    EXPECT_EQ(fmt::rainToday(ext.rainTodayTaken, fmt::Purpose::Export), QStringLiteral("1"));
    // "True" switches the phrase from "9.00am" to "midnight" on the next update.
    units.tmidnight = QStringLiteral("True");
    UpdateRainToday(ctx);
    EXPECT_EQ(big(), QStringLiteral("Rainfall Since midnight 1 In."));
    // The raw text stays in millimetres, 25.4, after the change to inches.
    EXPECT_EQ(fmt::rainToday(ext.rainTodayTaken, fmt::Purpose::Raw), QStringLiteral("25.4"));
}

// The day file is 8-bit: the degree sign is its own byte, a character the
// file cannot hold is written as "?".
TEST(DayTexts, DayFileLinesInEightBits)
{
    records::TodayFileRecord r;
    r.stamp = QDateTime(QDate(2026, 3, 5), QTime(14, 35, 10));
    r.ext.maxwindir = QStringLiteral("270\u00B0");
    EXPECT_EQ(records::todayFileText(r).split('\n').at(17), QByteArray("270\xB0\r"));
    r.ext.maxwindir = QStringLiteral("W\u2192");
    // The arrow has no Latin-1 byte, so it becomes '?'.
    EXPECT_EQ(records::todayFileText(r).split('\n').at(17), QByteArray("W?\r"));
}

// The sun's texts on a second display equal the first's, and a new day,
// zone, place or locale shows at once.
TEST(DayTexts, SunTextsFollowTheDayZonePlaceAndLocale)
{
    LocationSettings location{QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
    // Daylight saving starts in force; the test clears it further down.
    platform::TimeZoneInformation zone{0, 0, -60, true};
    // One calculator serves every pass, so anything it keeps must not stop a second display, or a
    // later day, from getting its texts.
    clsSunrise calc;
    auto pass = [&](const QDateTime& now, SunTimes& sun, SunDisplay& d) {
        UpdateSunTimes(SunInputs{location, now, now, zone}, calc, sun, d);
    };
    const QDateTime june21(QDate(2026, 6, 21), QTime(12, 0));
    SunTimes sun1, sun2;
    SunDisplay d1, d2;
    pass(june21, sun1, d1);
    // A second pass with the same inputs into untouched structures must fill them exactly as the
    // first.
    pass(june21, sun2, d2);
    // Pointer pairs let one loop compare each text of the first display and sun times with the
    // second's.
    for (auto [a, b] : {std::pair{&d1.TxtSunrise.Text, &d2.TxtSunrise.Text}, {&d1.Label22.Caption, &d2.Label22.Caption},
                        {&d1.Text19.Text, &d2.Text19.Text}, {&sun1.websunrise, &sun2.websunrise},
                        {&sun1.webvislight, &sun2.webvislight}, {&d1.DisSunset, &d2.DisSunset}})
        EXPECT_EQ(*b, *a);
    EXPECT_EQ(sun2.dayhrs, sun1.dayhrs);
    EXPECT_EQ(d1.TxtSunrise.Text, QStringLiteral("04:43:53"));
    // At noon the sunrise is past, so the phrase is "was at".
    EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 June 2026) was at"));

    // At 07:00 on 21 December the sunrise is still ahead: "will be at", and tomorrow's label
    // carries the 22nd.
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 December 2026) will be at"));
    EXPECT_EQ(d1.Label24.Caption, QStringLiteral("Sunrise tomorrow (22 December 2026) will be at"));
    const QString winter = d1.TxtSunrise.Text;
    zone.DaylightInForce = false;
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    // With daylight saving no longer in force, the sunrise shows one hour earlier: -3600 seconds.
    EXPECT_EQ(QTime::fromString(winter, QStringLiteral("HH:mm:ss")).secsTo(
                  QTime::fromString(d1.TxtSunrise.Text, QStringLiteral("HH:mm:ss"))),
              -3600);
    const QString london = d1.TxtSunrise.Text;
    location.Longitude = QStringLiteral("-3.1883");  // further west: a later sunrise
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    // The times are zero-padded HH:mm:ss, so string order matches time order.
    EXPECT_GT(d1.TxtSunrise.Text, london);
    {
        // The locale applies only inside the braces; the pass after them must return to English
        // month names.
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
        EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 Dezember 2026) will be at"));
    }
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 December 2026) will be at"));
}

// A day file's stamp is the locale's "dd MMM yyyy HH:mm:ss", whichever
// locale, day and time come in turn.
TEST(DayTexts, DayFileStampInEveryLocale)
{
    const QString pattern = QStringLiteral("dd MMM yyyy HH:mm:ss");
    const QDateTime times[] = {QDateTime(QDate(2026, 3, 5), QTime(14, 35, 10)),
                               QDateTime(QDate(2026, 3, 5), QTime(0, 0, 0)),
                               QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)),
                               QDateTime(QDate(2026, 12, 31), QTime(9, 5, 7)), QDateTime()};
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        LocaleScope locale(l);
        for (const QDateTime& t : times) {
            const QString expected = QLocale().toString(t, pattern);
            const QString stamp = platform::fileStamp(t);
            // A round trip through Latin-1 tells whether the locale's text fits the file: if it
            // does, the stamp is that text, and if not, the stamp is the C locale's text.
            if (QString::fromLatin1(expected.toLatin1()) == expected)
                EXPECT_EQ(stamp, expected) << l.name().toStdString();
            else
                EXPECT_EQ(stamp, QLocale::c().toString(t, pattern)) << l.name().toStdString();
        }
    }
}
