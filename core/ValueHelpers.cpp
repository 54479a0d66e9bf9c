/*
 * Text and number conversions shared across the program, with the rounding done through
 * num::roundHalfEven. It also holds a reversible password scramble that maps each printable ASCII
 * character, through an affine code modulo 95, onto a 95-character alphabet.
 */
#include "core/ValueHelpers.h"

#include "core/NumberText.h"
#include "core/RoutineError.h"

#include <array>
#include <cmath>

namespace helpers {

QString repcomma(double value, num::Precision p)
{
    return num::dot(value, p);
}

QString repcomma(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
}

float ctof(double celsius)
{
    const float f = float(celsius * 9.0 / 5.0 + 32.0);
    // Example: 21.5 °C gives 38.7 + 32 = 70.7 °F.
    return float(num::roundHalfEven(f, 1, num::Precision::Single));
}

float ctof(const QString& celsius)
{
    const auto v = num::parse(celsius);
    return v ? ctof(*v) : 0.0f;
}

float roundnst(double value)
{
    const double r = num::roundHalfEven(value, 0);
    // The range is checked after rounding: 2147483647.5 rounds to the even 2147483648 and raises
    // Overflow, while 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(r) || r > 2147483647.0 || r < -2147483648.0)
        throw RoutineError(6, QStringLiteral("Overflow"));
    return float(r);
}

float roundnst(const QString& value)
{
    const auto v = num::parse(value);
    if (!v)
        throw RoutineError(13, QStringLiteral("Type mismatch"));
    return roundnst(*v);
}

QString repdegree(const QString& text)
{
    // Order matters: " °C" first loses its blank and then its degree sign, leaving "C"; " %" and
    // the unit rules only drop the blank before the suffix.
    static const std::array<std::pair<const char*, const char*>, 11> rules{{
        {" \xC2\xB0", "\xC2\xB0"}, {"\xC2\xB0", ""}, {" %", "%"}, {" m/S", "m/S"},
        {" km/h", "km/h"}, {" MPH", "MPH"}, {" KT", "KT"}, {" mB", "mB"},
        {" hPa", "hPa"}, {" mm", "mm"}, {" In", "In"},
    }};
    QString out = text;
    for (const auto& [from, to] : rules)
        out.replace(QString::fromUtf8(from), QString::fromUtf8(to), Qt::CaseSensitive);
    return out;
}

QString fsign(double value)
{
    return value >= 0 ? QStringLiteral("+") : QStringLiteral("-");
}

QString fsign(const QString& value)
{
    const auto v = num::parse(value);
    return v ? fsign(*v) : QString();
}

QString fnamesplit(const QString& path)
{
    // Whichever separator comes last wins, so "C:\data/log.txt" gives "log.txt"; a path ending in
    // a separator gives the empty text.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return (cut >= 0 ? path.mid(cut + 1) : path).trimmed();
}

namespace {

// The scrambled alphabet: printable ASCII without the blank and the two quote
// characters (which the settings file would trim or unquote), plus bytes
// 0xC0, 0xC1 and 0xC2, so every one of the 95 printable characters has its
// own code. A scrambled value is bytes, the same in every code page.
const QString& cipherAlphabet()
{
    static const QString alphabet = [] {
        QString a;
        for (int c = 0x21; c <= 0x7E; ++c)
            if (c != '"' && c != '\'')
                a += QChar(c);
        // 0x21 to 0x7E without the two quotes is 92 characters; the three added make 95, one for
        // each code.
        return a + QStringLiteral("\u00C0\u00C1\u00C2");
    }();
    return alphabet;
}

constexpr int kPrintable = 95;  // 0x20 .. 0x7E
constexpr int kStep = 37;       // coprime with 95
constexpr int kShift = 61;

}  // namespace

QString Encrypt(const QString& text, int mode)
{
    if (mode != 0 && mode != 1)
        return {};
    const QString& alphabet = cipherAlphabet();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (mode == 0) {
            const int c = ch.unicode();
            if (c < 0x20 || c > 0x7E)
                return {};
            // Example: 'A' (0x41) is 33 above the blank; 33 × 37 + 61 = 1282, and 1282 mod 95 =
            // 47, the alphabet's character at index 47.
            out += alphabet.at(((c - 0x20) * kStep + kShift) % kPrintable);
        } else {
            const int idx = int(alphabet.indexOf(ch));
            if (idx < 0)
                return {};
            // Inverse of (x * step + shift) mod 95.
            int x = 0;
            // Because 37 and 95 are coprime, exactly one x in 0..94 matches each index, so the
            // search always stops before 95.
            while (x < kPrintable && (x * kStep + kShift) % kPrintable != idx)
                ++x;
            out += QChar(0x20 + x);
        }
    }
    return out;
}

}  // namespace helpers
