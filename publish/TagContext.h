#pragma once
// What the template tags read. The tags take the program's state as it is at
// the moment of the call; nothing is copied.
#include "core/Controls.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "graphs/GraphState.h"
#include "publish/UploadState.h"
#include "publish/UtcTexts.h"
#include "records/DayState.h"
#include "formatting/ReadingFormat.h"
#include "station/StationState.h"

#include <QString>

namespace publish {

// The mail being built, for the mail tags.
struct MailBuild {
    QString SMSmsg;             // the short summary of the mail
    QString* mailmsg = nullptr; // the body under construction: the alarm heading goes here
};

struct TagContext {
    const StationClock& clock;
    const CurrentConditions& cc;
    const AlarmState& alarm;
    const DayExtremes& ext;
    const SunTimes& sun;
    const RainAccounting& rain;
    const RainLastHourRing& rainRing;
    const UnitState& units;
    const fmt::MonthNames& months;  // of the console's records
    const ProgramSettings& settings;
    const UploadState& upload;
    const UtcTexts& utc;
    const GraphState& graph;  // the gust of the last hour, the rain since midnight
    // The program folder, where the file tag finds webfiletag.txt.
    QString folder;
    // The mail under construction; null while pages and files are generated
    // (the mail tags and the alarm gust rule read it).
    const MailBuild* mail = nullptr;
};

}  // namespace publish
