#pragma once
// The texts of the unit-conversion pop-up: for a value box of the main
// window, a title and the value in every unit the program knows. They come
// from the station-unit text kept beside each box (°C, hPa, m/s, mm, mm/hr,
// "." as the decimal point), never from the box itself, so they do not depend
// on the units the main window shows.
#include "core/NumberText.h"

#include <QString>
#include <optional>

struct UnitConverterContext;

struct UnitPopupText {
    QString title;  // Ostrelconv.Label2
    QString lines;  // Ostrelconv.Label1: one unit per line, joined by CR LF
};

// The boxes whose pointer moves place the pop-up: every box with a pop-up,
// also Text2 1, 4, 7 and 9, which set the place but show nothing. Boxes are
// named as the main window names them ("Text2_0", "TxtHeatInd").
bool hasUnitPopupHandler(const QString& box);

// The pop-up texts of a box; nothing for a box without a pop-up. A box that
// shows no reading yet (empty) or a faulty one ("Error") gets the line
// "No reading yet" or "No valid reading" instead of converted numbers.
std::optional<UnitPopupText> unitPopupText(const UnitConverterContext& p, const QString& box);

// The value lines alone, from a value in station units. gap: the text
// between the number and the degree sign.
QString temperatureLines(double celsius, num::Precision precision = num::Precision::Double,
                         const QString& gap = QStringLiteral(" "));
QString windLines(double metresPerSecond);
// shortInches: " In." in place of " In.Hg" (the lowest pressure's pop-up).
QString pressureLines(double hpa, bool shortInches = false);
QString rainRateLines(double mmPerHour);
QString rainLines(double mm);

extern const char* const kNoReadingYet;
extern const char* const kNoValidReading;
