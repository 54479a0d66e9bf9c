#pragma once
// The rules by which a tag turns a field into its value.
#include <QString>

namespace publish::rules {

// A stored latitude or longitude in degrees, minutes and seconds:
// "51° 30' 00.00'' North", "000° 15' 00.00'' West"; "999" gives "Unknown".
QString degreesMinutesSeconds(const QString& setting, bool latitude);

// The end of the weather day as the settings give it: "Midnight", "9.00 am",
// "10.00 am", or "" when neither changeover flag is "True".
QString changeoverWord(const QString& tmidnight, const QString& tnineam, bool addOneHour);

}  // namespace publish::rules
