#pragma once
// The text forms the decoders write. "plain" is the shortest number text with
// the locale's decimal separator (boxes, window and page texts); "dot" always
// carries "." (log, export and raw texts). A magnitude is the text of the
// absolute value; the decoders put the sign in front themselves.
#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "station/WireFormat.h"

#include <QString>
#include <cmath>
#include <initializer_list>

namespace stext {

using num::Precision;

inline QString plain(double v, Precision p = Precision::Double)
{
    return num::display(v, p);
}
inline QString dotted(double v, Precision p = Precision::Double)
{
    return num::dot(v, p);
}
inline QString mag(double v, Precision p = Precision::Double)
{
    return num::display(std::fabs(v), p);
}
inline QString magDot(double v, Precision p = Precision::Double)
{
    return num::dot(std::fabs(v), p);
}
// "+" for 0 and above, "-" below.
inline QString sign(double v)
{
    return v >= 0 ? QStringLiteral("+") : QStringLiteral("-");
}
// The number sign and magDot(v) stand for, as a reader of that text gets it
// (a "-" before a magnitude that prints 0 reads 0).
inline double signedDot(bool negative, double v)
{
    const double m = num::shownValue(std::fabs(v));
    return negative && m != 0 ? -m : m;
}
// The leading number of a text ("+21.5" -> 21.5, "E5" -> 0).
inline double number(const QString& t)
{
    return num::val(t);
}
// Rounded to decimals, halves to the even neighbour.
inline double round(double v, int decimals, Precision p = Precision::Double)
{
    return num::roundHalfEven(v, decimals, p);
}

// Degrees Celsius to Fahrenheit: single precision, one decimal, halves to even.
using helpers::ctof;

// Characters of a digit array joined: digits(d, {43, 44}) -> "85".
inline QString digits(const char* d, std::initializer_list<int> which)
{
    return wire::digitText(d, which);
}

}  // namespace stext
