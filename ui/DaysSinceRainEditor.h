#pragma once
// Form OstrelEditDSR.
// The days-since-rain editor: the user corrects the number of days since the
// last rain and the amount of that rain. Both entries are checked; when
// either is not valid nothing changes and a message says why.
#include "core/Units.h"
#include "platform/WindowSystem.h"
#include "records/DayRecordsContext.h"
#include "station/StationDisplay.h"

#include <QString>
#include <QtGlobal>

class QWidget;

struct EditDsrModel {
    QString txtEDSR;  // days since rain, as typed
    QString txtALR;   // amount of the last rain, as typed (rain unit)
};

// What the editor works on: the rain accounting it corrects, the
// additional-data window's boxes it rewrites and the day records it saves.
struct DsrEditorContext {
    WindowSystem& windows;
    EditDsrModel& editDSR;
    RainAccounting& rain;
    AdditionalTexts& additional;
    const UnitState& units;
    DayRecordsContext& records;
};

// The largest amount of rain the editor takes.
constexpr double kMaxLastRain = 99999;

// The editor opens: both boxes show the stored values.
void OstrelEditDSR_Form_Load(DsrEditorContext& p);

struct DsrEntry {
    bool ok = false;
    QString message;  // why the entries were refused
    qint16 days = 0;  // rounded to a whole number, halves to even
    float amount = 0;
};
// Checks the two entries: the day count a number that rounds to 0..32767,
// the amount a number from 0 to kMaxLastRain ("." or "," as the point).
DsrEntry OstrelEditDSR_check(const QString& days, const QString& amount);

// "Done": click; with valid entries stores them (DaySinceRain, LastRain),
// rewrites the additional-data window's boxes, saves today's day file and
// hides the editor. With an invalid entry it shows why, changes nothing and
// stays open for a correction. True when the entries were stored.
bool OstrelEditDSR_cmdDone_Click(DsrEditorContext& p);

QWidget* newDaysSinceRainEditor(DsrEditorContext& p);
