#pragma once
#include "core/NumberText.h"

#include <QString>

// Small conversions shared by the whole program.
namespace helpers {

// Number (or text) to text with "." as the decimal point: every "," becomes ".".
QString repcomma(double value, num::Precision p = num::Precision::Double);
QString repcomma(const QString& text);

// Degrees Celsius to Fahrenheit, kept in single precision and rounded to one
// decimal with halves to even. A text that is not a number gives 0.
float ctof(double celsius);
float ctof(const QString& celsius);

// Nearest whole number, halves to the even neighbour. A text that is not a
// number, or a value outside the 32-bit range, raises a RoutineError.
float roundnst(double value);
float roundnst(const QString& value);

// Removes the degree sign and the blank before the unit suffixes.
QString repdegree(const QString& text);

// "+" for 0 and above, "-" below 0, "" for a text that is not a number.
QString fsign(double value);
QString fsign(const QString& value);

// The file-name part of a path ("\" or "/" separated), trimmed.
QString fnamesplit(const QString& path);

// Reversible scrambling of the stored passwords: mode 0 scrambles, mode 1
// restores. The scrambled text stands for bytes, one a character (its
// characters U+00C0 to U+00C2 for bytes 0xC0 to 0xC2: QString::toLatin1 and
// fromLatin1), which the settings file holds as they are in every code page.
// Same length as the text; a character outside printable ASCII (or, to
// restore, outside the scrambled alphabet), or any other mode, gives the
// empty text.
QString Encrypt(const QString& text, int mode);

}  // namespace helpers
