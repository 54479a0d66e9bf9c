// The tags of the current readings.
#include "publish/TagTable.h"
#include "formatting/ReadingFormat.h"

namespace publish {
namespace {

using fmt::Purpose;

// In a mail built for a wind alarm the gust tags show the gust of the alarm.
bool alarmGust(const TagContext& c)
{
    // Only a mail under construction can show the alarm's gust: pages and files pass a null mail,
    // so they show the measured gust. The alarm's reason text must also contain "wind speed".
    return c.mail && c.alarm.AlarmReason.contains(QLatin1String("wind speed"));
}

// The highest gust since the previous page run, or the alarm's gust.
QString peakGust(const TagContext& c, double factor)
{
    // The alarm's gust is first turned into a number, then scaled by factor through the same path
    // as the measured peak gust.
    if (alarmGust(c))
        return fmt::scaledSpeed(fmt::alarmGustNumber(c.alarm.alarmGust), factor);
    // rawpeakgust is the highest gust since the previous page run, because each page run starts
    // the peak gusts again; factor converts it to the tag's unit.
    return fmt::speedTag(c.cc.rawpeakgust, factor);
}

QString averageSpeed(const TagContext& c, double factor)
{
    // speedNumber reduces the average reading to a number, so it goes through the same speedTag
    // scaling as the peak gust.
    return fmt::speedTag(fmt::speedNumber(c.cc.averageWind), factor);
}

QString gustText(const TagContext& c, Purpose p)
{
    // The plain gust tags follow the same alarm rule and choose the alarm's gust in a wind-alarm
    // mail.
    return alarmGust(c) ? fmt::alarmGust(c.alarm.alarmGust, p) : fmt::gust(c.cc.gust, p);
}

double orZero(std::optional<double> v)
{
    // A reading with no number becomes 0, so the inches-of-mercury tag shows a converted 0 rather
    // than an empty value.
    return v.value_or(0);
}

using fmt::inchesPerMm;
using fmt::inHgPerHpa;
using fmt::kmh;
using fmt::knots;
using fmt::mph;

// This table comes first in the resolver's vocabulary, so its order sets the lowest tag indexes.
// Most readings come in several forms: Purpose::Page for display text, Purpose::PageNumber for the
// number alone, Purpose::Raw for station units, and a figure converted with fmt::converted or
// fmt::fahrenheitTag. Every entry here keeps the default sameWithinRun, so a TagCache works each
// one out once per run. Names must stay unique and exactly 14 characters long, since the resolver
// only matches windows of that length.
const TagDef kTags[] = {
    // Wind.
    {"~~WEBWINDGSS~~", [](const TagContext& c) { return gustText(c, Purpose::Page); }},
    {"~~WBNWINDGSS~~", [](const TagContext& c) { return gustText(c, Purpose::PageNumber); }},
    {"~~WBNWNDGSMS~~",
     [](const TagContext& c) {
         // This is the metres-per-second form. The alarm's gust goes through its own metres
         // formatter, and the measured peak gust is passed with factor 1, so it stays unscaled.
         return alarmGust(c) ? fmt::alarmGustMetres(c.alarm.alarmGust) : fmt::speedTag(c.cc.rawpeakgust, 1);
     }},
    {"~~WBNWNDGSKP~~", [](const TagContext& c) { return peakGust(c, kmh); }},
    {"~~WBNWNDGSMP~~", [](const TagContext& c) { return peakGust(c, mph); }},
    {"~~WBNWNDGSKT~~", [](const TagContext& c) { return peakGust(c, knots); }},
    {"~~WEBWINDAVS~~", [](const TagContext& c) { return fmt::average(c.cc.averageWind, Purpose::Page); }},
    {"~~WBNWINDAVS~~", [](const TagContext& c) { return fmt::average(c.cc.averageWind, Purpose::PageNumber); }},
    {"~~WBNWNDASMS~~", [](const TagContext& c) { return averageSpeed(c, 1); }},
    {"~~WBNWNDASKP~~", [](const TagContext& c) { return averageSpeed(c, kmh); }},
    {"~~WBNWNDASMP~~", [](const TagContext& c) { return averageSpeed(c, mph); }},
    {"~~WBNWNDASKT~~", [](const TagContext& c) { return averageSpeed(c, knots); }},
    {"~~WEBWINDGSD~~", [](const TagContext& c) { return fmt::gustDirection(c.cc.gustDirection, Purpose::Page); }},
    {"~~WBNWINDGSD~~", [](const TagContext& c) { return fmt::gustDirection(c.cc.gustDirection, Purpose::PageNumber); }},
    {"~~WEBWINDAVD~~", [](const TagContext& c) { return fmt::averageDirection(c.cc.averageDirection, Purpose::Page); }},
    {"~~WBNWINDAVD~~",
     [](const TagContext& c) { return fmt::averageDirection(c.cc.averageDirection, Purpose::PageNumber); }},
    {"~~WBNWINDORD~~", [](const TagContext& c) { return fmt::sectorAbbreviation(c.cc.averageDirection); }},
    {"~~WBNWINGORD~~", [](const TagContext& c) { return fmt::sectorAbbreviation(c.cc.gustDirection); }},
    {"~~WBNWINDORF~~", [](const TagContext& c) { return fmt::sectorName(c.cc.averageDirection); }},
    {"~~WBNWINGORF~~", [](const TagContext& c) { return fmt::sectorName(c.cc.gustDirection); }},
    {"~~WEBWNDCHIL~~", [](const TagContext& c) { return fmt::chill(c.cc.chill, Purpose::Page); }},
    {"~~WBNWNDCHIL~~", [](const TagContext& c) { return fmt::chill(c.cc.chill, Purpose::PageNumber); }},
    {"~~WBNWNDCHLC~~", [](const TagContext& c) { return fmt::chill(c.cc.chill, Purpose::Raw); }},
    {"~~WBNWNDCHLF~~", [](const TagContext& c) { return fmt::fahrenheitTag(fmt::stationNumber(c.cc.chill)); }},
    {"~~WEBWINDGLH~~", [](const TagContext& c) { return fmt::gustOfLastHour(c.graph.gustOfLastHour, Purpose::Page); }},
    {"~~WBNWINDGLH~~",
     [](const TagContext& c) { return fmt::gustOfLastHour(c.graph.gustOfLastHour, Purpose::PageNumber); }},
    // Temperature and humidity.
    {"~~WEBOSHUMID~~", [](const TagContext& c) { return fmt::outdoorHumidity(c.cc.outdoorHum, Purpose::Page); }},
    {"~~WEBINHUMID~~", [](const TagContext& c) { return fmt::indoorHumidity(c.cc.indoorHum, Purpose::Page); }},
    {"~~WEBOUTTEMP~~", [](const TagContext& c) { return fmt::outdoorTemperature(c.cc.outdoorTemp, Purpose::Page); }},
    {"~~WEBOUTTMPC~~", [](const TagContext& c) { return fmt::outdoorTemperature(c.cc.outdoorTemp, Purpose::Raw); }},
    {"~~WEBOUTTMPF~~", [](const TagContext& c) { return fmt::fahrenheitTag(fmt::stationNumber(c.cc.outdoorTemp)); }},
    {"~~WBNOUTTEMP~~",
     [](const TagContext& c) { return fmt::outdoorTemperature(c.cc.outdoorTemp, Purpose::PageNumber); }},
    {"~~WEBINSTEMP~~", [](const TagContext& c) { return fmt::indoorTemperature(c.cc.indoorTemp, Purpose::Page); }},
    {"~~WEBINTEMPC~~", [](const TagContext& c) { return fmt::indoorTemperature(c.cc.indoorTemp, Purpose::Raw); }},
    {"~~WEBINTEMPF~~", [](const TagContext& c) { return fmt::fahrenheitTag(fmt::stationNumber(c.cc.indoorTemp)); }},
    {"~~WBNINSTEMP~~", [](const TagContext& c) { return fmt::indoorTemperature(c.cc.indoorTemp, Purpose::PageNumber); }},
    {"~~WEBHEATIDX~~", [](const TagContext& c) { return fmt::heatIndex(c.cc.heatIndex, Purpose::Page); }},
    {"~~WBNHEATIDX~~", [](const TagContext& c) { return fmt::heatIndex(c.cc.heatIndex, Purpose::PageNumber); }},
    {"~~WBNHTINDXC~~", [](const TagContext& c) { return fmt::heatIndexCelsiusTag(c.cc.heatIndex); }},
    {"~~WBNHTINDXF~~", [](const TagContext& c) { return fmt::heatIndexFahrenheitTag(c.cc.heatIndex); }},
    // Pressure and forecast.
    {"~~WEBBARTRND~~", [](const TagContext& c) { return fmt::trend(c.cc.pressureTrend, Purpose::Page); }},
    {"~~WEBBAROMTR~~", [](const TagContext& c) { return fmt::pressure(c.cc.pressure, Purpose::Page); }},
    {"~~WBNBAROMTR~~", [](const TagContext& c) { return fmt::pressure(c.cc.pressure, Purpose::PageNumber); }},
    {"~~WEBBARMBHP~~", [](const TagContext& c) { return fmt::pressure(c.cc.pressure, Purpose::Raw); }},
    {"~~WEBBARINCH~~",
     [](const TagContext& c) { return fmt::converted(orZero(fmt::stationNumber(c.cc.pressure)), inHgPerHpa, 2); }},
    {"~~WEBFORCAST~~", [](const TagContext& c) { return fmt::forecastPage(c.cc.forecast); }},
    // Dew point and wet bulb.
    {"~~WEBDEWPOIN~~", [](const TagContext& c) { return fmt::dewPoint(c.cc.dewPoint, Purpose::Page); }},
    {"~~WBNDEWPOIN~~", [](const TagContext& c) { return fmt::dewPoint(c.cc.dewPoint, Purpose::PageNumber); }},
    {"~~WEBDEWPNTC~~", [](const TagContext& c) { return fmt::dewPoint(c.cc.dewPoint, Purpose::Raw); }},
    {"~~WEBDEWPNTF~~", [](const TagContext& c) { return fmt::fahrenheitTag(fmt::stationNumber(c.cc.dewPoint)); }},
    {"~~WEBWETBULB~~",
     [](const TagContext& c) { return fmt::wetBulb(c.cc.wetBulb, fmt::WetBulbPart::WetBulb, Purpose::Box); }},
    {"~~WEBWETBLBC~~",
     [](const TagContext& c) { return fmt::wetBulb(c.cc.wetBulb, fmt::WetBulbPart::WetBulb, Purpose::Raw); }},
    {"~~WEBWETBLBF~~", [](const TagContext& c) { return fmt::fahrenheitTag(fmt::wetBulbNumber(c.cc.wetBulb)); }},
    {"~~WEBWBDEPRS~~",
     [](const TagContext& c) { return fmt::wetBulb(c.cc.wetBulb, fmt::WetBulbPart::Depression, Purpose::Box); }},
    {"~~WEBHTCUCLD~~",
     [](const TagContext& c) { return fmt::wetBulb(c.cc.wetBulb, fmt::WetBulbPart::CloudBase, Purpose::Box); }},
    // Rain.
    {"~~WEBRAINRAT~~", [](const TagContext& c) { return fmt::rainRate(c.cc.rainRate, Purpose::Page); }},
    {"~~WEBRNRATMM~~", [](const TagContext& c) { return fmt::rainRate(c.cc.rainRate, Purpose::Raw); }},
    {"~~WEBRNRATIN~~", [](const TagContext& c) { return fmt::converted(c.cc.rainRate.value, inchesPerMm, 2); }},
    {"~~WEBRAINTOD~~", [](const TagContext& c) { return fmt::rainToday(c.ext.rainTodayTaken, Purpose::Page); }},
    {"~~WEBRNTODMM~~", [](const TagContext& c) { return fmt::rainToday(c.ext.rainTodayTaken, Purpose::Raw); }},
    {"~~WEBRNTODIN~~",
     [](const TagContext& c) {
         const qty::ShownExtreme& r = c.ext.rainTodayTaken;
         // Rain today in inches is converted from the taken value only while the extreme shows a
         // value. In any other state, 0 is converted, so the tag still gives a number in place of
         // the box's text.
         return fmt::converted(r.shows == qty::Shows::Value ? fmt::stationValue(r.value) : 0, inchesPerMm, 2);
     }},
    {"~~WEBTOTRAIN~~", [](const TagContext& c) { return fmt::rainSince(c.cc.rainCounter, Purpose::Page, c.months); }},
    {"~~WEBRNTOTMM~~", [](const TagContext& c) { return fmt::rainTotal(c.cc.rainCounter, Purpose::PageNumber); }},
    {"~~WEBRNTOTIN~~",
     [](const TagContext& c) { return fmt::converted(fmt::rainCounterNumber(c.cc.rainCounter), inchesPerMm, 2); }},
    {"~~WEBRAINSLM~~", [](const TagContext& c) { return fmt::rainSinceMidnight(c.graph.rainslm, c.units); }},
    {"~~WEBRAINLHR~~", [](const TagContext& c) { return fmt::rainLastHour(c.rainRing.hour, Purpose::Page); }},
    {"~~WEBRNLHRMM~~", [](const TagContext& c) { return fmt::rainLastHour(c.rainRing.hour, Purpose::Raw); }},
    {"~~WEBRNLHRIN~~",
     [](const TagContext& c) { return fmt::converted(fmt::rainLastHourNumber(c.rainRing.hour), inchesPerMm, 2); }},
};

}  // namespace

// kTags has static storage, so the span and the TagDef pointers the resolver keeps from it stay
// valid for the whole program.
std::span<const TagDef> currentReadingTags()
{
    return kTags;
}

}  // namespace publish
