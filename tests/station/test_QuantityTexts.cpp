// Each quantity's texts from its number and the chosen unit: a few rows per
// quantity and unit, with the roundings at their edges.
#include "core/ConfigLoad.h"
#include "station/QuantityTexts.h"

#include <gtest/gtest.h>

namespace {

// Dot and Comma are the decimal points passed to each texts function; the rows use both, and the
// plain, raw and log texts keep a dot whichever one is chosen.
const QChar Dot = QLatin1Char('.'), Comma = QLatin1Char(',');

// The units the configuration load derives from one key of each quantity.
UnitState units(const char* wind, const char* bar, const char* rain, const char* temp)
{
    // Each flag is set to "True" only for a key that matches: an unknown wind or barometer key
    // leaves all of that quantity's flags unset, while any rain key other than "in" means mm and
    // any temperature key other than "F" means °C.
    UnitState u;
    const QString on = QStringLiteral("True");
    for (auto [key, field] : {std::pair{"ms", &u.fWindms}, {"kph", &u.fWindkph}, {"mph", &u.fWindmph},
                              {"knots", &u.fWindknots}})
        if (QLatin1String(wind) == QLatin1String(key))
            *field = on;
    for (auto [key, field] : {std::pair{"mb", &u.fBarmb}, {"hpa", &u.fBarhpa}, {"inhg", &u.fBarinhg}})
        if (QLatin1String(bar) == QLatin1String(key))
            *field = on;
    (QLatin1String(rain) == QLatin1String("in") ? u.fRainin : u.fRainmm) = on;
    (QLatin1String(temp) == QLatin1String("F") ? u.fTempF : u.fTempC) = on;
    // deriveUnits turns the flags into the units the texts functions read, so the flags must all
    // be set before this call.
    deriveUnits(u);
    return u;
}

// Both are built once at namespace scope, so the rows below can hold references to them.
const UnitState Metric = units("ms", "hpa", "mm", "C");
const UnitState Imperial = units("mph", "inhg", "in", "F");

TEST(QuantityTexts, Temperature)
{
    struct Row {
        double celsius;
        // The sign is passed apart from the number so that a reading of 0.0 can still be shown as
        // "-0".
        bool negative;
        const UnitState& u;
        QChar point;
        const char *raw, *box, *plain;
    };
    const Row rows[] = {
        {21.5, false, Metric, Dot, "+21.5", "+21.5 \u00B0C", "+21.5"},
        {21.5, false, Metric, Comma, "+21.5", "+21,5 \u00B0C", "+21.5"},
        {20.0, false, Metric, Dot, "+20", "+20 \u00B0C", "+20"},
        // The station's sign stays on a reading of 0.0 in °C ...
        {0.0, true, Metric, Dot, "-0", "-0 \u00B0C", "-0"},
        // ... and °F takes the sign of the converted value: ctof(-0.4) = 31.3.
        {-0.4, true, Imperial, Comma, "-0.4", "+31,3 \u00B0F", "+31.3"},
        {-20.0, true, Imperial, Dot, "-20", "-4 \u00B0F", "-4"},
        {-35.5, true, Imperial, Dot, "-35.5", "-31.9 \u00B0F", "-31.9"},
        // ctof rounds halves to even: 0.25 °C is 32.45 °F, shown 32.4.
        {0.25, false, Imperial, Dot, "+0.25", "+32.4 \u00B0F", "+32.4"},
    };
    for (const Row& r : rows) {
        const qtext::TemperatureTexts t =
            qtext::temperatureTexts(r.celsius, r.negative, r.u, QLatin1String("Temperature "), r.point);
        EXPECT_EQ(t.raw, QString::fromUtf8(r.raw)) << r.celsius;
        EXPECT_EQ(t.box, QString::fromUtf8(r.box)) << r.celsius;
        // big is always the label followed by the box text, so only the box varies from row to
        // row.
        EXPECT_EQ(t.big, QStringLiteral("Temperature ") + QString::fromUtf8(r.box));
        EXPECT_EQ(t.plain, QString::fromUtf8(r.plain)) << r.celsius;
    }
}

TEST(QuantityTexts, HeatIndexFromTwentyDegrees)
{
    // Below 20.0 °C there is no index: available is false, raw is empty and both shown texts read
    // n.a.
    const qtext::HeatIndexTexts none = qtext::heatIndexTexts(19.9, 40, Metric, Dot);
    EXPECT_FALSE(none.available);
    EXPECT_EQ(none.box, "n.a.");
    EXPECT_EQ(none.big, "Heat Index n.a.");
    EXPECT_EQ(none.raw, "");

    const qtext::HeatIndexTexts low = qtext::heatIndexTexts(20.0, 40, Metric, Comma);
    // This is an exact double comparison, so celsius must already be rounded to one decimal.
    EXPECT_EQ(low.celsius, 23.8);
    EXPECT_EQ(low.box, "+23,8 \u00B0C");
    EXPECT_EQ(low.plain, "+23.8");
    EXPECT_EQ(low.raw, "+23.8");
    EXPECT_EQ(qtext::heatIndexTexts(30.0, 60, Metric, Dot).celsius, 33.1);
    // In °F the index itself, rounded to one decimal (74.77 -> 74.8).
    const qtext::HeatIndexTexts f = qtext::heatIndexTexts(20.0, 40, Imperial, Dot);
    EXPECT_EQ(f.box, "+74.8 \u00B0F");
    // raw stays in °C even when the box shows °F.
    EXPECT_EQ(f.raw, "+23.8");
}

TEST(QuantityTexts, HumidityAsReceivedAndAtFullScale)
{
    // The text is kept as received, leading zero included.
    const qtext::HumidityTexts h = qtext::outdoorHumidityTexts(QStringLiteral("05"), false);
    EXPECT_EQ(h.box, "05 %");
    EXPECT_EQ(h.big, "Humidity 05 %");
    EXPECT_EQ(h.web, "05 %");
    EXPECT_EQ(h.plain, "05");
    // With the full-scale flag, 100 is shown whatever was received, and the box then starts with a
    // blank.
    const qtext::HumidityTexts full = qtext::outdoorHumidityTexts(QStringLiteral("97"), true);
    EXPECT_EQ(full.box, " 100 %");
    EXPECT_EQ(full.big, "Humidity 100 %");
    EXPECT_EQ(full.web, "100 %");
    EXPECT_EQ(full.plain, "100");
    const qtext::IndoorHumidityTexts in = qtext::indoorHumidityTexts(QStringLiteral("38"));
    EXPECT_EQ(in.box, "38 %");
    EXPECT_EQ(in.big, "Indoor Humidity 38 %");
}

TEST(QuantityTexts, PressureToTwoDecimalsHalvesToEven)
{
    struct Row {
        double hPa;
        const UnitState& u;
        QChar point;
        const char *raw, *box, *plain;
    };
    // mb differs from Metric's hPa only in the unit label "mB".
    const UnitState mb = units("ms", "mb", "mm", "C");
    // 1013.125 shows that a tie rounds to the even digit 2; raw keeps the unrounded number in hPa.
    const Row rows[] = {
        {1013, Metric, Dot, "1013", "1013 hPa", "1013"},
        {1013, mb, Comma, "1013", "1013 mB", "1013"},
        // 1013 hPa is 29.9126... inches of mercury.
        {1013, Imperial, Comma, "1013", "29,91 In.Hg", "29.91"},
        {1013.125, Metric, Dot, "1013.125", "1013.12 hPa", "1013.12"},
        {1013.135, Metric, Dot, "1013.135", "1013.14 hPa", "1013.14"},
    };
    for (const Row& r : rows) {
        const qtext::PressureTexts t = qtext::pressureTexts(r.hPa, r.u, r.point);
        EXPECT_EQ(t.raw, r.raw) << r.hPa;
        EXPECT_EQ(t.box, r.box) << r.hPa;
        EXPECT_EQ(t.plain, r.plain) << r.hPa;
    }
}

TEST(QuantityTexts, RainRateAndTotal)
{
    // 0.125 is a tie, so it rounds to the even 0.12; big uses its own label and the unit "mm/Hr.".
    const qtext::RainRateTexts rate = qtext::rainRateTexts(0.125, Metric, Comma);
    EXPECT_EQ(rate.box, "0,12 mm/hour");  // two decimals, halves to even
    EXPECT_EQ(rate.big, "Peak rainfall Rate 0,12 mm/Hr.");
    EXPECT_EQ(rate.plain, "0.12");
    // 12 mm / 25.4 = 0.4724 in, shown as 0.47.
    EXPECT_EQ(qtext::rainRateTexts(12, Imperial, Dot).box, "0.47 In./hour");  // 0.4724 in

    // The box drops the day's leading zero and puts the month first, while the web text keeps "07"
    // and has two blanks before the month.
    const qtext::RainTotalTexts mm = qtext::rainTotalTexts(1234, Metric, QStringLiteral("08:30"),
                                                           QStringLiteral("07"), QStringLiteral("March"), Dot);
    EXPECT_EQ(mm.raw, "1234");
    EXPECT_EQ(mm.log, "1234");
    EXPECT_EQ(mm.box, "The total accumulated rainfall since 08:30 on March 7 is 1234 mm");
    EXPECT_EQ(mm.web, "1234 mm of rain since 08:30 on 07  March");
    const qtext::RainTotalTexts in = qtext::rainTotalTexts(1234, Imperial, QStringLiteral("08:30"),
                                                           QStringLiteral("00"), QString(), Comma);
    EXPECT_EQ(in.log, "48.58");  // 48.5827 in
    EXPECT_EQ(in.plain, "48,58");
    EXPECT_EQ(in.box, "The total accumulated rainfall since 08:30 on 0 is 48,58 In.");
}

TEST(QuantityTexts, WindSpeedCalmAndDirections)
{
    // One decimal, halves to even, then calm below 0.2.
    EXPECT_EQ(qtext::shownSpeed(0.15, Metric), 0.2);
    // 0.15 is shown as 0.2, which is not below 0.2, so it is not calm.
    EXPECT_FALSE(qtext::calm(qtext::shownSpeed(0.15, Metric)));
    EXPECT_EQ(qtext::shownSpeed(0.25, Metric), 0.2);
    // 0.14 is shown as 0.1, which is calm.
    EXPECT_TRUE(qtext::calm(qtext::shownSpeed(0.14, Metric)));
    const UnitState kph = units("kph", "hpa", "mm", "C");
    // 5.2 m/s × 3.6 = 18.72 km/h, shown as 18,7 with the comma.
    EXPECT_EQ(qtext::speedText(qtext::shownSpeed(5.2, kph), kph, Comma), "18,7 km/h");
    // 5.2 m/s is about 11.63 mph, shown as 11.6.
    EXPECT_EQ(qtext::speedText(qtext::shownSpeed(5.2, Imperial), Imperial, Dot), "11.6 MPH");
    EXPECT_EQ(qtext::speedText(qtext::shownSpeed(5.2, units("knots", "hpa", "mm", "C")),
                               units("knots", "hpa", "mm", "C"), Dot),
              "10.2 KT");

    EXPECT_EQ(qtext::labelledDirection(QLatin1String("Gust "), 270, Dot), "Gust 270\u00B0");
    EXPECT_EQ(qtext::directionWithSector(270, QStringLiteral("W"), Dot), "270\u00B0 (W)");
    struct Row {
        double degrees;
        const char* sector;  // nullptr: none
    };
    // The exact values 22.5 and 337.5 fall in no sector; 337.6 through 360 are N again, and
    // anything above 360 or below 0 gives none.
    const Row rows[] = {{0, "N"},     {22.4, "N"},   {22.5, nullptr}, {45, "NE"},  {270, "W"},
                        {337.5, nullptr}, {337.6, "N"}, {360, "N"},   {360.5, nullptr}, {-1, nullptr}};
    for (const Row& r : rows) {
        const qtext::Compass* c = qtext::compassOf(r.degrees);
        if (!r.sector) {
            EXPECT_EQ(c, nullptr) << r.degrees;
        } else {
            // ASSERT rather than EXPECT, so that a null pointer is never dereferenced on the next
            // line.
            ASSERT_NE(c, nullptr) << r.degrees;
            EXPECT_EQ(c->abbreviation, QLatin1String(r.sector)) << r.degrees;
        }
    }
}

TEST(QuantityTexts, WindChill)
{
    // Never above the temperature.
    EXPECT_EQ(qtext::computedChill(10, 0), 10);
    EXPECT_LT(qtext::computedChill(-5, 10), -5);

    // As with temperature, the sign flag keeps "-0" on a chill of 0 in °C.
    const qtext::ChillTexts c = qtext::chillTexts(0, true, Metric, false, Comma);
    EXPECT_EQ(c.raw, "-0");
    EXPECT_EQ(c.box, "-0 \u00B0C");
    EXPECT_EQ(c.big, "Wind Chill -0 \u00B0C");
    EXPECT_EQ(c.log, "-0");
    // The console's -7 in °F: ctof(-7) = 19.4; the wind record's line ends
    // in three blanks.
    const qtext::ChillTexts f = qtext::chillTexts(-7, true, Imperial, true, Comma);
    // native and raw keep the console's °C value; shown and box are converted to °F and use the
    // chosen comma, while log keeps a dot.
    EXPECT_EQ(f.native, -7);
    EXPECT_EQ(f.raw, "-7");
    EXPECT_EQ(f.shown, "+19,4");
    EXPECT_EQ(f.box, "+19,4 \u00B0F");
    // The fourth argument set to true adds the three trailing blanks to big.
    EXPECT_EQ(f.big, "Wind Chill +19,4 \u00B0F   ");
    EXPECT_EQ(f.log, "+19.4");
}

}  // namespace
