/*
 * Formats, rounds and reads the numbers of each record, mostly without the general routines.
 * decompose turns a double into its significant decimal digits and an exponent, with an exact
 * short path for values such as 21.5. text builds plain digits from them, and roundHalfEven rounds
 * half to even on those digits. Both keep results in a per-thread memo keyed by the value's bits.
 * val reads a plain signed decimal directly. Exponents, blanks inside a number, too many digits
 * and out-of-range magnitudes go to the num:: functions.
 */
#include "station/FastNumber.h"

#include "station/TextMemo.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cstring>
#include <cmath>

namespace fastnum {
namespace {

// value = 0.d0 d1 d2 ... x 10^(exp10 + 1): d0 stands at the 10^exp10 place.
struct Decimal {
    bool negative = false;
    char digits[24];
    // Trailing zeros are carried by exp10: 1200 is digits "12" with exp10 3.
    int n = 0;  // significant digits without trailing zeros; 0 for the value 0
    int exp10 = 0;
};

int sigDigits(num::Precision p)
{
    return p == num::Precision::Single ? 7 : 15;
}

// A single-precision value is rounded to float first, then cut to seven digits by decompose.
double keep(double v, num::Precision p)
{
    return p == num::Precision::Single ? double(float(v)) : v;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A double that is the nearest one to a decimal of at most four decimals and
// fifteen digits: those digits are what fifteen significant digits print.
bool shortDecimal(double v, Decimal& d)
{
    const double a = std::fabs(v);
    // With magnitudes below 1e9 and k at most 4, m stays under 1e13, an exact integer in a double.
    if (!(a >= 1e-4 && a < 1e9))
        return false;
    for (int k = 0; k <= 4; ++k) {
        const double m = std::nearbyint(a * kPow10[k]);
        // m/10^k must give back the value exactly; otherwise a longer scale is tried, and after k
        // = 4 decompose uses to_chars.
        if (m / kPow10[k] != a)
            continue;
        char buf[24];
        int n = 0;
        for (long long x = (long long)m; x > 0; x /= 10)
            buf[n++] = char('0' + x % 10);
        d.negative = v < 0;
        d.n = 0;
        for (int i = n - 1; i >= 0; --i)
            d.digits[d.n++] = buf[i];
        // For 21.5: k = 0 rounds to 22 and fails, k = 1 gives m = 215, so digits "215" and exp10 =
        // 3 - 1 - 1 = 1.
        d.exp10 = n - 1 - k;
        while (d.n > 0 && d.digits[d.n - 1] == '0')
            --d.n;
        return true;
    }
    return false;
}

// The digits printf("%.*e", sig - 1) gives, correctly rounded the same way.
Decimal decompose(double v, int sig)
{
    Decimal d;
    if (!std::isfinite(v) || v == 0.0)
        return d;
    // Taken only for fifteen digits, where a value exact to four decimals prints the same digits;
    // at seven digits rounding could still cut them.
    if (sig == 15 && shortDecimal(v, d))
        return d;
    char buf[48];
    // For 21.5 at seven digits this gives "2.150000e+01": the mantissa digits without the point
    // fill digits, and the signed exponent becomes exp10.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sig - 1);
    const char* s = buf;
    const char* end = r.ptr;
    if (*s == '-') {
        d.negative = true;
        ++s;
    }
    for (; s < end && *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9' && d.n < int(sizeof d.digits))
            d.digits[d.n++] = *s;
    if (s < end && *s == 'e') {
        ++s;
        bool neg = false;
        if (*s == '+' || *s == '-')
            neg = *s++ == '-';
        int e = 0;
        for (; s < end; ++s)
            e = e * 10 + (*s - '0');
        d.exp10 = neg ? -e : e;
    }
    while (d.n > 0 && d.digits[d.n - 1] == '0')
        --d.n;
    if (d.n == 0)
        d.negative = false;
    return d;
}

// The values asked for on every block are mostly the ones asked for a block
// or two before: their results are kept in a table of each thread.
quint64 bitsOf(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

quint64 mix(quint64 bits) { return bits ^ (bits >> 29) ^ (bits >> 47); }

struct TextKey {
    quint64 bits = 0;
    num::Precision precision = num::Precision::Double;
    QChar point;
    bool operator==(const TextKey&) const = default;
};

struct RoundKey {
    quint64 bits = 0;
    int decimals = 0;
    num::Precision precision = num::Precision::Double;
    bool operator==(const RoundKey&) const = default;
};

QString makeText(double value, num::Precision p, QChar point);

}  // namespace

QString text(double value, num::Precision p, QChar point)
{
    thread_local stext::HashedMemo<TextKey, QString> memo;
    const TextKey key{bitsOf(value), p, point};
    // The hash mixes the value's bits and marks single precision. The separator is not hashed but
    // is part of the key, so texts with different points are kept apart.
    return memo.get(key, mix(key.bits) ^ (p == num::Precision::Single ? 1 : 0),
                    [&] { return makeText(value, p, point); });
}

namespace {

QString makeText(double value, num::Precision p, QChar point)
{
    const Decimal d = decompose(keep(value, p), sigDigits(p));
    // Zero of either sign reads "0".
    if (d.n == 0)
        return QStringLiteral("0");
    QChar out[64];
    int len = 0;
    if (d.negative)
        out[len++] = QLatin1Char('-');
    if (d.exp10 >= 0) {
        // More than 41 integer digits, or over 40 digits after the point, go to num::text; this
        // keeps out[] within its 64 characters.
        if (d.exp10 > 40)
            return num::text(value, p, point);
        // 1200 (digits "12", exp10 3) prints "12" plus two padded zeros; 21.5 prints "21", the
        // point and "5".
        for (int i = 0; i <= d.exp10; ++i)
            out[len++] = QLatin1Char(i < d.n ? d.digits[i] : '0');
        if (d.n > d.exp10 + 1) {
            out[len++] = point;
            for (int i = d.exp10 + 1; i < d.n; ++i)
                out[len++] = QLatin1Char(d.digits[i]);
        }
    } else {
        if (-d.exp10 - 1 + d.n > 40)
            return num::text(value, p, point);
        out[len++] = QLatin1Char('0');
        out[len++] = point;
        // 0.05 is digits "5" with exp10 -2: "0", the point, one zero, then "5".
        for (int i = 0; i < -d.exp10 - 1; ++i)
            out[len++] = QLatin1Char('0');
        for (int i = 0; i < d.n; ++i)
            out[len++] = QLatin1Char(d.digits[i]);
    }
    return QString(out, len);
}

double makeRounded(double value, int decimals, num::Precision p);

}  // namespace

double roundHalfEven(double value, int decimals, num::Precision p)
{
    thread_local stext::HashedMemo<RoundKey, double> memo;
    const RoundKey key{bitsOf(value), decimals, p};
    return memo.get(key, mix(key.bits) ^ quint64(decimals), [&] { return makeRounded(value, decimals, p); });
}

namespace {

double makeRounded(double value, int decimals, num::Precision p)
{
    // kPow10 covers 0..22 decimals only; other counts use the general rounding.
    if (decimals < 0 || decimals > 22)
        return num::roundHalfEven(value, decimals, p);
    const Decimal d = decompose(keep(value, p), sigDigits(p));
    if (d.n == 0)
        return 0.0;
    // For 2.25 (digits "225", exp10 0) at one decimal, k = 1. With no digit beyond k the value is
    // already exact there and is returned as kept.
    const int k = d.exp10 + decimals;  // index of the last digit kept
    if (k >= d.n - 1)
        return keep(value, p);
    auto digit = [&](int i) { return (i >= 0 && i < d.n) ? d.digits[i] - '0' : 0; };
    bool up = false;
    if (k >= -1) {
        const int first = digit(k + 1);
        bool restNonZero = false;
        for (int i = k + 2; i < d.n; ++i)
            restNonZero = restNonZero || digit(i) != 0;
        // Half to even on the decimal digits. 2.25 drops a lone 5 after an even 2 and gives 2.2,
        // while 2.35 drops it after an odd 3 and gives 2.4. At k = -1 the leading digit decides,
        // so 0.6 to 0 decimals gives 1. Below -1 the value is under half a unit and becomes 0.
        up = first > 5 || (first == 5 && (restNonZero || digit(k) % 2 == 1));
    }
    long long mant = 0;
    // At most fifteen digits, so mant and its conversion to double are exact.
    for (int i = 0; i <= k; ++i)
        mant = mant * 10 + digit(i);
    mant += up ? 1 : 0;
    // Both exact, so the quotient is the double nearest to the decimal.
    double r = double(mant) / kPow10[decimals];
    // A negative value rounded to zero returns +0.
    if (d.negative && r != 0.0)
        r = -r;
    return r == 0.0 ? 0.0 : r;
}

}  // namespace

double val(const QString& t)
{
    const QChar* c = t.constData();
    const QChar* end = c + t.size();
    bool negative = false;
    if (c < end && (*c == QLatin1Char('+') || *c == QLatin1Char('-')))
        negative = *c++ == QLatin1Char('-');
    long long mant = 0;
    int frac = 0;
    bool point = false;
    // Fifteen characters hold at most fifteen digits and fourteen decimals, so mant and the power
    // of ten stay exact without counting.
    if (t.size() <= 15) {
        // Too short for more digits than a double keeps.
        for (; c < end; ++c) {
            const unsigned digit = unsigned(c->unicode()) - '0';
            if (digit <= 9) {
                mant = mant * 10 + digit;
                frac += point;
            } else if (c->unicode() == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
    } else {
        int digits = 0;
        for (; c < end; ++c) {
            const char16_t u = c->unicode();
            if (u >= '0' && u <= '9') {
                // Leading zeros are not counted toward the fifteen significant digits.
                if (mant != 0 || u != '0')
                    ++digits;
                mant = mant * 10 + (u - '0');
                if (point)
                    ++frac;
                // More digits would lose exactness, and more decimals would run past kPow10.
                if (digits > 15 || frac > 22)
                    return num::val(t);
            } else if (u == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
    }
    // Blanks are skipped anywhere by the general reading: after them the
    // number might go on. A unit after a blank ("21.5 °C") ends it.
    auto blank = [](char16_t u) { return u == ' ' || u == '\t' || u == '\n' || u == '\r'; };
    const QChar* next = c;
    while (next < end && blank(next->unicode()))
        ++next;
    if (next < end) {
        const char16_t u = next->unicode();
        // After blanks, a further digit, point or sign ("1 2") may continue the number, and an
        // exponent letter needs the general reading. "21.5 °C" stops at the unit and reads 21.5.
        if ((next != c && ((u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-'))
            || u == 'E' || u == 'e' || u == 'D' || u == 'd')
            return num::val(t);
    }
    // c still at the start means no sign or digit came before the blanks.
    if (next != c && c == t.constData())
        return num::val(t);  // blanks before the number
    // Both terms are exact, so the quotient is the nearest double. A text with no digits reads 0.
    double r = double(mant) / kPow10[frac];
    if (negative)
        r = -r;
    return r == 0.0 ? 0.0 : r;
}

namespace {
// Per thread: the locale is read on a thread's first localePoint call, and again only through
// refreshLocalePoint.
thread_local QChar gPoint = QLatin1Char('.');
thread_local bool gPointKnown = false;
}  // namespace

void refreshLocalePoint()
{
    gPoint = num::localePoint();
    gPointKnown = true;
}

QChar localePoint()
{
    if (!gPointKnown)
        refreshLocalePoint();
    return gPoint;
}

}  // namespace fastnum
