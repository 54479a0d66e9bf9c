#pragma once
// The texts of the graphs: value labels, read-out values, the numbers of the
// graph data file, and the minute labels with their date-time forms.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace graphs {

// An axis label: rounded to 3 decimals, "." as the decimal point, no digit
// before the point below 1, no trailing zeros, no blank ("-40", ".05", "-.5").
QString labelText(double value);

// A read-out value: a blank or "-", then the magnitude with up to 7
// significant digits, "." as the decimal point, no digit before the point
// below 1 (" .5", "-12.3").
QString readoutText(float value);

// A number as the graph data file holds it: a blank or "-", up to 7
// significant digits with "." and no digit before the point below 1, and one
// trailing blank (" 1440 ", " .5 ", "-3.2 ").
QString fileNumber(float value);
// The same, ended by CR LF, appended to a file's bytes.
void appendFileNumberLine(QByteArray& out, float value);

// Reads a number line of the graph data file: blanks around it, a sign,
// "." or "," as the decimal point (".5" and "0.5" alike), an exponent.
// Nothing else may stand on the line; the value must be finite and fit a
// 32-bit float.
std::optional<float> parseFileNumber(const QString& line);
std::optional<float> parseFileNumber(const char* begin, const char* end);

// A label padded with blanks or cut to the store's 20 characters.
QString fixedLabel(const QString& text);

// The label of a minute's point: the reading's time "HH:MM:SS" as the
// station sent it, a blank and the short date made of the reading's
// day and month with the computer's year (the reading's own date when that
// day does not exist in the computer's year); the C locale's date where the
// locale's would not fit the label's 20 characters.
QString minuteLabel(const QString& time, const QDate& readingDate, int computerYear);

// The date-time a label stands for, as the station's wall-clock time
// (platform/WallClock.h): a minute label ("HH:MM:SS" and a short date) or a
// stamp ("DD MMM YYYY HH:MM:SS"). Invalid when it is neither.
QDateTime parseLabel(const QString& label);

}  // namespace graphs
