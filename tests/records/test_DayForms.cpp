/*
 * Checks the day-extreme box texts that dayforms builds in each unit set and locale, along with
 * the raw forms beside them, which always use a point. A table of cases runs through one
 * dispatcher that turns a form name into the matching dayforms call, with a fixed time for each
 * form. The other tests call dayforms directly: box texts with a comma locale, raw forms, and the
 * same texts asked again after their unit, time, direction or separator changed. The last two
 * tests tie numbers to texts: each box's leading number and each raw value must equal what
 * num::val reads from its text.
 */
#include "records/DayFixture.h"
#include "core/NumberText.h"
#include "records/DayForms.h"
#include "records/RecordsFixture.h"

#include <gtest/gtest.h>

namespace {

// One row of the Forms table: the form to build, the value in the station's base units (°C, m/s,
// hPa, mm, as the conversions in the table show), the four unit names passed to unitSet, and the
// exact text the box must show.
struct FormCase {
    const char* form;
    double value;
    const char* wind;
    const char* bar;
    const char* rain;
    const char* temp;
    const char* expected;
};

// Each form gets its own fixed time, so the expected text shows which call ran; humidity takes no
// units, and gust always gets the "90°" direction.
QString build(const FormCase& c)
{
    const UnitState u = unitSet(c.wind, c.bar, c.rain, c.temp);
    const QString form = QString::fromLatin1(c.form);
    if (form == "temperature")
        return dayforms::temperature(c.value, QStringLiteral("07:12"), u);
    if (form == "humidity")
        return dayforms::humidity(c.value, QStringLiteral("06:10"));
    if (form == "rainRate")
        return dayforms::rainRate(c.value, QStringLiteral("15:20"), u);
    if (form == "pressure")
        return dayforms::pressure(c.value, QStringLiteral("09:10"), u);
    if (form == "gust")
        return dayforms::gust(c.value, QStringLiteral("90\u00B0"), QStringLiteral("10:05"), u);
    // Any form name not matched above, a misspelt one included, falls through to rainTotal, which
    // takes neither a time nor a direction.
    return dayforms::rainTotal(c.value, u);
}

// Every box form in every unit it can take, with the rounding and the
// thresholds that change the text.
const FormCase Forms[] = {
    {"temperature", 23.4, "m/S", "hPa", "mm", "C", "+23.4 \u00B0C at 07:12"},
    {"temperature", 23.4, "m/S", "hPa", "mm", "F", "+74.1 \u00B0F at 07:12"},
    {"temperature", 0, "m/S", "hPa", "mm", "C", "+0 \u00B0C at 07:12"},
    {"temperature", 0, "m/S", "hPa", "mm", "F", "+32 \u00B0F at 07:12"},
    {"temperature", -3.5, "m/S", "hPa", "mm", "C", "-3.5 \u00B0C at 07:12"},
    {"temperature", -3.5, "m/S", "hPa", "mm", "F", "+25.7 \u00B0F at 07:12"},
    {"temperature", -20.1, "m/S", "hPa", "mm", "F", "-4.2 \u00B0F at 07:12"},
    {"humidity", 85, "m/S", "hPa", "mm", "C", "85 % at 06:10"},
    {"rainRate", 2.4, "m/S", "hPa", "mm", "C", "2.4 mm/hour at 15:20"},
    {"rainRate", 2.4, "m/S", "hPa", "In.", "C", "0.09 In./hour at 15:20"},
    {"rainRate", 0.1, "m/S", "hPa", "In.", "C", " nil"},
    {"rainRate", 0, "m/S", "hPa", "mm", "C", " nil"},
    {"pressure", 998.2, "m/S", "hPa", "mm", "C", "998.2 hPa at 09:10"},
    {"pressure", 998.2, "m/S", "mB", "mm", "C", "998.2 mB at 09:10"},
    {"pressure", 998.2, "m/S", "In.Hg", "mm", "C", "29.48 In.Hg at 09:10"},
    {"pressure", 1013, "m/S", "In.Hg", "mm", "C", "29.91 In.Hg at 09:10"},
    // Calm is judged on the converted value rounded to one decimal.
    {"gust", 0.1, "m/S", "hPa", "mm", "C", "Calm"},
    {"gust", 0.14, "m/S", "hPa", "mm", "C", "Calm"},
    {"gust", 0.2, "m/S", "hPa", "mm", "C", "0.2 m/S, 90\u00B0 at 10:05"},
    {"gust", 0.04, "km/h", "hPa", "mm", "C", "Calm"},
    {"gust", 0.1, "km/h", "hPa", "mm", "C", "0.4 km/h, 90\u00B0 at 10:05"},
    {"gust", 0.06, "MPH", "hPa", "mm", "C", "Calm"},
    {"gust", 0.08, "MPH", "hPa", "mm", "C", "0.2 MPH, 90\u00B0 at 10:05"},
    {"gust", 0.05, "KT", "hPa", "mm", "C", "Calm"},
    {"gust", 0.1, "KT", "hPa", "mm", "C", "0.2 KT, 90\u00B0 at 10:05"},
    {"gust", 12.3, "km/h", "hPa", "mm", "C", "44.3 km/h, 90\u00B0 at 10:05"},
    {"gust", -999, "m/S", "hPa", "mm", "C", "Calm"},
    {"rainTotal", 3.25, "m/S", "hPa", "mm", "C", "3.25 mm"},
    {"rainTotal", 2.54, "m/S", "hPa", "In.", "C", "0.1 In."},
    {"rainTotal", 0, "m/S", "hPa", "In.", "C", "0 In."},
};

}  // namespace

TEST(DayForms, BoxTextsInEveryUnit)
{
    // Each failure message carries the whole row, because many rows share the same form and value.
    for (const FormCase& c : Forms)
        EXPECT_EQ(build(c), QString::fromUtf8(c.expected)) << c.form << " " << c.value << " " << c.wind << " "
                                                          << c.bar << " " << c.rain << " " << c.temp;
}

TEST(DayForms, BoxesUseTheLocalesSeparatorAndRawFormsAPoint)
{
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // Pressure is converted to In.Hg, so the comma also appears in a converted value: 998.2 hPa
    // becomes "29,48".
    const UnitState u = unitSet(QStringLiteral("km/h"), QStringLiteral("In.Hg"), QStringLiteral("mm"), QStringLiteral("C"));
    EXPECT_EQ(dayforms::temperature(-3.4, QStringLiteral("05:00"), u), QString::fromUtf8("-3,4 \u00B0C at 05:00"));
    EXPECT_EQ(dayforms::pressure(998.2, QStringLiteral("09:10"), u), QStringLiteral("29,48 In.Hg at 09:10"));
    // The raw forms keep "." while the German locale is in force.
    EXPECT_EQ(dayforms::rawSigned(-3.4), QStringLiteral("-3.4"));
    EXPECT_EQ(dayforms::rawPlain(1013.2), QStringLiteral("1013.2"));
}

TEST(DayForms, RawForms)
{
    // rawSigned puts "+" before zero and positive values, as the temperature box texts do; -999
    // keeps its minus sign and gets no decimals.
    EXPECT_EQ(dayforms::rawSigned(0), QStringLiteral("+0"));
    EXPECT_EQ(dayforms::rawSigned(12.3), QStringLiteral("+12.3"));
    EXPECT_EQ(dayforms::rawSigned(-999), QStringLiteral("-999"));
    // rawGust writes "0" below 0.2, the same threshold at which a gust box shows "Calm".
    EXPECT_EQ(dayforms::rawGust(0.1), QStringLiteral("0"));
    EXPECT_EQ(dayforms::rawGust(0.2), QStringLiteral("0.2"));
    // 47.9 - 45.5 falls just below 2.4 in binary, yet rawPlain writes "2.4", so it does not print
    // every binary digit.
    EXPECT_EQ(dayforms::rawPlain(47.9 - 45.5), QStringLiteral("2.4"));
    // minuteOf keeps only the hours and minutes and drops the seconds.
    EXPECT_EQ(dayforms::minuteOf(QStringLiteral("14:35:59")), QStringLiteral("14:35"));
}

// A box asks for its text on every block; a text made before never stands in
// for one whose unit, time, direction or decimal separator has changed since.
TEST(DayForms, TextsAskedAgainFollowEveryChangeOfWhatTheyShow)
{
    const UnitState metric = unitSet(QStringLiteral("km/h"), QStringLiteral("hPa"), QStringLiteral("mm"), QStringLiteral("C"));
    const UnitState imperial = unitSet(QStringLiteral("MPH"), QStringLiteral("In.Hg"), QStringLiteral("In."), QStringLiteral("F"));
    const QString t1 = QStringLiteral("07:12"), t2 = QStringLiteral("07:13");
    const QString east = QStringLiteral("90\u00B0"), west = QStringLiteral("270\u00B0");
    // The German LocaleScope is made inside the loop body, so it ends with each pass. The second
    // pass asks for the first texts again in the original locale, after comma texts were made for
    // the same values.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(dayforms::temperature(23.4, t1, metric), QString::fromUtf8("+23.4 \u00B0C at 07:12"));
        EXPECT_EQ(dayforms::temperature(23.4, t1, imperial), QString::fromUtf8("+74.1 \u00B0F at 07:12"));
        // Only the time differs from the first ask.
        EXPECT_EQ(dayforms::temperature(23.4, t2, metric), QString::fromUtf8("+23.4 \u00B0C at 07:13"));
        EXPECT_EQ(dayforms::humidity(85.5, t1), QStringLiteral("85.5 % at 07:12"));
        EXPECT_EQ(dayforms::pressure(998.2, t1, metric), QStringLiteral("998.2 hPa at 07:12"));
        EXPECT_EQ(dayforms::pressure(998.2, t1, imperial), QStringLiteral("29.48 In.Hg at 07:12"));
        EXPECT_EQ(dayforms::rainRate(2.4, t1, metric), QStringLiteral("2.4 mm/hour at 07:12"));
        EXPECT_EQ(dayforms::rainRate(2.4, t1, imperial), QStringLiteral("0.09 In./hour at 07:12"));
        EXPECT_EQ(dayforms::gust(12.3, east, t1, metric), QString::fromUtf8("44.3 km/h, 90\u00B0 at 07:12"));
        // Only the direction differs from the line before, then only the unit set.
        EXPECT_EQ(dayforms::gust(12.3, west, t1, metric), QString::fromUtf8("44.3 km/h, 270\u00B0 at 07:12"));
        EXPECT_EQ(dayforms::gust(12.3, west, t1, imperial), QString::fromUtf8("27.5 MPH, 270\u00B0 at 07:12"));
        // From here to the end of the pass the decimal separator is a comma, and the same values
        // and times must come back with commas.
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(dayforms::temperature(23.4, t2, metric), QString::fromUtf8("+23,4 \u00B0C at 07:13"));
        EXPECT_EQ(dayforms::humidity(85.5, t1), QStringLiteral("85,5 % at 07:12"));
        EXPECT_EQ(dayforms::pressure(998.2, t1, imperial), QStringLiteral("29,48 In.Hg at 07:12"));
        EXPECT_EQ(dayforms::rainRate(2.4, t1, metric), QStringLiteral("2,4 mm/hour at 07:12"));
        EXPECT_EQ(dayforms::gust(12.3, west, t1, imperial), QString::fromUtf8("27,5 MPH, 270\u00B0 at 07:12"));
    }
}

// The numbers the pages' converted tags start from are what a reader of the
// raw text gets: its 15 significant digits, or 7 for a value kept in single
// precision; a gust below 0.2 m/s is 0. The raw texts carry "." in every
// locale, so a comma locale changes nothing.
// Each box form's number is what its text reads (the export files' leading
// number), in both unit sets and with both decimal separators.
TEST(DayForms, BoxNumbersAreWhatTheirTextsRead)
{
    // 0.1 and 0.19 fall below the gust's 0.2 threshold. 0.25 and -3.25 sit on a half at the next
    // decimal. double(float(5.1)) carries single-precision binary noise, 1/3 never ends, and -0.04
    // rounds to zero from below.
    const double values[] = {0, 0.1, 0.19, 0.25, 12.7, -3.25, 1013, -999, 999, 9999, double(float(5.1)), 1.0 / 3, -0.04};
    // French also writes a comma, so two comma locales are checked against C.
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France)}) {
        LocaleScope locale(l);
        for (const UnitState& u : {recordstest::metricUnits(), recordstest::imperialUnits()})
            for (double v : values) {
                const QString time = QStringLiteral("14:05");
                // Each of the five box builders returns a BoxForm that pairs its text with a
                // number. That number's leading() must equal num::val of the text, so the number
                // handed on cannot differ from the one shown.
                for (const dayforms::BoxForm& f :
                     {dayforms::temperatureBox(v, time, u), dayforms::humidityBox(v, time),
                      dayforms::rainRateBox(v, time, u), dayforms::pressureBox(v, time, u),
                      dayforms::gustBox(v, QStringLiteral("270\u00B0"), time, u)})
                    EXPECT_EQ(f.number.leading(), num::val(f.text)) << f.text.toStdString() << " from " << v;
            }
    }
}

TEST(DayForms, RawNumbersAreWhatTheirTextsRead)
{
    // 998.2 * 1.0000001 and 123456.789012345678 carry more than 15 significant digits. The
    // double(float(...)) values carry single-precision noise, -0.0 tests the sign of zero, and
    // 2.5e-7 tests a small exponent.
    const double values[] = {0,     0.1,        0.2,  12.7,         1013,          -999,        998.2 * 1.0000001,
                             47.9 - 45.5,       double(float(5.1)), double(float(-3.3)), 1.0 / 3, 123456.789012345678,
                             -0.0,  2.5e-7,     9999};
    // The raw texts always use ".", so the German locale must change neither side of the
    // comparison.
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        LocaleScope locale(l);
        for (double v : values) {
            // rawValue must be the number a reader of rawPlain's text gets, and rawGustValue the
            // same for rawGust, so 0.1 comes out as 0 on both sides of the gust check.
            EXPECT_EQ(dayforms::rawValue(v), num::val(dayforms::rawPlain(v))) << v;
            EXPECT_EQ(dayforms::rawGustValue(v), num::val(dayforms::rawGust(v))) << v;
        }
    }
}
