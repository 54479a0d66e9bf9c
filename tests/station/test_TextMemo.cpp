#include "station/TextMemo.h"
#include "station/WireFormat.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using stext::TextMemo;

TEST(TextMemo, MakesATextAgainOnlyForInputsItHasNotKept)
{
    TextMemo<double, QString> memo;
    int made = 0;
    auto get = [&](double v, const QString& unit) {
        return memo.get([&] { ++made; return QString::number(v) + QLatin1Char(' ') + unit; }, v, unit);
    };
    EXPECT_EQ(get(5.2, QStringLiteral("m/S")), "5.2 m/S");
    EXPECT_EQ(get(18.7, QStringLiteral("m/S")), "18.7 m/S");
    EXPECT_EQ(get(5.2, QStringLiteral("m/S")), "5.2 m/S");
    EXPECT_EQ(made, 2);  // two values taking turns are both kept
    EXPECT_EQ(get(5.2, QStringLiteral("MPH")), "5.2 MPH");  // a unit change is an input change
    EXPECT_EQ(made, 3);
    // Numbers are told apart by their bits: 0 and -0 are two inputs.
    get(0.0, QStringLiteral("KT"));
    get(-0.0, QStringLiteral("KT"));
    EXPECT_EQ(made, 5);
    // Four results are kept; a fifth input pushed out the oldest.
    get(18.7, QStringLiteral("m/S"));
    EXPECT_EQ(made, 5);
    get(5.2, QStringLiteral("m/S"));
    EXPECT_EQ(made, 6);
}

// The shared short texts are the texts of their characters, whatever the
// table held before (slots shared by several texts, lengths 0 to 9).
TEST(ShortText, SameAsTheCharactersWhateverTheTableHeld)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> len(0, 8), pick(0, 17);
    const char chars[] = "0123456789ABCDEF.:";
    for (int i = 0; i < 20000; ++i) {
        char text[8];
        const int n = len(rng);
        for (int k = 0; k < n; ++k)
            text[k] = chars[pick(rng)];
        ASSERT_EQ(wire::shortText(text, n), QString::fromLatin1(text, n));
    }
    const char d[] = "x0123456789ABCDEF";
    EXPECT_EQ(wire::digitText(d, {3, 1, 2}), "201");
    EXPECT_EQ(wire::digitText(d, {}), "");
    EXPECT_EQ(wire::digitText(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "0123456789");
    const char withNul[] = {'1', '\0', '2'};
    EXPECT_EQ(wire::shortText(withNul, 3), QString::fromLatin1(withNul, 3));
    EXPECT_NE(wire::shortText(withNul, 3), wire::shortText(withNul, 2));
}

}  // namespace
