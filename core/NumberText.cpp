#include "core/NumberText.h"

#include "platform/CodePage.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace num {
namespace {

// value = 0.d0 d1 d2 ... x 10^(exp10 + 1), i.e. d0 is the 10^exp10 place.
struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no trailing zeros; empty for 0
    int exp10 = 0;
};

// v in scientific notation with sig significant digits, correctly rounded
// (the digits "%.*e" prints).
Decimal decompose(double v, int sig)
{
    Decimal d;
    if (!std::isfinite(v) || v == 0.0)
        return d;
    char buf[64];
    const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sig - 1).ptr;
    const char* s = buf;
    if (*s == '-') {
        d.negative = true;
        ++s;
    }
    for (; s < end && *s != 'e'; ++s)
        if (*s != '.')
            d.digits += *s;
    if (s < end)
        std::from_chars(s + 1 + (s[1] == '+'), end, d.exp10);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
    return d;
}

// The double "<digits>E<exp10>" reads as (the nearest to it).
double readBack(const std::string& digits, int exp10)
{
    const std::string text = digits + 'e' + std::to_string(exp10);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// A number text with "." as its point, read whatever the C library's locale
// (std::strtod would take the desktop's decimal comma and stop at the ".").
// Past the range of a double: infinity above, 0 below, as strtod gives.
double readDot(const QByteArray& text)
{
    constexpr long long HugeExponent = 1LL << 40;
    const char* b = text.constData();
    const char* e = b + text.size();
    const bool negative = b < e && *b == '-';
    if (b < e && (*b == '-' || *b == '+'))
        ++b;
    double v = 0;
    const std::errc ec = std::from_chars(b, e, v, std::chars_format::general).ec;
    if (ec == std::errc::result_out_of_range) {
        // Which end of the range: the place of the first significant digit
        // (1 for "5", 0 for ".5", -1 for ".05") plus the exponent.
        long long place = 0;
        bool seen = false, point = false;
        const char* s = b;
        for (; s < e && *s != 'e'; ++s) {
            if (*s == '.') {
                point = true;
            } else if (seen || *s != '0') {
                seen = true;
                place += point ? 0 : 1;
            } else if (point) {
                --place;
            }
        }
        long long exp10 = 0;
        if (s < e && std::from_chars(s + 1 + (s[1] == '+'), e, exp10).ec == std::errc::result_out_of_range)
            exp10 = s[1] == '-' ? -HugeExponent : HugeExponent;
        v = place + exp10 > 0 ? HUGE_VAL : 0.0;
    }
    if (negative)
        v = -v;
    return v == 0.0 ? 0.0 : v;
}

int sigDigits(Precision p)
{
    return p == Precision::Single ? 7 : 15;
}

double keep(double v, Precision p)
{
    return p == Precision::Single ? double(float(v)) : v;
}

}  // namespace

QString text(double value, Precision p, QChar point)
{
    const Decimal d = decompose(keep(value, p), sigDigits(p));
    if (d.digits.empty())
        return QStringLiteral("0");
    const int n = int(d.digits.size());
    QString out = d.negative ? QStringLiteral("-") : QString();
    if (d.exp10 >= 0) {
        for (int i = 0; i <= d.exp10; ++i)
            out += QLatin1Char(i < n ? d.digits[size_t(i)] : '0');
        if (n > d.exp10 + 1)
            out += point + QLatin1String(d.digits.data() + d.exp10 + 1, n - d.exp10 - 1);
    } else {
        out += QLatin1Char('0') + point + QString(-d.exp10 - 1, QLatin1Char('0')) + QLatin1String(d.digits.data(), n);
    }
    return out;
}

QChar localePoint()
{
    // Display texts go into pages, mails and the day files too, in the
    // computer's code page: a separator it has no byte for (the Arabic
    // script's) would be written "?" and never read back, so "." stands in.
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && platform::codePage().holds(point) ? point.at(0) : QLatin1Char('.');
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
    if (d.digits.empty())
        return 0.0;
    const double r = readBack(d.digits, d.exp10 - int(d.digits.size() - 1));
    return d.negative ? -r : r;
}

double roundHalfEven(double value, int decimals, Precision p)
{
    const Decimal d = decompose(keep(value, p), sigDigits(p));
    if (d.digits.empty())
        return 0.0;
    // Index of the last digit kept.
    const int k = d.exp10 + decimals;
    const int n = int(d.digits.size());
    if (k >= n - 1)
        return keep(value, p);
    auto digit = [&](int i) { return (i >= 0 && i < n) ? d.digits[size_t(i)] - '0' : 0; };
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
    double r = readBack(std::to_string(mant), -decimals);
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
    return readDot(num);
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
