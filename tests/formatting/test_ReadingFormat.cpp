// The formatting module: a table of number, units and purpose to text for
// each quantity, in both decimal separators, with the roundings at their
// edges and the texts of the states (no reading yet, sensor error, calm, not
// available).
#include "core/ConfigLoad.h"
#include "support/LocaleScope.h"
#include "formatting/ReadingFormat.h"
#include "station/StationState.h"

#include <QLocale>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using fmt::Purpose;
using qty::State;

// The units the configuration load derives from one key of each quantity.
UnitState units(const char* wind, const char* bar, const char* rain, const char* temp)
{
    // takeUnits copies the raw unit flags and deriveUnits fills in the rest. Rain and temperature
    // are each metric unless inches or F are named.
    UnitState u;
    auto is = [](const char* a, const char* b) { return QLatin1String(a) == QLatin1String(b); };
    takeUnits(u, {.fBarhpa = is(bar, "hpa"), .fBarinhg = is(bar, "inhg"), .fBarmb = is(bar, "mb"),
                  .fRainin = is(rain, "in"), .fRainmm = !is(rain, "in"), .fTempC = !is(temp, "F"),
                  .fTempF = is(temp, "F"), .fWindknots = is(wind, "knots"), .fWindkph = is(wind, "kph"),
                  .fWindmph = is(wind, "mph"), .fWindms = is(wind, "ms")});
    deriveUnits(u);
    return u;
}

// Both unit sets are built once and shared by the rows by reference.
const UnitState Metric = units("ms", "hpa", "mm", "C");
const UnitState Imperial = units("mph", "inhg", "in", "F");

// The texts of a purpose, in the locale of the row: "." or ",".
class Locale : public LocaleScope {
public:
    // The German locale gives a comma decimal separator and US English a dot.
    explicit Locale(bool comma)
        : LocaleScope(comma ? QLocale(QLocale::German, QLocale::Germany)
                            : QLocale(QLocale::English, QLocale::UnitedStates))
    {
    }
};

// This order matches the fields of Texts and the loop in expectTexts.
constexpr Purpose kPurposes[] = {Purpose::Box, Purpose::Large, Purpose::Page, Purpose::PageNumber,
                                 Purpose::Log, Purpose::Export, Purpose::Raw};

// The texts of one quantity for the seven purposes, in kPurposes' order.
struct Texts {
    const char* box;
    const char* large;
    const char* page;
    const char* number;
    const char* log;
    const char* exported;
    const char* raw;
};

// Text is any callable that takes the quantity and a purpose, so one helper serves every
// formatting function. The row label and purpose index identify a failing expectation.
template <class Q, class Text>
void expectTexts(const Q& q, Text text, const Texts& t, const std::string& row)
{
    const char* expected[] = {t.box, t.large, t.page, t.number, t.log, t.exported, t.raw};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(text(q, kPurposes[i]), QString::fromUtf8(expected[i])) << row << " purpose " << i;
}

// set stores the value with its units and a state, which is Value unless one is given.
qty::Quantity quantity(double v, const UnitState& u, State s = State::Value)
{
    qty::Quantity q;
    q.set(v, u, s);
    return q;
}

TEST(ReadingFormat, Temperatures)
{
    struct Row {
        double celsius;
        const UnitState& u;
        bool comma;
        Texts t;
    };
    // Log, export and raw texts keep a dot in the comma locale, and raw keeps the Celsius value
    // even where the other texts show Fahrenheit.
    const Row rows[] = {
        {21.5, Metric, false,
         {"+21.5 °C", "Temperature +21.5 °C", "+21.5 °C", "+21.5", "+21.5", "+21.5", "+21.5"}},
        {21.5, Metric, true, {"+21,5 °C", "Temperature +21,5 °C", "+21,5 °C", "+21,5", "+21.5", "+21.5", "+21.5"}},
        {20.0, Metric, false, {"+20 °C", "Temperature +20 °C", "+20 °C", "+20", "+20", "+20", "+20"}},
        // The station's sign stays on a reading of 0.0 in °C ...
        {-0.0, Metric, false, {"-0 °C", "Temperature -0 °C", "-0 °C", "-0", "-0", "-0", "-0"}},
        // ... and °F takes the sign of the converted value: ctof(-0.4) = 31.3.
        {-0.4, Imperial, true,
         {"+31,3 °F", "Temperature +31,3 °F", "+31,3 °F", "+31,3", "+31.3", "+31.3", "-0.4"}},
        {-20.0, Imperial, false, {"-4 °F", "Temperature -4 °F", "-4 °F", "-4", "-4", "-4", "-20"}},
        // ctof rounds halves to even: 0.25 °C is 32.45 °F, shown 32.4.
        {0.25, Imperial, false,
         {"+32.4 °F", "Temperature +32.4 °F", "+32.4 °F", "+32.4", "+32.4", "+32.4", "+0.25"}},
    };
    // Each row has its own locale scope, so the locale is restored before the next row.
    for (const Row& r : rows) {
        const Locale locale(r.comma);
        expectTexts(quantity(r.celsius, r.u), fmt::outdoorTemperature, r.t, std::to_string(r.celsius));
    }
    const Locale dot(false);
    EXPECT_EQ(fmt::indoorTemperature(quantity(21.5, Metric), Purpose::Large), "Indoor Temperature +21.5 °C");
    EXPECT_EQ(fmt::dewPoint(quantity(9.3, Metric), Purpose::Large), "Dew Point +9.3 °C");

    // No reading yet: nothing anywhere. A sensor error: "Error" where the
    // purpose shows one, the last reading elsewhere.
    expectTexts(qty::Quantity{}, fmt::outdoorTemperature, {"", "", "", "", "", "", ""}, "none");
    // An error on a quantity that has a reading shows Error in the box, page and log texts and
    // empties the page number. The large, export and raw texts keep the last reading.
    qty::Quantity failed = quantity(12.3, Metric);
    failed.error = true;
    expectTexts(failed, fmt::outdoorTemperature,
                {"Error", "Temperature +12.3 °C", "Error", "", "Error", "+12.3", "+12.3"}, "error");
    // Without any reading, an error leaves only the Error texts.
    qty::Quantity failedFirst;
    failedFirst.error = true;
    expectTexts(failedFirst, fmt::outdoorTemperature, {"Error", "", "Error", "", "Error", "", ""}, "error first");
}

TEST(ReadingFormat, DewPointAndWindChill)
{
    const Locale dot(false);
    qty::Quantity dew;
    // NotAvailable gives n.a. in the box, large and log texts and nothing in the others.
    dew.show(State::NotAvailable);
    expectTexts(dew, fmt::dewPoint, {"n.a.", "Dew Point n.a.", "", "", "n.a.", "", ""}, "no water vapour");

    // The console's -7 in °F: ctof(-7) = 19.4; a wind record's large text
    // ends in three blanks.
    qty::Chill chill;
    chill.set(-7, Imperial);
    // fromWindRecord changes only the large text, which gains three trailing blanks.
    chill.fromWindRecord = true;
    const Locale comma(true);
    expectTexts(chill, fmt::chill,
                {"+19,4 °F", "Wind Chill +19,4 °F   ", "+19,4 °F", "+19,4", "+19.4", "+19.4", "-7"}, "record");
    chill.set(-0.0, Metric);
    chill.fromWindRecord = false;
    expectTexts(chill, fmt::chill, {"-0 °C", "Wind Chill -0 °C", "-0 °C", "-0", "-0", "-0", "-0"}, "block");
}

TEST(ReadingFormat, HeatIndexFromItsThreshold)
{
    const Locale comma(true);
    qty::HeatIndex below;
    // Below its threshold the heat index also writes n.a. in the page and page-number texts,
    // unlike the dew point.
    below.show(State::NotAvailable);
    expectTexts(below, fmt::heatIndex, {"n.a.", "Heat Index n.a.", "n.a.", "n.a.", "n.a.", "", ""}, "below");
    EXPECT_EQ(fmt::heatIndexCelsiusTag(below), "n.a.");
    EXPECT_EQ(fmt::heatIndexFahrenheitTag(below), "n.a.");

    // 20.0 °C at 40 %: 74.77 °F, 23.8 °C.
    qty::HeatIndex h;
    h.set(23.8, Metric);
    // The Fahrenheit texts come from this field, set apart from the Celsius value: 74.77 shows as
    // 74.8, while raw keeps 23.8.
    h.fahrenheit = 74.77;
    expectTexts(h, fmt::heatIndex,
                {"+23,8 °C", "Heat Index +23,8 °C", "+23,8 °C", "+23,8", "+23.8", "+23.8", "+23.8"}, "metric");
    h.units = Imperial;
    expectTexts(h, fmt::heatIndex,
                {"+74,8 °F", "Heat Index +74,8 °F", "+74,8 °F", "+74,8", "+74.8", "+74.8", "+23.8"}, "imperial");
    EXPECT_EQ(fmt::heatIndexFahrenheitTag(h), "+74.8");
    // After an error the page number shows Error, yet the Celsius tag still gives the value.
    h.error = true;
    EXPECT_EQ(fmt::heatIndex(h, Purpose::PageNumber), "Error");
    EXPECT_EQ(fmt::heatIndexCelsiusTag(h), "+23.8");
}

TEST(ReadingFormat, Humidities)
{
    const Locale dot(false);
    qty::Humidity h;
    h.set(5, Metric);
    // The console's two digits are held as hex nibbles, so 0x05 reads as 05 and keeps its leading
    // zero.
    h.digits = {0x05, 2};
    expectTexts(h, fmt::outdoorHumidity, {"05 %", "Humidity 05 %", "05 %", "05 %", "05", "05", "05"}, "05");
    // A corrupt digit shows as it came; its number reads up to it.
    h.digits = {0x1A, 2};
    // value holds what the digits read up to the corrupt one, 1 from 1A, and the box number
    // returns it.
    h.value = 1;
    EXPECT_EQ(fmt::outdoorHumidity(h, Purpose::Box), "1A %");
    EXPECT_EQ(fmt::boxNumber(h), 1);
    // fullScale replaces the digits with 100, and the box text gains a leading blank.
    h.fullScale = true;
    expectTexts(h, fmt::outdoorHumidity, {" 100 %", "Humidity 100 %", "100 %", "100 %", "100", "100", "100"}, "full");
    EXPECT_EQ(fmt::boxNumber(h), 100);
    qty::Humidity in;
    in.set(38, Metric);
    in.digits = {0x38, 2};
    EXPECT_EQ(fmt::indoorHumidity(in, Purpose::Large), "Indoor Humidity 38 %");
    in.error = true;
    EXPECT_EQ(fmt::indoorHumidity(in, Purpose::Log), "Error");
    EXPECT_EQ(fmt::indoorHumidity(in, Purpose::Export), "38");
}

TEST(ReadingFormat, PressureToTwoDecimalsHalvesToEven)
{
    // Millibars show as mB with the same numbers as hPa.
    const UnitState mb = units("ms", "mb", "mm", "C");
    struct Row {
        double hPa;
        const UnitState& u;
        bool comma;
        Texts t;
    };
    // 1013.125 is exact in binary, so two decimals with halves to even give 1013.12. Raw keeps
    // every digit, and in inches raw still gives hPa.
    const Row rows[] = {
        {1013, Metric, false, {"1013 hPa", "1013 hPa", "1013 hPa", "1013", "1013", "1013", "1013"}},
        {1013, mb, true, {"1013 mB", "1013 mB", "1013 mB", "1013", "1013", "1013", "1013"}},
        // 1013 hPa is 29.9126... inches of mercury.
        {1013, Imperial, true, {"29,91 In.Hg", "29,91 In.Hg", "29,91 In.Hg", "29,91", "29.91", "29.91", "1013"}},
        {1013.125, Metric, false,
         {"1013.12 hPa", "1013.12 hPa", "1013.12 hPa", "1013.12", "1013.12", "1013.12", "1013.125"}},
        {1013.135, Metric, false,
         {"1013.14 hPa", "1013.14 hPa", "1013.14 hPa", "1013.14", "1013.14", "1013.14", "1013.135"}},
    };
    for (const Row& r : rows) {
        const Locale locale(r.comma);
        expectTexts(quantity(r.hPa, r.u), fmt::pressure, r.t, std::to_string(r.hPa));
    }
}

TEST(ReadingFormat, TrendAndForecast)
{
    const Locale dot(false);
    // The trend reads a code from the value: 4 reads Falling and exports as 0, while 1 exports as
    // 2.
    qty::Trend t = quantity(4, Metric);
    expectTexts(t, fmt::trend, {"Falling", "Falling", "Falling", "Falling", "Falling", "0", "0"}, "falling");
    t.error = true;
    // An error leaves the large, export and raw texts at the last trend.
    expectTexts(t, fmt::trend, {"Error", "Falling", "Error", "", "Error", "0", "0"}, "error");
    EXPECT_EQ(fmt::trend(quantity(1, Metric), Purpose::Export), "2");

    // The label and the page give different words for the same outlook, and a default forecast has
    // no code.
    EXPECT_EQ(fmt::forecastLabel({4, qty::Outlook::PartlyCloudy}), "Part cloudy");
    EXPECT_EQ(fmt::forecastPage({4, qty::Outlook::PartlyCloudy}), "Partly Cloudy");
    EXPECT_EQ(fmt::forecastCode({3, qty::Outlook::PartlyCloudy}), "3");  // an unknown code keeps the words
    EXPECT_EQ(fmt::forecastCode({}), "");
    EXPECT_EQ(fmt::forecastLabel({8, qty::Outlook::SnowSleet}), "Snow/Sleet");
}

TEST(ReadingFormat, Rain)
{
    const Locale comma(true);
    // 0.125 is exact, so two decimals with halves to even give 0.12, while raw keeps 0.125.
    expectTexts(quantity(0.125, Metric), fmt::rainRate,
                {"0,12 mm/hour", "Peak rainfall Rate 0,12 mm/Hr.", "0,12 mm/hour", "0,12 mm/hour", "0.12", "0.12",
                 "0.125"},
                "rate");  // two decimals, halves to even
    EXPECT_EQ(fmt::rainRate(quantity(12, Imperial), Purpose::Box), "0,47 In./hour");  // 0.4724 in
    EXPECT_EQ(fmt::rainRate(qty::Quantity{}, Purpose::Raw), "0");  // the number, 0 before the first

    // Months never set stay empty, so only March and month 0 are used here.
    fmt::MonthNames months;
    months[3] = QStringLiteral("March");
    qty::RainCounter r;
    r.set(1234, Metric);
    // The hour, minute and day since the count began come as console digits, and the month as an
    // index into the names table.
    r.sinceHour = {0x08, 2};
    r.sinceMinute = {0x30, 2};
    r.sinceDay = {0x07, 2};
    r.sinceMonth = 3;
    // The box sentence puts the month before the day. The page sentence puts the day with its
    // leading zero, two blanks, then the month.
    EXPECT_EQ(fmt::rainSince(r, Purpose::Box, months), "The total accumulated rainfall since 08:30 on March 7 is 1234 mm");
    EXPECT_EQ(fmt::rainSince(r, Purpose::Page, months), "1234 mm of rain since 08:30 on 07  March");
    r.set(1234.5, Imperial);
    // With day 00 and month 0 the box sentence keeps only the time and the day 0.
    r.sinceDay = {0x00, 2};
    r.sinceMonth = 0;
    // 1234.5 mm / 25.4 = 48.60 in, written with one decimal and a dot for logs and exports. Raw
    // keeps millimetres, and the page number uses the locale's comma.
    EXPECT_EQ(fmt::rainTotal(r, Purpose::Log), "48.6");  // 48.6024 in
    EXPECT_EQ(fmt::rainTotal(r, Purpose::Export), "48.6");  // a field of a comma-separated line
    EXPECT_EQ(fmt::rainTotal(r, Purpose::Raw), "1234.5");
    EXPECT_EQ(fmt::rainTotal(r, Purpose::PageNumber), "1234,5");
    EXPECT_EQ(fmt::rainCounterNumber(r), 1234.5);  // its decimals kept in every language
    EXPECT_EQ(fmt::rainSince(r, Purpose::Box, months), "The total accumulated rainfall since 08:30 on 0 is 48,6 In.");
}

TEST(ReadingFormat, RainOfTheLastHour)
{
    const Locale comma(true);
    qty::RainLastHour r;
    // A default value with no baseline and no sum gives empty texts, the APRS field included.
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Box), "");
    EXPECT_EQ(fmt::aprsRainLastHour(r), "");
    // The first run only takes the ring's baseline.
    r.baseline.set(0, Metric);
    // A run that only took the baseline reports zero in the box, the page and APRS, and leaves the
    // large and raw texts empty.
    r.lastRunTookBaseline = true;
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Box), "0 mm");
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Page), "0");
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Large), "");
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Raw), "");
    EXPECT_EQ(fmt::aprsRainLastHour(r), "r000");
    // Millimetres at the ring's single precision, inches to two decimals.
    r.baseline = {};
    r.lastRunTookBaseline = false;
    // sum feeds the APRS field and shown feeds the displayed texts, so each is set on its own.
    r.sum = 2.5f;
    r.shown.set(2.5f, Metric);
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Box), "2,5 mm");
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Large), "Rainfall in the last hour\r\n2,5 mm");
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Raw), "2.5");
    // 2.5 mm / 25.4 = 0.0984 in, which rounds up to 10 hundredths, padded to three digits.
    EXPECT_EQ(fmt::aprsRainLastHour(r), "r010");  // 9.8 hundredths of an inch
    r.shown.set(2.5f, Imperial);
    EXPECT_EQ(fmt::rainLastHour(r, Purpose::Box), "0,1 In.");
    EXPECT_DOUBLE_EQ(fmt::rainLastHourBoxNumber(r), 0.1);
    // 254 mm is 10 inches, or 1000 hundredths, which is capped at r999.
    r.sum = 254.0f;
    EXPECT_EQ(fmt::aprsRainLastHour(r), "r999");
}

TEST(ReadingFormat, WindSpeedsCalmAndDirections)
{
    // One decimal, halves to even, then calm below 0.2.
    EXPECT_EQ(fmt::shownSpeed(0.15, Metric), 0.2);
    // 0.15 rounds up to 0.2 and is not calm, 0.25 rounds down to the even 0.2, and 0.14 rounds to
    // 0.1, which is calm.
    EXPECT_FALSE(fmt::calm(fmt::shownSpeed(0.15, Metric)));
    EXPECT_EQ(fmt::shownSpeed(0.25, Metric), 0.2);
    EXPECT_TRUE(fmt::calm(fmt::shownSpeed(0.14, Metric)));

    const Locale comma(true);
    const UnitState kph = units("kph", "hpa", "mm", "C");
    qty::Gust g;
    // The box and large texts convert the stored metres per second: 5.2 × 3.6 = 18.72, shown 18,7
    // km/h. The page texts show pagePeak as it stands, and the log, export and raw texts show
    // peak.
    g.set(5.2, kph);
    g.peak = 20.5;
    g.pagePeak = 21.3;
    expectTexts(g, fmt::gust, {"18,7 km/h", "18,7 km/h", "21,3 km/h", "21,3", "20.5", "20.5", "20.5"}, "gust");
    // Calm writes Calm where a text is shown and 0 where a number is.
    g.show(State::Calm);
    expectTexts(g, fmt::gust, {"Calm", "Calm", "Calm", "0", "0", "0", "0"}, "calm");
    g.error = true;
    expectTexts(g, fmt::gust, {"Error", "Calm", "Error", "", "Error", "0", "0"}, "error");

    qty::Speed a;
    // 3.15 m/s is 11.34 km/h, shown 11,3. Raw and speedNumber keep the stored value, and calm
    // makes speedNumber 0.
    a.set(3.15, kph);
    expectTexts(a, fmt::average, {"11,3 km/h", "11,3 km/h", "11,3 km/h", "11,3", "11.3", "11.3", "3.15"}, "average");
    EXPECT_EQ(fmt::speedNumber(a), 3.15);
    a.show(State::Calm);
    EXPECT_EQ(fmt::speedNumber(a), 0);

    qty::Direction d;
    d.set(270, kph);
    d.sector = fmt::compassSector(270);
    expectTexts(d, fmt::averageDirection,
                {"Avg. 270°", "270° (W)", "270° (W)", "270", "270", "270", "270"}, "average direction");
    EXPECT_EQ(fmt::sectorName(d), "West");
    qty::GustDirection gd;
    gd.set(45, kph);
    gd.sector = fmt::compassSector(45);
    // A three-digit console direction keeps its leading zero in the log, export and raw texts,
    // while the box and page texts use the number.
    gd.digits = {0x045, 3};
    expectTexts(gd, fmt::gustDirection, {"Gust 45°", "45° (NE)", "45° (NE)", "45", "045", "045", "045"}, "block");
    // For a wind record an error shows only in the log, and export and raw give the number without
    // padding.
    gd.fromWindRecord = true;
    gd.error = true;
    expectTexts(gd, fmt::gustDirection, {"Gust 45°", "45° (NE)", "45° (NE)", "45", "Error", "45", "45"}, "record");

    struct Row {
        double degrees;
        int sector;  // -1: none
    };
    // There are eight 45° sectors centred on the compass points, so 45 gives 1 and 270 gives 6. A
    // value exactly on a boundary such as 22.5 or 337.5, or outside 0 to 360, gives -1, while 360
    // itself is north.
    const Row rows[] = {{0, 0},  {22.4, 0},  {22.5, -1}, {45, 1},     {270, 6},
                        {337.5, -1}, {337.6, 0}, {360, 0},   {360.5, -1}, {-1, -1}};
    for (const Row& r : rows)
        EXPECT_EQ(fmt::compassSector(r.degrees), r.sector) << r.degrees;
}

TEST(ReadingFormat, PageConversions)
{
    const Locale comma(true);
    // converted multiplies by the factor and writes the given number of decimals in the locale's
    // separator.
    EXPECT_EQ(fmt::converted(1013, fmt::inHgPerHpa, 2), "29,91");
    EXPECT_EQ(fmt::speedTag(0.2, fmt::kmh), "0");
    EXPECT_EQ(fmt::speedTag(0.25, 1), "0,2");  // halves to even
    EXPECT_EQ(fmt::calmSpeedTag(0, fmt::knots), "Calm");
    EXPECT_EQ(fmt::scaledSpeed(0.1, fmt::mph), "0,2");
    // °F tags carry "." and their sign; none reads as 0 °C.
    EXPECT_EQ(fmt::fahrenheitTag(-17.78), "+0");
    // No value reads as 0 °C, giving +0 just like -17.78 °C, whose -0.004 °F rounds to zero and
    // takes a plus.
    EXPECT_EQ(fmt::fahrenheitTag(std::nullopt), "+0");
    EXPECT_EQ(fmt::fahrenheitTag(-25.0), "-13");
    UnitState mm = Metric;
    // With mmKeyToo the rain since midnight stays in millimetres; with Imperial, 3.3 / 25.4 = 0.13
    // in.
    mm.mmKeyToo = true;
    EXPECT_EQ(fmt::rainSinceMidnight(3.3, Imperial), "0,13");
    EXPECT_EQ(fmt::rainSinceMidnight(3.3, mm), "3,3");
}

TEST(ReadingFormat, WetBulbDepressionAndCloudBase)
{
    // 20.0 °C, dew point 9.3: wet bulb 14.2, depression 5.8, cloud base 1337 m.
    qty::WetBulb w;
    // The wet bulb is stored at float precision and shown with one decimal.
    w.set(float(14.24), Metric);
    w.outdoorC = 20.0;
    w.dewC = 9.3;
    const Locale comma(true);
    EXPECT_EQ(fmt::wetBulb(w, fmt::WetBulbPart::WetBulb, Purpose::Box), "+14,2 °C");
    EXPECT_EQ(fmt::wetBulb(w, fmt::WetBulbPart::Depression, Purpose::Box), "+5,8 °C");
    // 1337 m × 3.281 ft/m = 4386.7, shown as 4387 feet.
    EXPECT_EQ(fmt::wetBulb(w, fmt::WetBulbPart::CloudBase, Purpose::Box), "1337 meters. (4387 feet)");
    EXPECT_EQ(fmt::wetBulb(w, fmt::WetBulbPart::WetBulb, Purpose::Raw), "+14.2");
    EXPECT_EQ(fmt::wetBulbExport(w), "14.2");  // the box's number, decimals kept
    EXPECT_EQ(fmt::wetBulbNumber(w), 14.2);
    w.units = Imperial;
    // 14.24 °C in Fahrenheit is 57.63, shown 57,6.
    EXPECT_EQ(fmt::wetBulb(w, fmt::WetBulbPart::WetBulb, Purpose::Box), "+57,6 °F");
    // NotAvailable turns the cloud base into n.a. in the box, empties the raw text and exports 0.
    w.show(State::NotAvailable);
    EXPECT_EQ(fmt::wetBulb(w, fmt::WetBulbPart::CloudBase, Purpose::Box), "n.a.");
    EXPECT_EQ(fmt::wetBulb(w, fmt::WetBulbPart::WetBulb, Purpose::Raw), "");
    EXPECT_EQ(fmt::wetBulbExport(w), "0");
}

TEST(ReadingFormat, TheConsolesRecords)
{
    const Locale comma(true);
    fmt::MonthNames months;
    months[12] = QStringLiteral("December");
    qty::StationTemperatureRecord t;
    t.set(-0.0, Metric);
    // when holds the hour, minute and day as console digits and the month as a number.
    t.when = {{0x14, 2}, {0x32, 2}, {0x12, 2}, 12};
    EXPECT_EQ(fmt::stationTemperatureRecord(t, months), "-0 °C at 14:32 on 12 December");
    // The record keeps the -0 sign; in Fahrenheit, 25.3 °C converts to 77.54, shown 77,5.
    t.set(25.3, Imperial);
    EXPECT_EQ(fmt::stationTemperatureRecord(t, months), "+77,5 °F at 14:32 on 12 December");

    qty::StationHumidityRecords h;
    // Records not yet shown give empty texts.
    EXPECT_EQ(fmt::stationHumidityHigh(h, months), "");
    h.shown = true;
    h.high = {0x08, 2};
    // highAtMostTen puts < before the high, and highFullScale replaces its digits with 100.
    h.highAtMostTen = true;
    h.low = {0x05, 2};
    h.highWhen = h.lowWhen = {{0x06, 2}, {0x10, 2}, {0x07, 2}, 12};
    EXPECT_EQ(fmt::stationHumidityHigh(h, months), "< 08 % at 06:10 on 07  December");
    EXPECT_EQ(fmt::stationHumidityLow(h, months), "05 % at 06:10 on 07  December");
    h.highFullScale = true;
    h.highAtMostTen = false;
    EXPECT_EQ(fmt::stationHumidityHigh(h, months), "100 % at 06:10 on 07  December");

    qty::StationGustRecord g;
    g.set(12.6, units("kph", "hpa", "mm", "C"));
    g.direction = {0x270, 3};
    g.when = {{0x14, 2}, {0x05, 2}, {0x07, 2}, 12};
    // flagged puts > before the gust; 12.6 m/s is 45.36 km/h, shown 45,4.
    g.flagged = true;
    EXPECT_EQ(fmt::stationGustRecord(g, months), "> 45,4 km/h, 270° at 14:05 on 07 December");
}

// A record's sentence tells when in phrases its box keeps whole: the time
// with its date, and the date, the day before its month or after it with
// the blanks between them as they stand; a month name with blanks, digits
// or a regular expression's signs in it, or one that begins another, is
// found whole; without a month name the time with its day.
TEST(ReadingFormat, TheRecordsTellWhenInPhrasesKeptWhole)
{
    qty::StationHumidityRecords h;
    h.shown = true;
    h.high = {0x61, 2};
    h.highWhen = {{0x14, 2}, {0x20, 2}, {0x30, 2}, 9};
    qty::RainCounter r;
    r.set(10000, Imperial);
    r.sinceHour = {0x23, 2};
    r.sinceMinute = {0x59, 2};
    r.sinceDay = {0x30, 2};
    r.sinceMonth = 9;
    struct Case {
        const char* september;
        const char* otherMonth;  // December's
        std::function<QString(const fmt::MonthNames&)> sentence;
        QStringList phrases;
    };
    // The lambdas capture the records by reference, so each case renders them with its own month
    // names.
    const auto humidity = [&h](const fmt::MonthNames& m) { return fmt::stationHumidityHigh(h, m); };
    const auto rain = [&r](const fmt::MonthNames& m) { return fmt::rainSince(r, Purpose::Box, m); };
    // The cases use month names with blanks, non-ASCII letters or regular-expression signs, or
    // names that are the prefix of another month's or have one as their prefix. Each must come
    // back whole, with the sentence's own blanks.
    const Case cases[] = {
        {"September", "December", humidity, {"14:20 on 30  September", "30  September"}},
        {"September", "December", rain, {"23:59 on September 30", "September 30"}},
        {"th\u00E1ng 9", "th\u00E1ng 12", humidity, {"14:20 on 30  th\u00E1ng 9", "30  th\u00E1ng 9"}},
        {"th\u00E1ng 9", "th\u00E1ng 12", rain, {"23:59 on th\u00E1ng 9 30", "th\u00E1ng 9 30"}},
        {"Sep.(t)*", "December", rain, {"23:59 on Sep.(t)* 30", "Sep.(t)* 30"}},
        {"Sep", "Sept", humidity, {"14:20 on 30  Sep", "30  Sep"}},
        {"Septembre", "Septem", humidity, {"14:20 on 30  Septembre", "30  Septembre"}},
        {"", "December", rain, {"23:59 on 30", "30"}},
    };
    for (const Case& c : cases) {
        fmt::MonthNames months;
        months[9] = QString::fromUtf8(c.september);
        months[12] = QString::fromUtf8(c.otherMonth);
        const QString sentence = c.sentence(months);
        SCOPED_TRACE(sentence.toStdString());
        // The time with its date comes first, then the date alone.
        EXPECT_EQ(fmt::whenPhrases(sentence, months), c.phrases);
    }
    fmt::MonthNames months;
    months[9] = QStringLiteral("September");
    // A sentence without a time phrase, or an empty one, gives no phrases.
    EXPECT_TRUE(fmt::whenPhrases(QStringLiteral("The total accumulated rainfall is 12 mm"), months).isEmpty());
    EXPECT_TRUE(fmt::whenPhrases(QString(), months).isEmpty());
}

TEST(ReadingFormat, UploadFields)
{
    const Locale comma(true);  // "." whatever the locale
    // Directions are padded to three digits.
    EXPECT_EQ(fmt::queryWindDirection(5), "005");
    EXPECT_EQ(fmt::queryWindDirection(360), "360");
    EXPECT_EQ(fmt::queryWindSpeed(3.1), "006");  // Int(6.93)
    // The mph value is cut off rather than rounded: 44.9 m/s is about 100.4 mph, giving 100.
    EXPECT_EQ(fmt::queryWindSpeed(44.9), "100");
    // The direction is left out exactly when the speed reads 0.
    for (const double ms : {0.0, 0.2, 0.44, 0.45, 0.447, 0.448, 1.0, 44.9})
        EXPECT_EQ(fmt::queryWindIsZero(ms), fmt::queryWindSpeed(ms) == "000") << ms;
    // A whole gust is padded to three digits, while a gust with a fraction is written as it
    // stands.
    EXPECT_EQ(fmt::queryGust(7), "007");
    EXPECT_EQ(fmt::queryGust(5.4), "5.4");
    EXPECT_EQ(fmt::queryGust(12.1), "12.1");
    EXPECT_EQ(fmt::queryFahrenheit(-3.2), "26.2");  // 26.24
    EXPECT_EQ(fmt::queryFahrenheit(0.25), "32.4");  // 32.45 to even
    EXPECT_EQ(fmt::queryInchesOfMercury(998), "29.47");
    EXPECT_EQ(fmt::queryDewPoint(10.2), "50.4");
    // -3 °C is exactly 26.6 °F.
    EXPECT_EQ(fmt::queryDewPoint(-3), "26.6");
    EXPECT_EQ(fmt::queryHumidity({0x87, 2}, false), "87");
    // With the flag set the field reads 100 whatever the digits are.
    EXPECT_EQ(fmt::queryHumidity({0x97, 2}, true), "100");
    EXPECT_EQ(fmt::queryRain(std::nullopt), "0.00");  // the ring's baseline only
    EXPECT_EQ(fmt::queryRain(0.28f), "0.28");

    // The other APRS fields: tests/publish/test_UiWeather.cpp.
    EXPECT_EQ(fmt::aprsWindDirection({0x045, 3}), "045");
}

TEST(ReadingFormat, BoxNumbersAsTheGraphsTakeThem)
{
    // Each check runs in both locales, so box numbers never depend on the decimal separator.
    for (const bool comma : {false, true}) {
        const Locale locale(comma);
        // Box numbers are in the display units: -0.4 °C gives 31.3 °F, 1013 hPa gives 29.91 inHg
        // and 3.1 m/s gives 6.1 knots. Negative zero, calm and an error all give 0.
        EXPECT_FLOAT_EQ(fmt::boxNumber(quantity(-0.4, Imperial)), 31.3f);
        EXPECT_EQ(fmt::boxNumber(quantity(-0.0, Metric)), 0);
        EXPECT_EQ(fmt::boxNumber(quantity(-3.5, Metric)), -3.5);
        EXPECT_DOUBLE_EQ(fmt::pressureBoxNumber(quantity(1013, Imperial)), 29.91);
        qty::Speed s;
        s.set(3.1, units("knots", "hpa", "mm", "C"));
        EXPECT_DOUBLE_EQ(fmt::speedBoxNumber(s), 6.1);
        s.show(State::Calm);
        EXPECT_EQ(fmt::speedBoxNumber(s), 0);
        qty::Quantity failed = quantity(12, Metric);
        failed.error = true;
        EXPECT_EQ(fmt::boxNumber(failed), 0);
    }
}

}  // namespace
