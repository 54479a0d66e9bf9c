#pragma once
// The text forms the decoders write. "plain" is the shortest number text with
// the locale's decimal separator (boxes, window and page texts); "dot" always
// carries "." (log, export and raw texts). A magnitude is the text of the
// absolute value; the decoders put the sign in front themselves.
#include "core/NumberText.h"
#include "station/FastNumber.h"

#include <QString>
#include <array>
#include <cmath>

namespace stext {

using num::Precision;

inline QString plain(double v, Precision p = Precision::Double)
{
    return fastnum::text(v, p, fastnum::localePoint());
}
inline QString dotted(double v, Precision p = Precision::Double)
{
    return fastnum::text(v, p, QLatin1Char('.'));
}
inline QString mag(double v, Precision p = Precision::Double)
{
    return fastnum::text(std::fabs(v), p, fastnum::localePoint());
}
inline QString magDot(double v, Precision p = Precision::Double)
{
    return fastnum::text(std::fabs(v), p, QLatin1Char('.'));
}
// "+" for 0 and above, "-" below.
inline QString sign(double v)
{
    return v >= 0 ? QStringLiteral("+") : QStringLiteral("-");
}
// The leading number of a text ("+21.5" -> 21.5, "E5" -> 0).
inline double number(const QString& t)
{
    return fastnum::val(t);
}
// Rounded to decimals, halves to the even neighbour.
inline double round(double v, int decimals, Precision p = Precision::Double)
{
    return fastnum::roundHalfEven(v, decimals, p);
}

// Degrees Celsius to Fahrenheit as helpers::ctof gives it: single precision,
// one decimal, halves to even.
inline float ctof(double celsius)
{
    const float f = float(celsius * 9.0 / 5.0 + 32.0);
    return float(fastnum::roundHalfEven(f, 1, Precision::Single));
}

// QString::number(n), the small ones made once.
inline QString intText(int n)
{
    static const std::array<QString, 100> made = [] {
        std::array<QString, 100> m;
        for (int i = 0; i < 100; ++i)
            m[i] = QString::number(i);
        return m;
    }();
    return n >= 0 && n < 100 ? made[n] : QString::number(n);
}

// Characters of a digit array joined: digits(d, {43, 44}) -> "85". At most
// eight of them.
inline QString digits(const char* d, std::initializer_list<int> which)
{
    Q_ASSERT(which.size() <= 8);
    QChar out[8];
    int n = 0;
    for (int i : which)
        out[n++] = QLatin1Char(d[i]);
    return QString(out, n);
}

}  // namespace stext
