#include "core/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace num {
namespace {

// value = 0.d0 d1 d2 ... x 10^(exp10 + 1), i.e. d0 is the 10^exp10 place.
struct Decimal {
    bool negative = false;
    char digits[24] = {};  // significant digits, no trailing zeros
    int count = 0;         // how many; 0 for 0
    int exp10 = 0;
};

// Reads the sign, digits and exponent of a "-d.ddde-x" text into d, the
// trailing zeros of the digits dropped.
void readScientific(const char* s, const char* end, Decimal& d)
{
    if (s < end && *s == '-') {
        d.negative = true;
        ++s;
    }
    for (; s < end && *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9' && d.count < int(sizeof d.digits))
            d.digits[d.count++] = *s;
    int exponent = 0;
    if (s < end) {  // at the 'e'
        ++s;
        const bool negativeExponent = s < end && *s == '-';
        if (s < end && (*s == '-' || *s == '+'))
            ++s;
        for (; s < end; ++s)
            exponent = exponent * 10 + (*s - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    d.exp10 = exponent;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0)
        d.negative = false;
}

constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double scaled(long long mant, int exp10);

// The digits "%.*e" prints, from the shortest text that reads back as the
// value where that is short enough to be them. False when it cannot tell.
//
// A double's shortest text of at most 15 digits lies within half a unit in
// the last place of the value, which is less than a ninth of the step between
// 15-digit decimals there: it is the 15-digit decimal nearest the value.
// A single-precision unit in the last place can exceed the 7-digit step, so a
// float's shortest text of at most 7 digits is taken only when it lies
// clearly nearer the value than half that step.
bool shortestDigits(double v, int sig, Decimal& d)
{
    char buf[48];
    std::to_chars_result r;
    if (sig == 15) {
        if (std::fabs(v) < std::numeric_limits<double>::min())
            return false;  // subnormal: its unit in the last place is no longer that small
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    } else if (sig == 7) {
        const float f = float(v);
        if (double(f) != v)
            return false;
        r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
    } else {
        return false;
    }
    if (r.ec != std::errc())
        return false;
    readScientific(buf, r.ptr, d);
    if (d.count == 0 || d.count > sig)
        return false;
    if (sig == 7) {
        // The decade of the value itself (its text may have rounded up into
        // the next one) sets the step of its 7-digit decimals.
        const double magnitude = std::fabs(v);
        int decade = d.exp10;
        if (decade < -15 || decade > 22)
            return false;
        if (magnitude < (decade >= 0 ? PowersOfTen[decade] : 1 / PowersOfTen[-decade]))
            --decade;
        const int stepExp = decade - (sig - 1);
        if (stepExp < -22 || stepExp > 22)
            return false;
        const double step = stepExp >= 0 ? PowersOfTen[stepExp] : 1 / PowersOfTen[-stepExp];
        long long mant = 0;
        for (int i = 0; i < d.count; ++i)
            mant = mant * 10 + (d.digits[i] - '0');
        const double shown = scaled(mant, d.exp10 - (d.count - 1));
        if (!(std::fabs(shown - magnitude) < 0.49 * step))
            return false;
    }
    return true;
}

// v in scientific notation with sig significant digits, correctly rounded.
Decimal slowDecompose(double v, int sig)
{
    Decimal d;
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sig - 1);
    readScientific(buf, r.ptr, d);
    return d;
}

// The decompositions asked for lately: the same values come back for their
// texts, the numbers those show and their roundings, block after block.
struct Remembered {
    quint64 bits = 0;
    int sig = 0;  // 0: empty
    Decimal d;
};
thread_local Remembered remembered[64];

Decimal decompose(double v, int sig)
{
    if (!std::isfinite(v) || v == 0.0)
        return {};
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    Remembered& slot = remembered[((bits ^ (bits >> 32) ^ quint64(sig)) * 0x9E3779B97F4A7C15ULL) >> 58];
    if (slot.sig == sig && slot.bits == bits)
        return slot.d;
    Decimal d;
    if (!shortestDigits(v, sig, d))
        d = slowDecompose(v, sig);
    slot = {bits, sig, d};
    return d;
}

// mant x 10^exp10, correctly rounded, as strtod reads "<mant>E<exp10>": a
// whole number below 2^53 and a power of ten up to 10^22 are both exact
// doubles, so one multiplication or division rounds once, to the same double.
double scaled(long long mant, int exp10)
{
    constexpr long long Exact = 1LL << 53;
    if (mant >= 0 && mant < Exact && exp10 >= -22 && exp10 <= 22)
        return exp10 >= 0 ? double(mant) * PowersOfTen[exp10] : double(mant) / PowersOfTen[-exp10];
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lldE%d", mant, exp10);
    return std::strtod(buf, nullptr);
}

int sigDigits(Precision p)
{
    return p == Precision::Single ? 7 : 15;
}

double keep(double v, Precision p)
{
    return p == Precision::Single ? double(float(v)) : v;
}

// The digits written out.
QString writtenOut(const Decimal& d, QChar point)
{
    if (d.count == 0)
        return QStringLiteral("0");
    // The whole part (at least "0"), then the point and the fraction's
    // digits when there are any: written straight into a text of its length.
    const int intLength = d.exp10 >= 0 ? d.exp10 + 1 : 1;
    const int fracLength = d.exp10 >= 0 ? std::max(0, d.count - (d.exp10 + 1)) : -d.exp10 - 1 + d.count;
    QString out(int(d.negative) + intLength + (fracLength > 0 ? 1 + fracLength : 0), Qt::Uninitialized);
    QChar* o = out.data();
    if (d.negative)
        *o++ = QLatin1Char('-');
    if (d.exp10 >= 0) {
        for (int i = 0; i <= d.exp10; ++i)
            *o++ = QLatin1Char(i < d.count ? d.digits[i] : '0');
    } else {
        *o++ = QLatin1Char('0');
    }
    if (fracLength > 0) {
        *o++ = point;
        for (int i = 0; i < -d.exp10 - 1; ++i)
            *o++ = QLatin1Char('0');
        for (int i = std::max(0, d.exp10 + 1); i < d.count; ++i)
            *o++ = QLatin1Char(d.digits[i]);
    }
    return out;
}

// The texts written lately, shared with their askers: a box shows the same
// numbers block after block.
struct WrittenText {
    quint64 bits = 0;
    int sig = 0;  // 0: empty
    char16_t point = 0;
    QString text;
};

}  // namespace

QString text(double value, Precision p, QChar point)
{
    const double kept = keep(value, p);
    const int sig = sigDigits(p);
    quint64 bits;
    std::memcpy(&bits, &kept, sizeof bits);
    thread_local WrittenText written[64];
    WrittenText& slot = written[((bits ^ (bits >> 32) ^ quint64(sig) ^ (quint64(point.unicode()) << 8))
                                 * 0x9E3779B97F4A7C15ULL) >> 58];
    if (slot.sig == sig && slot.bits == bits && slot.point == point.unicode())
        return slot.text;
    QString out = writtenOut(decompose(kept, sig), point);
    slot.bits = bits;
    slot.sig = sig;
    slot.point = point.unicode();
    slot.text = out;
    return out;
}

QChar localePoint()
{
    // Asked for each number shown: the locale's separator is read again only
    // when the default locale is another one than at the last call.
    thread_local std::optional<QLocale> last;
    thread_local QChar point;
    const QLocale now;
    if (!last || !(*last == now)) {
        point = now.decimalPoint().at(0);
        last = now;
    }
    return point;
}

QString display(double value, Precision p)
{
    return text(value, p, localePoint());
}

QString dot(double value, Precision p)
{
    return text(value, p, QLatin1Char('.'));
}

double shownValue(double value, Precision p)
{
    const Decimal d = decompose(keep(value, p), sigDigits(p));
    if (d.count == 0)
        return 0.0;
    long long mant = 0;
    for (int i = 0; i < d.count; ++i)
        mant = mant * 10 + (d.digits[i] - '0');
    const double r = scaled(mant, d.exp10 - (d.count - 1));
    return r == 0.0 ? 0.0 : d.negative ? -r : r;
}

double roundHalfEven(double value, int decimals, Precision p)
{
    const Decimal d = decompose(keep(value, p), sigDigits(p));
    if (d.count == 0)
        return 0.0;
    // Index of the last digit kept.
    const int k = d.exp10 + decimals;
    const int n = d.count;
    if (k >= n - 1)
        return keep(value, p);
    auto digit = [&](int i) { return (i >= 0 && i < n) ? d.digits[i] - '0' : 0; };
    bool up = false;
    if (k >= -1) {
        const int first = digit(k + 1);
        bool restNonZero = false;
        for (int i = k + 2; i < n; ++i)
            restNonZero = restNonZero || digit(i) != 0;
        const bool lastOdd = (digit(k) % 2) == 1;
        up = first > 5 || (first == 5 && (restNonZero || lastOdd));
    }
    long long mant = 0;
    for (int i = 0; i <= k; ++i)
        mant = mant * 10 + digit(i);
    mant += up ? 1 : 0;
    double r = scaled(mant, -decimals);
    if (d.negative && r != 0.0)
        r = -r;
    return r == 0.0 ? 0.0 : r;
}

double val(const QString& t)
{
    QByteArray s;
    for (const QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            s += c.toLatin1() ? c.toLatin1() : '?';
    int i = 0;
    QByteArray num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        num += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            num += s[i++], digits = true;
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        QByteArray e = "e";
        int j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            e += s[j++];
        bool ed = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            e += s[j++], ed = true;
        if (ed)
            num += e;
    }
    const double r = std::strtod(num.constData(), nullptr);
    return r == 0.0 ? 0.0 : r;
}

std::optional<double> parse(const QString& t)
{
    QString s = t.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = 0;
    // One "." or one "," and nothing else that could separate: a decimal
    // point, whichever of the two the person typed.
    const int dots = int(s.count(QLatin1Char('.')));
    const int commas = int(s.count(QLatin1Char(',')));
    if (dots + commas <= 1) {
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        v = QLocale::c().toDouble(s, &ok);
    } else {
        v = QLocale().toDouble(s, &ok);
        if (!ok)
            v = QLocale::c().toDouble(s, &ok);
    }
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v == 0.0 ? 0.0 : v;
}

}  // namespace num
