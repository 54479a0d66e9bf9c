// The tags of the current readings.
#include "core/NumberText.h"
#include "publish/TagRules.h"
#include "publish/TagTable.h"

namespace publish {
namespace {

using namespace rules;

// In a mail built for a wind alarm the gust tags show the gust of the alarm.
bool alarmGust(const TagContext& c)
{
    return c.mailGenBusy && c.alarm.AlarmReason.contains(QLatin1String("wind speed"));
}

// The highest gust since the previous page run, or the alarm's gust.
QString peakGust(const TagContext& c, double factor)
{
    if (alarmGust(c))
        return scaledSpeed(c.alarm.wtnalrmwindNumber, factor);
    return speed(c.cc.rawpeakgust, factor);
}

QString averageSpeed(const TagContext& c, double factor)
{
    return speed(c.cc.rawNumber.windas.value_or(0), factor);
}

bool noHeatIndex(const TagContext& c)
{
    return c.cc.WebHeatInd.isEmpty();
}

const QString kNotAvailable = QStringLiteral("n.a.");

const TagDef kTags[] = {
    // Wind.
    {"~~WEBWINDGSS~~", [](const TagContext& c) { return alarmGust(c) ? c.alarm.alrmwind : c.cc.WebWindG; }},
    {"~~WBNWINDGSS~~", [](const TagContext& c) { return alarmGust(c) ? c.alarm.nalrmwind : c.cc.numWebWindG; }},
    {"~~WBNWNDGSMS~~", [](const TagContext& c) { return alarmGust(c) ? c.alarm.wtnalrmwind : speed(c.cc.rawpeakgust, 1); }},
    {"~~WBNWNDGSKP~~", [](const TagContext& c) { return peakGust(c, kmh); }},
    {"~~WBNWNDGSMP~~", [](const TagContext& c) { return peakGust(c, mph); }},
    {"~~WBNWNDGSKT~~", [](const TagContext& c) { return peakGust(c, knots); }},
    {"~~WEBWINDAVS~~", [](const TagContext& c) { return c.cc.WebWindAv; }},
    {"~~WBNWINDAVS~~", [](const TagContext& c) { return c.cc.numWebWindAv; }},
    {"~~WBNWNDASMS~~", [](const TagContext& c) { return averageSpeed(c, 1); }},
    {"~~WBNWNDASKP~~", [](const TagContext& c) { return averageSpeed(c, kmh); }},
    {"~~WBNWNDASMP~~", [](const TagContext& c) { return averageSpeed(c, mph); }},
    {"~~WBNWNDASKT~~", [](const TagContext& c) { return averageSpeed(c, knots); }},
    {"~~WEBWINDGSD~~", [](const TagContext& c) { return c.cc.WebWinDir; }},
    {"~~WBNWINDGSD~~", [](const TagContext& c) { return c.cc.numWebWinDir; }},
    {"~~WEBWINDAVD~~", [](const TagContext& c) { return c.cc.WebWindAvD; }},
    {"~~WBNWINDAVD~~", [](const TagContext& c) { return c.cc.numWebWindAvD; }},
    {"~~WBNWINDORD~~", [](const TagContext& c) { return c.cc.WindAvOrd; }},
    {"~~WBNWINGORD~~", [](const TagContext& c) { return c.cc.WindGsOrd; }},
    {"~~WBNWINDORF~~", [](const TagContext& c) { return c.cc.WindAvOrf; }},
    {"~~WBNWINGORF~~", [](const TagContext& c) { return c.cc.WindGsOrf; }},
    {"~~WEBWNDCHIL~~", [](const TagContext& c) { return c.cc.WebWindChill; }},
    {"~~WBNWNDCHIL~~", [](const TagContext& c) { return c.cc.numWebWindChill; }},
    {"~~WBNWNDCHLC~~", [](const TagContext& c) { return c.cc.rawchill; }},
    {"~~WBNWNDCHLF~~", [](const TagContext& c) { return fahrenheit(c.cc.rawNumber.chill); }},
    {"~~WEBWINDGLH~~", [](const TagContext& c) { return c.graph.WindGustLH; }},
    {"~~WBNWINDGLH~~", [](const TagContext& c) { return c.graph.numWindGustLH; }},
    // Temperature and humidity.
    {"~~WEBOSHUMID~~", [](const TagContext& c) { return c.cc.WebOSHumid; }},
    {"~~WEBINHUMID~~", [](const TagContext& c) { return c.cc.WebInHumid; }},
    {"~~WEBOUTTEMP~~", [](const TagContext& c) { return c.cc.WebOSTemp; }},
    {"~~WEBOUTTMPC~~", [](const TagContext& c) { return c.cc.rawostemp; }},
    {"~~WEBOUTTMPF~~", [](const TagContext& c) { return fahrenheit(c.cc.rawNumber.ostemp); }},
    {"~~WBNOUTTEMP~~", [](const TagContext& c) { return firstWord(c.cc.WebOSTemp); }},
    {"~~WEBINSTEMP~~", [](const TagContext& c) { return c.cc.WebInTemp; }},
    {"~~WEBINTEMPC~~", [](const TagContext& c) { return c.cc.rawintemp; }},
    {"~~WEBINTEMPF~~", [](const TagContext& c) { return fahrenheit(c.cc.rawNumber.intemp); }},
    {"~~WBNINSTEMP~~", [](const TagContext& c) { return firstWord(c.cc.WebInTemp); }},
    {"~~WEBHEATIDX~~", [](const TagContext& c) { return noHeatIndex(c) ? kNotAvailable : c.cc.WebHeatInd; }},
    {"~~WBNHEATIDX~~", [](const TagContext& c) { return noHeatIndex(c) ? kNotAvailable : upToBlank(c.cc.WebHeatInd); }},
    {"~~WBNHTINDXC~~", [](const TagContext& c) { return noHeatIndex(c) ? kNotAvailable : c.cc.rawhind; }},
    {"~~WBNHTINDXF~~", [](const TagContext& c) { return noHeatIndex(c) ? kNotAvailable : fahrenheit(c.cc.rawNumber.hind); }},
    // Pressure and forecast.
    {"~~WEBBARTRND~~", [](const TagContext& c) { return c.cc.WebBarTrend; }},
    {"~~WEBBAROMTR~~", [](const TagContext& c) { return c.cc.WebBaro; }},
    {"~~WBNBAROMTR~~", [](const TagContext& c) { return firstWord(c.cc.WebBaro); }},
    {"~~WEBBARMBHP~~", [](const TagContext& c) { return c.cc.rawbaro; }},
    {"~~WEBBARINCH~~", [](const TagContext& c) { return converted(c.cc.rawNumber.baro.value_or(0), inHgPerHpa, 2); }},
    {"~~WEBFORCAST~~", [](const TagContext& c) { return c.cc.WebForecast; }},
    // Dew point and wet bulb.
    {"~~WEBDEWPOIN~~", [](const TagContext& c) { return c.cc.WebDewPoint; }},
    {"~~WBNDEWPOIN~~", [](const TagContext& c) { return firstWord(c.cc.WebDewPoint); }},
    {"~~WEBDEWPNTC~~", [](const TagContext& c) { return c.cc.rawdew; }},
    {"~~WEBDEWPNTF~~", [](const TagContext& c) { return fahrenheit(c.cc.rawNumber.dew); }},
    {"~~WEBWETBULB~~", [](const TagContext& c) { return additionalText(c, 13); }},
    {"~~WEBWETBLBC~~", [](const TagContext& c) { return c.cc.rawwetbulb; }},
    {"~~WEBWETBLBF~~", [](const TagContext& c) { return fahrenheit(c.cc.rawNumber.wetbulb); }},
    {"~~WEBWBDEPRS~~", [](const TagContext& c) { return additionalText(c, 14); }},
    {"~~WEBHTCUCLD~~", [](const TagContext& c) { return additionalText(c, 15); }},
    // Rain.
    {"~~WEBRAINRAT~~", [](const TagContext& c) { return c.cc.WebRainRate; }},
    {"~~WEBRNRATMM~~", [](const TagContext& c) { return num::dot(c.cc.rawrainr); }},
    {"~~WEBRNRATIN~~", [](const TagContext& c) { return converted(c.cc.rawrainr, inchesPerMm, 2); }},
    {"~~WEBRAINTOD~~", [](const TagContext& c) { return c.ext.WebRainToday; }},
    {"~~WEBRNTODMM~~", [](const TagContext& c) { return c.ext.rawraintoday; }},
    {"~~WEBRNTODIN~~", [](const TagContext& c) { return converted(c.ext.rawNumber.raintoday.value_or(0), inchesPerMm, 2); }},
    {"~~WEBTOTRAIN~~", [](const TagContext& c) { return c.cc.WebTotRain; }},
    {"~~WEBRNTOTMM~~", [](const TagContext& c) { return c.cc.rawtotr; }},
    {"~~WEBRNTOTIN~~", [](const TagContext& c) { return converted(c.cc.rawNumber.totr, inchesPerMm, 2); }},
    {"~~WEBRAINSLM~~",
     [](const TagContext& c) {
         const double mm = c.graph.rainslm;
         if (c.units.mmKeyOn())
             return num::display(mm);
         return num::display(num::roundHalfEven(mm * c.units.rcorr, 2));
     }},
    {"~~WEBRAINLHR~~", [](const TagContext& c) { return c.rainRing.RainLastHour; }},
    {"~~WEBRNLHRMM~~", [](const TagContext& c) { return c.rainRing.rawrainlh; }},
    {"~~WEBRNLHRIN~~", [](const TagContext& c) { return converted(c.rainRing.rawrainlhNumber.value_or(0), inchesPerMm, 2); }},
};

}  // namespace

std::span<const TagDef> currentReadingTags()
{
    return kTags;
}

}  // namespace publish
