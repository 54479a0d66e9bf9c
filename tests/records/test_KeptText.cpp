/*
 * Checks records::Kept, a one-entry cache of a made text keyed by the inputs it was made from, and
 * records::put, which leaves a field alone when it already holds the text. Checks the dayforms
 * slot overloads against the forms made afresh, and minuteOf. It then repeats the day-text checks
 * against display fields and raw strings, which the display reads directly. Asked wraps a slot and
 * counts how often the maker runs, so each check can tell a kept text from one made again.
 */
#include "records/DayFiles.h"
#include "records/DayFixture.h"
#include "records/DayForms.h"
#include "records/KeptText.h"
#include "records/RainToday.h"
#include "records/SunTexts.h"

#include <gtest/gtest.h>

namespace {

using Slot = records::Kept<QString, double, QString, QChar>;

// A slot's text for its keys, counting how often it is made.
struct Asked {
    // The kept text for the keys last asked, with no unit or separator key beyond the double, the
    // QString and the QChar.
    Slot slot;
    // How many times the maker lambda has run.
    int made = 0;
    QString get(double v, const QString& unit, QChar point)
    {
        // get runs the maker only when a key differs from the last call's, and otherwise returns
        // the text it kept.
        return slot.get(
            [&] {
                ++made;
                return QString::number(v) + unit + point;
            },
            v, unit, point);
    }
};

}  // namespace

// The same keys hand back the very text kept, without making it again; any
// one key changed makes it again, and a key that is no number never matches.
TEST(KeptText, MadeAgainOnlyWhenAKeyChanged)
{
    Asked a;
    const QString mm = QStringLiteral("mm");
    const QString first = a.get(2.5, mm, QLatin1Char('.'));
    // A second, equal unit string: keys are compared by value, not by which string object was
    // passed.
    const QString again = a.get(2.5, QStringLiteral("mm"), QLatin1Char('.'));  // equal text, other data
    EXPECT_EQ(a.made, 1);
    // Same data pointer: the returned text shares the kept text's storage, with no new string
    // built.
    EXPECT_EQ(again.constData(), first.constData());

    struct Case {
        double v;
        const char* unit;
        char point;
        const char* expected;
    };
    // Each case changes one or two keys from the case before. The last returns to the very first
    // keys and still makes the text again, because only the latest keys are kept.
    const Case cases[] = {{2.6, "mm", '.', "2.6mm."}, {2.6, "In.", '.', "2.6In.."}, {2.6, "In.", ',', "2.6In.,"},
                          {2.5, "In.", ',', "2.5In.,"}, {2.5, "mm", '.', "2.5mm."}};
    int made = a.made;
    for (const Case& c : cases) {
        EXPECT_EQ(a.get(c.v, QString::fromLatin1(c.unit), QLatin1Char(c.point)), QString::fromLatin1(c.expected));
        EXPECT_EQ(a.made, ++made) << c.expected;
    }
    // Numbers are keys by their bits: the same not-a-number keeps its text,
    // and 0 and -0 are told apart.
    a.get(qQNaN(), mm, QLatin1Char('.'));
    a.get(qQNaN(), mm, QLatin1Char('.'));
    EXPECT_EQ(a.made, made + 1);
    a.get(0.0, mm, QLatin1Char('.'));
    // 0.0 and -0.0 differ in their sign bit, so each makes its own text: made rises by 2 after the
    // NaN.
    a.get(-0.0, mm, QLatin1Char('.'));
    EXPECT_EQ(a.made, made + 3);
}

TEST(KeptText, PutLeavesAFieldHoldingTheTextAlone)
{
    const QString kept = QStringLiteral("+21.5 \u00B0C at 12:00");
    QString field = kept;
    // put assigns nothing when the text is equal, so the field keeps sharing the same data.
    records::put(field, kept);
    EXPECT_EQ(field.constData(), kept.constData());
    // A different text replaces the field's content.
    records::put(field, QStringLiteral("-1"));
    EXPECT_EQ(field, QStringLiteral("-1"));
}

// One box's slot asked in turn with a new value, time, unit or separator
// gives what the form makes afresh each time.
TEST(KeptText, BoxSlotsFollowUnitsTimesAndSeparator)
{
    const UnitState metric = unitSet(QStringLiteral("km/h"), QStringLiteral("hPa"), QStringLiteral("mm"), QStringLiteral("C"));
    const UnitState imperial = unitSet(QStringLiteral("MPH"), QStringLiteral("In.Hg"), QStringLiteral("In."), QStringLiteral("F"));
    dayforms::TemperatureSlot temp;
    dayforms::HumiditySlot hum;
    dayforms::ScaledSlot rate, bar;
    dayforms::GustSlot gust;
    dayforms::RawSlot raw;
    const QString west = QStringLiteral("270\u00B0"), east = QStringLiteral("90\u00B0");
    // Each list repeats an entry, so every overload is asked both with unchanged keys, taking the
    // kept path, and with one key changed.
    for (const UnitState* u : {&metric, &imperial, &imperial, &metric})
        for (const char* time : {"07:12", "07:12", "07:13"})
            for (double v : {23.4, 23.4, -3.5, 0.0})
                for (QChar point : {QLatin1Char('.'), QLatin1Char(','), QLatin1Char(',')}) {
                    // The German locale goes with ',' so the fresh forms, which read the default
                    // locale, use the separator the slot is keyed on.
                    LocaleScope locale(point == QLatin1Char(',') ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
                    const QString t = QString::fromLatin1(time);
                    // The direction changes with the value's sign, so a gust slot also sees a
                    // change in its direction text.
                    const QString& d = v < 0 ? east : west;
                    EXPECT_EQ(dayforms::temperature(temp, v, t, *u, point), dayforms::temperature(v, t, *u));
                    EXPECT_EQ(dayforms::humidity(hum, v + 50, t, point), dayforms::humidity(v + 50, t));
                    EXPECT_EQ(dayforms::rainRate(rate, v + 4, t, *u, point), dayforms::rainRate(v + 4, t, *u));
                    EXPECT_EQ(dayforms::pressure(bar, v + 990, t, *u, point), dayforms::pressure(v + 990, t, *u));
                    EXPECT_EQ(dayforms::gust(gust, v + 4, d, t, *u, point), dayforms::gust(v + 4, d, t, *u));
                    // rawSigned takes no unit, time or separator.
                    EXPECT_EQ(dayforms::rawSigned(raw, v), dayforms::rawSigned(v));
                }
}

TEST(KeptText, MinuteOfEachReading)
{
    const char* cases[][2] = {{"12:00:10", "12:00"}, {"12:00:20", "12:00"}, {"12:01:00", "12:01"},
                              {" 9:05:00", "9:05"},  {"9:05", "9:05"},      {"", ""},
                              {"12:01:30", "12:01"}, {"12:01", "12:01"},    {"23:59:59", "23:59"}};
    // minuteOf drops the seconds and trims a leading space: " 9:05:00" gives "9:05", and a time
    // already of minutes stays as it is.
    for (auto [time, minute] : cases)
        EXPECT_EQ(dayforms::minuteOf(QString::fromLatin1(time)), QString::fromLatin1(minute)) << time;
}

// Today's boxes are asked again on every block: a change of units or of the
// decimal separator shows on the next block.
TEST(KeptText, TodayBoxesFollowAUnitOrLocaleChange)
{
    DayState d;
    const Reading r;
    d.feed(r);
    // additional[1] is the field for the dew point maximum, with the default reading giving +9.3
    // °C.
    EXPECT_EQ(d.additional[1].Text, QString::fromUtf8("+9.3 \u00B0C at 12:00"));
    EXPECT_EQ(d.ext.TxtBarMax.Text, QStringLiteral("1013 hPa at 12:00"));
    // The arguments come in the order wind, pressure, rain, temperature.
    d.units = unitSet(QStringLiteral("m/S"), QStringLiteral("In.Hg"), QStringLiteral("mm"), QStringLiteral("F"));
    d.feed(r);
    EXPECT_EQ(d.additional[1].Text, QString::fromUtf8("+48.7 \u00B0F at 12:00"));
    EXPECT_EQ(d.ext.TxtTempMax.Text, QString::fromUtf8("+70.7 \u00B0F at 12:00"));
    EXPECT_EQ(d.ext.TxtBarMax.Text, QStringLiteral("29.91 In.Hg at 12:00"));
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    d.feed(r);
    EXPECT_EQ(d.additional[1].Text, QString::fromUtf8("+48,7 \u00B0F at 12:00"));
    EXPECT_EQ(d.ext.TxtBarMax.Text, QStringLiteral("29,91 In.Hg at 12:00"));
    // The raw pressure stays in the station's hPa, 1013, after the change of units and locale.
    EXPECT_EQ(d.ext.rawmaxbar, QStringLiteral("1013"));
}

TEST(KeptText, RainTodayFollowsAUnitOrChangeoverChange)
{
    DayExtremes ext;
    // firstrun is false, so the reference 40 is used as it stands: 65.4 − 40 = 25.4 mm.
    ext.firstrun = false;
    RainAccounting rain;
    rain.rainatchange = 40;
    const double counter = 65.4;
    UnitState units = unitSet();
    AlarmSettings alarms;
    QString big;
    // big receives the text for the large-text window; the context holds every argument by
    // reference, so the later edits to units show.
    RainTodayContext ctx{ext, rain, counter, units, alarms, false, {}, big, {}};
    UpdateRainToday(ctx);
    EXPECT_EQ(ext.TxtRainToday.Text, QStringLiteral("25.4 mm"));
    EXPECT_EQ(big, QStringLiteral("Rainfall Since 9.00am 25.4 mm"));
    units = unitSet(QStringLiteral("m/S"), QStringLiteral("hPa"), QStringLiteral("In."));
    UpdateRainToday(ctx);
    EXPECT_EQ(ext.TxtRainToday.Text, QStringLiteral("1 In."));
    // The export text is the bare number in the display unit.
    EXPECT_EQ(ext.dumpraintoday, QStringLiteral("1"));
    units.tmidnight = QStringLiteral("True");
    UpdateRainToday(ctx);
    EXPECT_EQ(big, QStringLiteral("Rainfall Since midnight 1 In."));
    // The raw text keeps millimetres after the change to inches.
    EXPECT_EQ(ext.rawraintoday, QStringLiteral("25.4"));
}

// The day file is 8-bit: the degree sign is its own byte, a character the
// file cannot hold is written as "?".
TEST(KeptText, DayFileLinesInEightBits)
{
    records::TodayFileRecord r;
    r.stamp = QDateTime(QDate(2026, 3, 5), QTime(14, 35, 10));
    r.ext.maxwindir = QStringLiteral("270\u00B0");
    EXPECT_EQ(records::todayFileText(r).split('\n').at(17), QByteArray("270\xB0\r"));
    r.ext.maxwindir = QStringLiteral("W\u2192");
    // A character outside Latin-1 is written as '?'.
    EXPECT_EQ(records::todayFileText(r).split('\n').at(17), QByteArray("W?\r"));
}

// The sun's calculation and texts are kept between blocks: a fresh display
// still gets every text, and a new day, zone, place or locale shows at once.
TEST(KeptText, SunTextsFollowTheDayZonePlaceAndLocale)
{
    LocationSettings location{QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
    platform::TimeZoneInformation zone{0, 0, -60, true};
    // One calculator kept across every pass and both displays.
    clsSunrise calc;
    auto pass = [&](const QDateTime& now, SunTimes& sun, SunDisplay& d) {
        UpdateSunTimes(SunInputs{location, now, now, zone}, calc, sun, d);
    };
    const QDateTime june21(QDate(2026, 6, 21), QTime(12, 0));
    SunTimes sun1, sun2;
    SunDisplay d1, d2;
    pass(june21, sun1, d1);
    // A fresh display asked at the same moment must still receive every text, not only the ones
    // that changed.
    pass(june21, sun2, d2);
    for (auto [a, b] : {std::pair{&d1.TxtSunrise.Text, &d2.TxtSunrise.Text}, {&d1.Label22.Caption, &d2.Label22.Caption},
                        {&d1.Text19.Text, &d2.Text19.Text}, {&sun1.websunrise, &sun2.websunrise},
                        {&sun1.webvislight, &sun2.webvislight}, {&d1.DisSunset, &d2.DisSunset}})
        EXPECT_EQ(*b, *a);
    EXPECT_EQ(sun2.dayhrs, sun1.dayhrs);
    // At noon on 21 June the sunrise is past: "was at".
    EXPECT_EQ(d1.TxtSunrise.Text, QStringLiteral("04:43:53"));
    EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 June 2026) was at"));

    // At 07:00 on 21 December it is ahead, and tomorrow's label names the 22nd.
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 December 2026) will be at"));
    EXPECT_EQ(d1.Label24.Caption, QStringLiteral("Sunrise tomorrow (22 December 2026) will be at"));
    const QString winter = d1.TxtSunrise.Text;
    zone.DaylightInForce = false;
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    // Clearing daylight saving moves the shown sunrise back by exactly one hour.
    EXPECT_EQ(QTime::fromString(winter, QStringLiteral("HH:mm:ss")).secsTo(
                  QTime::fromString(d1.TxtSunrise.Text, QStringLiteral("HH:mm:ss"))),
              -3600);
    const QString london = d1.TxtSunrise.Text;
    location.Longitude = QStringLiteral("-3.1883");  // further west: a later sunrise
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    // HH:mm:ss text is zero-padded, so string order is time order.
    EXPECT_GT(d1.TxtSunrise.Text, london);
    {
        // The German month name holds only inside the braces; the pass after them must show
        // English again.
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
        EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 Dezember 2026) will be at"));
    }
    pass(QDateTime(QDate(2026, 12, 21), QTime(7, 0)), sun1, d1);
    EXPECT_EQ(d1.Label22.Caption, QStringLiteral("Sunrise today (21 December 2026) will be at"));
}

// A day file's stamp is the locale's "dd MMM yyyy HH:mm:ss", whichever
// locale, day and time come in turn.
TEST(KeptText, DayFileStampInEveryLocale)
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
            // The stamp is the locale's text when that text survives a round trip through Latin-1,
            // and otherwise the C locale's.
            const QString stamp = records::dayFileStamp(t);
            if (QString::fromLatin1(expected.toLatin1()) == expected)
                EXPECT_EQ(stamp, expected) << l.name().toStdString();
            else
                EXPECT_EQ(stamp, QLocale::c().toString(t, pattern)) << l.name().toStdString();
        }
    }
}
