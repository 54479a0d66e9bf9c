// The tags of the day's extremes, yesterday's extremes, the extremes the
// station keeps and the rain records.
#include "core/NumberText.h"
#include "publish/TagTable.h"
#include "formatting/ReadingFormat.h"

namespace publish {
namespace {

using fmt::converted;
using fmt::fahrenheitTag;
using fmt::inchesPerMm;
using fmt::inHgPerHpa;
using fmt::kmh;
using fmt::knots;
using fmt::mph;

using records::Box;
using fmt::StationForm;

// Passes today's taken wind maximum, read in gust form and 0 when stationExtremeNumber gives no
// number, to fmt::calmSpeedTag with the factor. The four gust tags below use this with 1, kmh, mph
// and knots, so the factor-1 tag shows the number as stationExtremeNumber gives it.
QString gustMax(const TagContext& c, double factor)
{
    return fmt::calmSpeedTag(fmt::stationExtremeNumber(c.ext.taken.windMax, StationForm::Gust).value_or(0), factor);
}

// A box of today's or yesterday's extremes.
QString today(const TagContext& c, Box b)
{
    // Reads box b of today's extremes. yesterday() reads the same box from c.ext.yesterday, and
    // both go through fmt::extreme, so a today tag and its yesterday tag are formatted alike.
    return fmt::extreme(c.ext.today[b]);
}
QString yesterday(const TagContext& c, Box b)
{
    return fmt::extreme(c.ext.yesterday[b]);
}

// A taken extreme in station units: the text, its number in °F, and its
// number converted.
QString station(std::optional<double> v, StationForm f = StationForm::Signed)
{
    // Signed is the default and is used for temperatures. The barometer and rain-rate tags pass
    // Plain.
    return fmt::stationExtreme(v, f);
}
QString fahrenheit(std::optional<double> v)
{
    // The number is taken in signed form like station(). An empty optional is handed on to
    // fahrenheitTag as it is, not replaced by 0.
    return fahrenheitTag(fmt::stationExtremeNumber(v, StationForm::Signed));
}
QString convertedTag(std::optional<double> v, double factor)
{
    // Unlike fahrenheit(), a missing extreme becomes 0 before conversion, so a missing pressure or
    // rain rate gives the conversion of 0 to two decimals rather than an empty value.
    return converted(fmt::stationExtremeNumber(v, StationForm::Plain).value_or(0), factor, 2);
}

// Each entry pairs a 14-character tag (two tildes, ten characters, two tildes) with a function of
// the TagContext. That shape is the window expandTemplate hands to its resolver. The "Today,
// station units" entries read the raw c.ext.taken values. The box entries read the formatted
// c.ext.today boxes.
const TagDef kTags[] = {
    // Today, main-window boxes.
    {"~~WEBTTMPMAX~~", [](const TagContext& c) { return today(c, Box::TempMax); }},
    {"~~WEBTTMPMIN~~", [](const TagContext& c) { return today(c, Box::TempMin); }},
    {"~~WEBTHUMMAX~~", [](const TagContext& c) { return today(c, Box::HumMax); }},
    {"~~WEBTHUMMIN~~", [](const TagContext& c) { return today(c, Box::HumMin); }},
    {"~~WEBTGSTMAX~~", [](const TagContext& c) { return today(c, Box::GustMax); }},
    {"~~WEBTBARMAX~~", [](const TagContext& c) { return today(c, Box::BarMax); }},
    {"~~WEBTBARMIN~~", [](const TagContext& c) { return today(c, Box::BarMin); }},
    {"~~WEBTRAINMX~~", [](const TagContext& c) { return today(c, Box::RainMax); }},
    // Today, station units.
    {"~~WEBTTPMAXC~~", [](const TagContext& c) { return station(c.ext.taken.tempMax); }},
    {"~~WEBTTPMAXF~~", [](const TagContext& c) { return fahrenheit(c.ext.taken.tempMax); }},
    {"~~WEBTTPMINC~~", [](const TagContext& c) { return station(c.ext.taken.tempMin); }},
    {"~~WEBTTPMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.taken.tempMin); }},
    {"~~WEBITPMAXC~~", [](const TagContext& c) { return station(c.ext.taken.inMax); }},
    {"~~WEBITPMAXF~~", [](const TagContext& c) { return fahrenheit(c.ext.taken.inMax); }},
    {"~~WEBITPMINC~~", [](const TagContext& c) { return station(c.ext.taken.inMin); }},
    {"~~WEBITPMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.taken.inMin); }},
    {"~~WBNWDAMXMS~~", [](const TagContext& c) { return gustMax(c, 1); }},
    {"~~WBNWDAMXKP~~", [](const TagContext& c) { return gustMax(c, kmh); }},
    {"~~WBNWDAMXMP~~", [](const TagContext& c) { return gustMax(c, mph); }},
    {"~~WBNWDAMXKT~~", [](const TagContext& c) { return gustMax(c, knots); }},
    {"~~WEBTBMAXMB~~", [](const TagContext& c) { return station(c.ext.taken.barMax, StationForm::Plain); }},
    {"~~WEBTBMAXIN~~", [](const TagContext& c) { return convertedTag(c.ext.taken.barMax, inHgPerHpa); }},
    {"~~WEBTBMINMB~~", [](const TagContext& c) { return station(c.ext.taken.barMin, StationForm::Plain); }},
    {"~~WEBTBMININ~~", [](const TagContext& c) { return convertedTag(c.ext.taken.barMin, inHgPerHpa); }},
    {"~~WEBTRNMXMM~~", [](const TagContext& c) { return station(c.ext.taken.rainRateMax, StationForm::Plain); }},
    {"~~WEBTRNMXIN~~", [](const TagContext& c) { return convertedTag(c.ext.taken.rainRateMax, inchesPerMm); }},
    // Today's dew point, wind chill, heat index and indoor extremes.
    {"~~WEBTDWPMAX~~", [](const TagContext& c) { return today(c, Box::DewMax); }},
    {"~~WEBTDWPMIN~~", [](const TagContext& c) { return today(c, Box::DewMin); }},
    {"~~WEBTDPMAXC~~", [](const TagContext& c) { return station(c.ext.taken.dewMax); }},
    {"~~WEBTDPMAXF~~", [](const TagContext& c) { return fahrenheit(c.ext.taken.dewMax); }},
    {"~~WEBTDPMINC~~", [](const TagContext& c) { return station(c.ext.taken.dewMin); }},
    {"~~WEBTDPMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.taken.dewMin); }},
    {"~~WEBTCHLMIN~~", [](const TagContext& c) { return today(c, Box::ChillMin); }},
    {"~~WEBTCLMINC~~", [](const TagContext& c) { return station(c.ext.taken.chillMin); }},
    {"~~WEBTCLMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.taken.chillMin); }},
    {"~~WEBTHIXMAX~~", [](const TagContext& c) { return today(c, Box::HiMax); }},
    {"~~WEBTHXMAXC~~",
     [](const TagContext& c) { return c.ext.taken.hiMax ? station(c.ext.taken.hiMax) : QStringLiteral("n.a."); }},
    {"~~WEBTHXMAXF~~",
     [](const TagContext& c) {
         // Both heat-index tags give the literal "n.a." when no heat-index maximum was taken. The
         // other temperature tags pass an empty value on to their formatter instead.
         return c.ext.taken.hiMax ? fahrenheit(c.ext.taken.hiMax) : QStringLiteral("n.a.");
     }},
    {"~~WEBTINTMAX~~", [](const TagContext& c) { return today(c, Box::InMax); }},
    {"~~WEBTINTMIN~~", [](const TagContext& c) { return today(c, Box::InMin); }},
    // Yesterday.
    {"~~WEBRAINYST~~", [](const TagContext& c) { return yesterday(c, Box::Rain); }},
    {"~~WEBYTMPMAX~~", [](const TagContext& c) { return yesterday(c, Box::TempMax); }},
    {"~~WEBYTMPMIN~~", [](const TagContext& c) { return yesterday(c, Box::TempMin); }},
    {"~~WEBYHUMMAX~~", [](const TagContext& c) { return yesterday(c, Box::HumMax); }},
    {"~~WEBYHUMMIN~~", [](const TagContext& c) { return yesterday(c, Box::HumMin); }},
    {"~~WEBYGSTMAX~~", [](const TagContext& c) { return yesterday(c, Box::GustMax); }},
    {"~~WEBYBARMAX~~", [](const TagContext& c) { return yesterday(c, Box::BarMax); }},
    {"~~WEBYBARMIN~~", [](const TagContext& c) { return yesterday(c, Box::BarMin); }},
    {"~~WEBYRAINMX~~", [](const TagContext& c) { return yesterday(c, Box::RainMax); }},
    {"~~WEBYDWPMAX~~", [](const TagContext& c) { return yesterday(c, Box::DewMax); }},
    {"~~WEBYDWPMIN~~", [](const TagContext& c) { return yesterday(c, Box::DewMin); }},
    {"~~WEBYCHLMIN~~", [](const TagContext& c) { return yesterday(c, Box::ChillMin); }},
    {"~~WEBYHIXMAX~~", [](const TagContext& c) { return yesterday(c, Box::HiMax); }},
    {"~~WEBYINTMAX~~", [](const TagContext& c) { return yesterday(c, Box::InMax); }},
    {"~~WEBYINTMIN~~", [](const TagContext& c) { return yesterday(c, Box::InMin); }},
    // The station's own extremes.
    {"~~WEBTTEMPHI~~", [](const TagContext& c) { return fmt::stationTemperatureRecord(c.cc.stationHigh, c.months); }},
    {"~~WEBTTEMPLO~~", [](const TagContext& c) { return fmt::stationTemperatureRecord(c.cc.stationLow, c.months); }},
    {"~~WEBTHUMIHI~~", [](const TagContext& c) { return fmt::stationHumidityHigh(c.cc.stationHumidity, c.months); }},
    {"~~WEBTHUMILO~~", [](const TagContext& c) { return fmt::stationHumidityLow(c.cc.stationHumidity, c.months); }},
    {"~~WEBTWINDHI~~", [](const TagContext& c) { return fmt::stationGustRecord(c.cc.stationGust, c.months); }},
    // Rain records.
    {"~~WEBLSTRAIN~~", [](const TagContext& c) { return num::display(c.rain.LastRain) + QLatin1Char(' ') + c.units.runit; }},
    {"~~WEBDAYSNRN~~", [](const TagContext& c) { return num::display(c.rain.DaySinceRain); }},
};

}  // namespace

// Returns a span over the namespace-level table, which lives for the whole program, so the span
// stays valid after the call.
std::span<const TagDef> dayRecordTags()
{
    return kTags;
}

}  // namespace publish
