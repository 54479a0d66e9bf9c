#include "core/NumberText.h"
#include "support/LocaleScope.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

using num::Precision;

struct TextCase {
    double value;
    Precision p;
    const char* expected;
};

TEST(NumberText, ShortestTextAtTheValuesPrecision)
{
    const TextCase cases[] = {
        {47.9 - 45.5, Precision::Double, "2.4"},
        {5.1f, Precision::Single, "5.1"},
        {5.1f, Precision::Double, "5.09999990463257"},
        {0.0, Precision::Double, "0"},
        {-0.0, Precision::Double, "0"},
        {-1e-20, Precision::Double, "-0.00000000000000000001"},
        {-0.04, Precision::Double, "-0.04"},
        {0.5, Precision::Double, "0.5"},
        {1013.0, Precision::Double, "1013"},
        {1e16, Precision::Double, "10000000000000000"},
        {123456789.0f, Precision::Single, "123456800"},
        {0.1 + 0.2, Precision::Double, "0.3"},
        {-40.0, Precision::Single, "-40"},
        {29.92125984, Precision::Double, "29.92125984"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(num::dot(c.value, c.p), QString::fromLatin1(c.expected)) << c.expected;
}

// Finite doubles of every size: random bit patterns.
std::vector<double> randomDoubles(quint64 seed, int count)
{
    std::mt19937_64 random(seed);
    std::vector<double> values;
    while (int(values.size()) < count) {
        const quint64 bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
    }
    return values;
}

// The digits are those the C library prints with "%.*e" at the value's
// precision (15 significant digits, 7 for single precision), for values of
// every size and for the decimal values the station's readings take.
TEST(NumberText, DigitsAreThoseTheCLibraryPrints)
{
    std::vector<double> values = randomDoubles(20261215, 20000);
    for (int i = -200000; i <= 200000; i += 7)
        values.push_back(i / 1000.0);
    for (int i = -5000; i <= 5000; ++i)
        values.push_back(i / 10.0 * 1.8 + 32);
    for (const double v : values) {
        for (const Precision p : {Precision::Double, Precision::Single}) {
            const double kept = p == Precision::Single ? double(float(v)) : v;
            if (!std::isfinite(kept) || kept == 0.0)
                continue;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*e", p == Precision::Single ? 6 : 14, kept);
            ASSERT_EQ(num::shownValue(v, p), std::strtod(buf, nullptr)) << buf;
        }
    }
}

// The text written out from the digits "%.*e" prints: its sign, its digits
// without the trailing zeros, placed by its exponent, no exponent written.
QString writtenOut(double v, Precision p, char point)
{
    const double kept = p == Precision::Single ? double(float(v)) : v;
    if (!std::isfinite(kept) || kept == 0.0)
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", p == Precision::Single ? 6 : 14, kept);
    std::string digits;
    const char* s = buf + (buf[0] == '-');
    for (; *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9')  // the C library's point may be the desktop's ","
            digits += *s;
    const int exp10 = std::atoi(s + 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string out = buf[0] == '-' ? "-" : "";
    if (exp10 >= 0) {
        std::string whole = digits.substr(0, std::min<size_t>(digits.size(), exp10 + 1));
        whole.resize(exp10 + 1, '0');
        out += whole;
        if (digits.size() > size_t(exp10) + 1)
            out += point + digits.substr(exp10 + 1);
    } else {
        out += std::string("0") + point + std::string(-exp10 - 1, '0') + digits;
    }
    return QString::fromStdString(out);
}

TEST(NumberText, TextIsTheDigitsWrittenOutWithoutExponent)
{
    std::vector<double> values = randomDoubles(20261216, 5000);
    values.insert(values.end(), {1e300, -1e-300, 5e-324, 1.7976931348623157e308, 123456789012345678.0, 0.1, -7.0});
    for (int i = -20000; i <= 20000; i += 3)
        values.push_back(i / 100.0);
    for (const double v : values)
        for (const Precision p : {Precision::Double, Precision::Single})
            for (const char point : {'.', ','})
                ASSERT_EQ(num::text(v, p, QLatin1Char(point)), writtenOut(v, p, point)) << v;
}

TEST(NumberText, DisplayUsesTheLocaleSeparatorAndDotNever)
{
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(num::display(12.5), "12,5");
    EXPECT_EQ(num::dot(12.5), "12.5");
    EXPECT_EQ(num::display(1234567.25), "1234567,25");  // no grouping
    german.leave();
    EXPECT_EQ(num::display(12.5), "12.5");
}

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

TEST(NumberText, RoundsHalvesToEvenOnTheDecimalValue)
{
    const RoundCase cases[] = {
        {2.5, 0, 2},     {3.5, 0, 4},    {-2.5, 0, -2},  {2.6, 0, 3},   {0.5, 0, 0},
        {1.5, 0, 2},     {-0.5, 0, 0},   {0.25, 1, 0.2}, {0.35, 1, 0.4}, {2.675, 2, 2.68},
        {252.5, 0, 252}, {1.005, 2, 1.0}, {99.95, 1, 100}, {0.04, 0, 0},  {-0.06, 1, -0.1},
        {123.456, 5, 123.456}, {1234.5, -1, 1230}, {1250, -2, 1200}, {1350, -2, 1400}, {0.000123456, 8, 0.00012346},
        {-98765.4321, 3, -98765.432}, {1e-30, 40, 1e-30}, {2.5e-25, 25, 2e-25},
    };
    for (const RoundCase& c : cases) {
        const double r = num::roundHalfEven(c.value, c.decimals);
        EXPECT_DOUBLE_EQ(r, c.expected) << c.value << " to " << c.decimals;
        EXPECT_FALSE(std::signbit(r) && r == 0.0) << "never -0: " << c.value;
    }
}

TEST(NumberText, LeadingNumberRule)
{
    const std::pair<const char*, double> cases[] = {
        {"15", 15},     {"  15abc", 15}, {"1 5", 15},  {"-3.25", -3.25}, {"abc", 0},
        {"", 0},        {"12,5", 12},    {".5", 0.5},  {"+7", 7},        {"1e2", 100},
        {"1445", 1445}, {"3.", 3},       {"-", 0},     {"- 2", -2},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(num::val(QString::fromLatin1(text)), expected) << text;
}

// A number kept beside its text reads as the text does: leading() as val()
// reads the text, commaAsPoint() as val() reads it with "," made ".".
TEST(NumberText, ParsesWhatPeopleType)
{
    EXPECT_EQ(num::parse("37.8"), 37.8);
    EXPECT_EQ(num::parse("37,8"), 37.8);
    EXPECT_EQ(num::parse(" -1 "), -1.0);
    EXPECT_EQ(num::parse("1,234.5"), 1234.5);
    EXPECT_EQ(num::parse(""), std::nullopt);
    EXPECT_EQ(num::parse("abc"), std::nullopt);
    EXPECT_EQ(num::parse("12abc"), std::nullopt);
    EXPECT_EQ(num::parse("1e3"), 1000.0);
}

// Single-precision values where a float's unit in the last place comes near
// or past the step of 7-digit decimals (the top of a decade, 2^-10 .. 10^-3,
// 2^23 .. 10^7), across decade boundaries, random float bit patterns, and
// each value asked for twice and at both precisions, in turn: the digits stay
// those "%.*e" prints.
TEST(NumberText, SinglePrecisionDigitsNearTheirLimits)
{
    std::vector<double> values;
    for (const float start : {0.0009765625f, 0.00099f, 8388608.0f, 9999000.0f, 999.99f, 99.999f, 0.099999f,
                              1.0f, 16777216.0f, 67108864.0f, 8.39f, 1e-5f, 3.4e38f})
        for (float f = start, n = 0; n < 20000 && std::isfinite(f); ++n, f = std::nextafter(f, 2 * std::fabs(f) + 1))
            values.push_back(f);
    std::mt19937 random(20261217);
    while (values.size() < 400000) {
        const quint32 bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f))
            values.push_back(f);
    }
    for (int round = 0; round < 2; ++round)
        for (const double v : values)
            for (const Precision p : {Precision::Single, Precision::Double}) {
                if (v == 0.0)
                    continue;
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*e", p == Precision::Single ? 6 : 14, v);
                ASSERT_EQ(num::shownValue(v, p), std::strtod(buf, nullptr)) << buf;
            }
}

}  // namespace
