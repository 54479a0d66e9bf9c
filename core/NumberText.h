#pragma once
#include <QChar>
#include <QString>
#include <optional>

// The program's number texts. A value is written in its shortest decimal
// form at the precision it is kept in (7 significant digits for a
// single-precision value, 15 for a double), with no exponent and never "-0".
// Display texts use the locale's decimal separator; log, export, raw, query
// and packet texts always use ".".
namespace num {

enum class Precision { Single, Double };

QString text(double value, Precision p = Precision::Double, QChar point = QLatin1Char('.'));
// With the user's locale decimal separator (value boxes, window and page texts).
QString display(double value, Precision p = Precision::Double);
// The user's locale decimal separator; "." where the computer's code page
// has no byte for it.
QChar localePoint();
// With "." (files, uploads).
QString dot(double value, Precision p = Precision::Double);

// The value the text of value at precision p stands for: the nearest double
// to its 7 or 15 significant digits (0 for a value that is no finite
// number, whose text is "0"). Where a rule judges a value as its text shows
// it, this is the value judged.
double shownValue(double value, Precision p = Precision::Double);

// Rounds to the given number of decimals, exact halves to the even
// neighbour, judged on the value's decimal digits (0.25 -> 0.2, 2.675 -> 2.68).
double roundHalfEven(double value, int decimals = 0, Precision p = Precision::Double);

// The leading-number rule: leading blanks are skipped, blanks between digits
// ignored, "." is the decimal point, reading stops at the first character that
// cannot continue the number; no number gives 0.
double val(const QString& text);

// The value when the text reads as a number in the user's locale (blanks
// around it, a sign, grouping, an exponent). "." and "," are both taken as the
// decimal point where the locale's own reading fails, since people type both.
std::optional<double> parse(const QString& text);

}  // namespace num
