#pragma once
// The tag vocabulary: each tag's 14-character name and the rule that gives
// its value. The tables are split by what the tags show.
#include "publish/TagContext.h"

#include <QString>
#include <span>

namespace publish {

struct TagDef {
    const char* name;  // "~~WEBOUTTEMP~~"
    QString (*value)(const TagContext&);
    // False for a tag whose value may change within one generation run or
    // that acts on the mail being built: it is resolved at every occurrence.
    bool sameWithinRun = true;
};

// The current readings: wind, temperature and humidity, pressure, dew point
// and wet bulb, rain.
std::span<const TagDef> currentReadingTags();
// Today's and yesterday's extremes, the station's own extremes, rain records.
std::span<const TagDef> dayRecordTags();
// Time of the reading, sun, place, units, comments, the file tag, credit and
// mail headings.
std::span<const TagDef> timePlaceTextTags();

}  // namespace publish
