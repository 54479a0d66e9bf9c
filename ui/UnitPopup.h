#pragma once
// The texts of the unit-conversion pop-up: for a value box of the main
// window, a title and the value in every unit the program knows, from the
// number behind the box in station units (°C, hPa, m/s, mm, mm/hr), so they
// do not depend on the units the main window shows.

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

extern const char* const kNoReadingYet;
extern const char* const kNoValidReading;
