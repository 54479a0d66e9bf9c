/*
 * Checks that the fastnum functions give the same results as the num module: number texts,
 * half-even rounding to 0 to 3 decimals, the leading number read from a text, and stext::ctof
 * against helpers::ctof. The inputs are fixed edge cases plus values from seeded generators, so
 * each run repeats the same inputs. Doubles are compared with == and with std::signbit together,
 * because 0.0 == -0.0 would otherwise let a lost minus sign pass. The locale test calls
 * refreshLocalePoint after each QLocale::setDefault, because localePoint follows the default
 * locale only after a refresh.
 */
#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "station/FastNumber.h"
#include "station/StationText.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace {

using num::Precision;

// The fast forms give exactly what the program's number module gives.
TEST(FastNumber, SameTextsAndRoundingsAsTheNumberModule)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> decimalsOf(0, 4), exponent(-8, 9);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // The fixed cases include exact halves for half-even rounding, sums carrying binary error such
    // as 0.1 + 0.2, negative zero, and values either side of 1e15.
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.25, 2.675, 0.1 + 0.2, 47.9 - 45.5, 1e-7, 123456789012345.0,
                                  9.99999999999999e14, 1e15, 1e20, -3.75, 68.54, 29.9126, 0.0787401574803150, 1013,
                                  1337.5, 5.09999990463257};
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, exponent(rng));
        double v = unit(rng) * scale;
        // decimalsOf is drawn twice, so the multiplier and divisor can differ: with 3 then 1, v is
        // rounded at thousandths and then made 100 times larger.
        if (i % 3 == 0)  // short decimals, as readings are
            v = std::round(v * std::pow(10.0, decimalsOf(rng))) / std::pow(10.0, decimalsOf(rng));
        values.push_back(v);
    }
    for (double v : values) {
        for (Precision p : {Precision::Single, Precision::Double}) {
            ASSERT_EQ(fastnum::text(v, p, QLatin1Char(',')), num::text(v, p, QLatin1Char(','))) << v;
            for (int d = 0; d <= 3; ++d) {
                const double a = fastnum::roundHalfEven(v, d, p), b = num::roundHalfEven(v, d, p);
                // The sign check is what separates a rounded -0.0 from 0.0.
                ASSERT_TRUE(a == b && std::signbit(a) == std::signbit(b)) << v << " " << d << " " << a << " " << b;
            }
        }
        ASSERT_EQ(stext::ctof(v / 1e6), helpers::ctof(v / 1e6)) << v;
    }
}

TEST(FastNumber, SameLeadingNumbers)
{
    // Each text probes one parsing edge: a lone sign or point, leading spaces or tabs, letters,
    // exponents, a second point, a comma, or a unit after the number.
    const char* texts[] = {"", "+", "-", ".", "12", "012", "+21.5", "-0.4", "-0", "1013", "05.2", "B5.2", "5.B",
                           "9A", "E5", "  12", "1 2", "3e2", "3E", "4d1", "1.2.3", "12.50", "0.000001",
                           "123456789012345678", "1.0000000000000000000000001", "+20 \u00B0C", "21,5", "7\u00E9", "12 .5", "12 5", "5 -3", "5 +3", "5 e2", "-7.4 \u00B0F", " -3", "\t4", "1.5 In.", "Error", "8 ", "8  x"};
    for (const char* t : texts) {
        const QString s = QString::fromUtf8(t);
        const double a = fastnum::val(s), b = num::val(s);
        EXPECT_TRUE(a == b && std::signbit(a) == std::signbit(b)) << t << " " << a << " " << b;
    }
}

// Random texts of the characters a reading holds, short and long.
TEST(FastNumber, SameLeadingNumbersOfRandomTexts)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> len(0, 26), pick(0, 19);
    // The string holds 20 characters, so pick(0, 19) never reaches the terminating null. Four
    // zeros and a point make digits and decimals more frequent than letters.
    const char chars[] = "0123456789000.+- AE,";
    for (int i = 0; i < 100000; ++i) {
        std::string t(size_t(len(rng)), ' ');
        for (char& c : t)
            c = chars[pick(rng)];
        const QString s = QString::fromLatin1(t);
        const double a = fastnum::val(s), b = num::val(s);
        ASSERT_TRUE(a == b && std::signbit(a) == std::signbit(b)) << t << " " << a << " " << b;
    }
}

TEST(FastNumber, TheLocaleSeparatorFollowsTheDefaultLocale)
{
    fastnum::refreshLocalePoint();
    EXPECT_EQ(fastnum::localePoint(), QLatin1Char('.'));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fastnum::refreshLocalePoint();
    EXPECT_EQ(fastnum::localePoint(), QLatin1Char(','));
    // stext::plain uses the separator that the last refresh read.
    EXPECT_EQ(stext::plain(21.5), "21,5");
    // Resets the default to a '.' locale, so later tests see the same separator as the start of
    // this one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fastnum::refreshLocalePoint();
    EXPECT_EQ(fastnum::localePoint(), QLatin1Char('.'));
}

}  // namespace
