#pragma once
// The texts of the day records' boxes (today's, yesterday's, the additional
// window's) and the station-unit texts of the extremes. Values come in
// station units (°C, %, mm/hour, hPa, m/s, mm) and are converted here with
// the unit texts and factors of the configuration load. Numbers carry the
// locale's decimal separator; the raw forms always carry ".". A value kept
// in single precision (a 32-bit reading, a value read back from a day file)
// prints at that precision.
#include "core/Controls.h"
#include "core/NumberText.h"
#include "core/Units.h"

#include <QString>

namespace dayforms {

// Sign, magnitude of the display value (°F through ctof when temperatures
// are shown in °F), tunit, " at ", time: "+23.4 °C at 14:35".
QString temperature(double celsius, const QString& time, const UnitState& u);
// "85 % at 06:10".
QString humidity(double percent, const QString& time);
// Rounded to two decimals in the display unit: "2.4 mm/hour at 15:20", or
// " nil" when that is 0.
QString rainRate(double mmPerHour, const QString& time, const UnitState& u);
// Rounded to two decimals in the display unit: "998.2 hPa at 09:10".
QString pressure(double hpa, const QString& time, const UnitState& u);
// Rounded to one decimal in the display unit: "12.3 km/h, 270° at 14:35", or
// "Calm" below 0.2.
QString gust(double ms, const QString& direction, const QString& time, const UnitState& u);
// A box text with the number it shows, made together so that they agree:
// the box's writer keeps the number beside the text (readers that take the
// box's number as a number, the export files, read it from there).
struct BoxForm {
    QString text;
    num::Shown number;
};
BoxForm temperatureBox(double celsius, const QString& time, const UnitState& u);
BoxForm humidityBox(double percent, const QString& time);
BoxForm rainRateBox(double mmPerHour, const QString& time, const UnitState& u);  // " nil" shows 0
BoxForm pressureBox(double hpa, const QString& time, const UnitState& u);
BoxForm gustBox(double ms, const QString& direction, const QString& time, const UnitState& u);  // "Calm" shows 0

// Writes a box's text and keeps its number.
inline void show(TextBox& box, num::Shown& number, const BoxForm& form)
{
    box.Text = form.text;
    number = form.number;
}

// Rain total rounded to two decimals in the display unit, without the unit.
double rainTotalValue(double mm, const UnitState& u);
// "3.25 mm".
QString rainTotal(double mm, const UnitState& u);

// "-3.4", "+12.3", "+0": sign and the magnitude, "." as the decimal point.
QString rawSigned(double value);
// The value with "." as the decimal point.
QString rawPlain(double value);
// "0" for a gust below 0.2 m/s, else the value.
QString rawGust(double ms);
// The value its raw text (rawPlain) gives when read back: rounded to the
// significant digits that text prints (15, or 7 for a single-precision
// value). The rain alarm and the pages' converted tags judge that value.
double rawValue(double value);
// The same for rawGust's text: 0 below 0.2 m/s.
double rawGustValue(double ms);

// The "HH:MM" of a reading's "HH:MM:SS".
QString minuteOf(const QString& logtime);

// The box text of a value that has not been set.
inline const QString NoValidData = QStringLiteral("- No Valid Data -");
// The yesterday boxes' text when there is no valid yesterday file.
inline const QString NoDataAvailable = QStringLiteral("- No Data Available -");

}  // namespace dayforms
