/*
 * Checks the value helpers: number texts with a dot in any locale, Celsius to Fahrenheit and
 * rounding with halves to even, units joined to their numbers, sign texts, the last part of a
 * path, and the reversible Encrypt mapping. Bad input to roundnst raises a RoutineError that
 * carries its error number.
 */
#include "core/ValueHelpers.h"
#include "support/LocaleScope.h"

#include "core/RoutineError.h"

#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

using namespace helpers;

namespace {

TEST(ValueHelpers, RepcommaGivesADotInEveryLocale)
{
    // LocaleScope sets the default locale until leave is called, so the first checks run with the
    // French comma and the later ones without it.
    LocaleScope french(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(repcomma(12.5), "12.5");
    // Negative zero is written without its sign.
    EXPECT_EQ(repcomma(-0.0), "0");
    french.leave();
    EXPECT_EQ(repcomma(12.5), "12.5");
    // In a text every comma becomes a dot, and a text that is not a number passes through
    // unchanged.
    EXPECT_EQ(repcomma(QStringLiteral("1,2,3")), "1.2.3");
    EXPECT_EQ(repcomma(QStringLiteral("Error")), "Error");
}

TEST(ValueHelpers, CtofRoundsItsSinglePrecisionResultHalvesToEven)
{
    // Each result is written at single precision. For example, -3.75 gives 25.25, shown 25.2 by
    // halves to even, and -17.8 gives -0.04, shown 0. An empty or non-numeric text counts as 0 °C,
    // and a comma is read as the decimal point, so 2,5 gives 36.5.
    const std::pair<const char*, const char*> cases[] = {
        {"20", "68"},   {"-40", "-40"},   {"-3.75", "25.2"}, {"0", "32"},  {"", "0"},
        {"abc", "0"},   {"37.8", "100"},  {"-3", "26.6"},    {"21.3", "70.3"},
        {"-17.8", "0"}, {"-17.9", "-0.2"}, {"2,5", "36.5"},
    };
    for (const auto& [c, f] : cases)
        EXPECT_EQ(num::dot(ctof(QString::fromLatin1(c)), num::Precision::Single), QString::fromLatin1(f))
            << c;
    EXPECT_EQ(ctof(0.0), 32.0f);  // a value never set counts as 0
}

TEST(ValueHelpers, RoundnstTakesHalvesToEvenAndRaisesOnBadInput)
{
    // Halves go to the even neighbour, so 2.5 and -2.5 drop to 2 and -2 while 3.5 rises to 4;
    // anything past a half rounds away from zero.
    const std::pair<double, float> cases[] = {{0.5, 0}, {1.5, 2}, {-0.5, 0}, {2.5, 2}, {3.5, 4},
                                               {-2.5, -2}, {2.6, 3}, {-2.6, -3}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(roundnst(in), out) << in;
    EXPECT_EQ(roundnst(QStringLiteral("14.5")), 14.0f);
    // A text that is not a number raises TypeMismatch rather than reading as 0.
    try {
        roundnst(QStringLiteral("abc"));
        ADD_FAILURE() << "no error";
    } catch (const RoutineError& e) {
        EXPECT_EQ(e.number(), errnum::TypeMismatch);
    }
    // A value as large as 5e9 raises too.
    EXPECT_THROW(roundnst(5e9), RoutineError);
}

TEST(ValueHelpers, RepdegreeJoinsUnitsToTheirNumbers)
{
    // Only these case-sensitive unit spellings lose the blank before them, and the degree sign is
    // dropped; lower-case kt keeps its blank.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("21.5 \u00B0C"), "21.5C"},
        {QStringLiteral("70 \u00B0F"), "70F"},
        {"12 km/h", "12km/h"},
        {"29.92 In.Hg", "29.92In.Hg"},
        {"55 %", "55%"},
        {"3 m/S", "3m/S"},
        {"4 MPH", "4MPH"},
        {"5 KT", "5KT"},
        {"1013 mB", "1013mB"},
        {"1013 hPa", "1013hPa"},
        {"2 mm", "2mm"},
        {"rain In total", "rainIn total"},
        {"12 kt", "12 kt"},  // case counts
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(repdegree(in), out) << in.toStdString();
}

TEST(ValueHelpers, FsignAndFnamesplit)
{
    // Zero of either sign gives a plus, and an empty or non-numeric text gives no sign at all.
    EXPECT_EQ(fsign(0.0), "+");
    EXPECT_EQ(fsign(-0.0), "+");
    EXPECT_EQ(fsign(-0.1), "-");
    EXPECT_EQ(fsign(QStringLiteral("abc")), "");
    EXPECT_EQ(fsign(QStringLiteral("-3")), "-");
    EXPECT_EQ(fsign(QStringLiteral("")), "");

    // Blanks around the path are trimmed and both kinds of slash split it; a path that ends in a
    // separator gives an empty name.
    EXPECT_EQ(fnamesplit(" C:\\web\\page.html "), "page.html");
    EXPECT_EQ(fnamesplit("index.html"), "index.html");
    EXPECT_EQ(fnamesplit("/home/wx/pics/cam.jpg"), "cam.jpg");
    EXPECT_EQ(fnamesplit("C:\\web\\"), "");
    EXPECT_EQ(fnamesplit("dir/sub\\file.txt"), "file.txt");
}

TEST(ValueHelpers, EncryptRoundTripsEveryPrintableCharacter)
{
    QString all;
    // The 95 printable ASCII characters from blank to tilde make up the whole range of the
    // mapping.
    for (int c = 0x20; c <= 0x7E; ++c)
        all += QChar(c);
    // Mode 0 scrambles and mode 1 restores, and both keep the length.
    const QString scrambled = Encrypt(all, 0);
    ASSERT_EQ(scrambled.size(), all.size());
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(Encrypt(scrambled, 1), all);
    // Nothing the settings file would trim or unquote.
    EXPECT_FALSE(scrambled.contains(QLatin1Char(' ')));
    EXPECT_FALSE(scrambled.contains(QLatin1Char('"')));
    EXPECT_FALSE(scrambled.contains(QLatin1Char('\'')));
    // One-to-one: equal characters scramble alike, different ones differ.
    EXPECT_EQ(QSet<QChar>(scrambled.begin(), scrambled.end()).size(), all.size());
    EXPECT_EQ(Encrypt("aaa", 0), QString(3, Encrypt("a", 0).at(0)));

    for (const QString& pw : {QString("s3cret!"), QString(" lead and trail "), QString("\"quoted\"")})
        EXPECT_EQ(Encrypt(Encrypt(pw, 0), 1), pw);

    // A character outside the range or a mode other than 0 or 1 gives an empty result, as does
    // empty input.
    EXPECT_EQ(Encrypt(QStringLiteral("caf\u00E9"), 0), "");  // outside the mapping
    EXPECT_EQ(Encrypt("abc", 2), "");
    EXPECT_EQ(Encrypt("", 0), "");
    // Restoring text that was never scrambled still returns a result; only its length is pinned
    // when it is not empty.
    const QString odd = Encrypt("plain text nobody scrambled", 1);  // never fails
    EXPECT_TRUE(odd.isEmpty() || odd.size() == 27);
    EXPECT_EQ(Encrypt("plaintext", 1).size(), 9);
}

}  // namespace
