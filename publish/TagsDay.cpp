// The tags of the day's extremes, yesterday's extremes, the extremes the
// station keeps and the rain records.
#include "core/NumberText.h"
#include "publish/TagRules.h"
#include "publish/TagTable.h"

namespace publish {
namespace {

using namespace rules;

QString gustMax(const TagContext& c, double factor)
{
    return calm(c.ext.rawNumber.windmax.value_or(0), factor);
}

const TagDef kTags[] = {
    // Today, main-window boxes.
    {"~~WEBTTMPMAX~~", [](const TagContext& c) { return c.ext.TxtTempMax.Text; }},
    {"~~WEBTTMPMIN~~", [](const TagContext& c) { return c.ext.TxtTempMin.Text; }},
    {"~~WEBTHUMMAX~~", [](const TagContext& c) { return c.ext.TxtHumMax.Text; }},
    {"~~WEBTHUMMIN~~", [](const TagContext& c) { return c.ext.TxtHumMin.Text; }},
    {"~~WEBTGSTMAX~~", [](const TagContext& c) { return c.ext.TxtGustMax.Text; }},
    {"~~WEBTBARMAX~~", [](const TagContext& c) { return c.ext.TxtBarMax.Text; }},
    {"~~WEBTBARMIN~~", [](const TagContext& c) { return c.ext.TxtBarMin.Text; }},
    {"~~WEBTRAINMX~~", [](const TagContext& c) { return c.ext.TxtRainMax.Text; }},
    // Today, station units.
    {"~~WEBTTPMAXC~~", [](const TagContext& c) { return c.ext.rawdouthitemp; }},
    {"~~WEBTTPMAXF~~", [](const TagContext& c) { return fahrenheit(c.ext.rawNumber.tempMax); }},
    {"~~WEBTTPMINC~~", [](const TagContext& c) { return c.ext.rawdoutlotemp; }},
    {"~~WEBTTPMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.rawNumber.tempMin); }},
    {"~~WEBITPMAXC~~", [](const TagContext& c) { return c.ext.rawdinhitemp; }},
    {"~~WEBITPMAXF~~", [](const TagContext& c) { return fahrenheit(c.ext.rawNumber.inMax); }},
    {"~~WEBITPMINC~~", [](const TagContext& c) { return c.ext.rawdinlotemp; }},
    {"~~WEBITPMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.rawNumber.inMin); }},
    {"~~WBNWDAMXMS~~", [](const TagContext& c) { return gustMax(c, 1); }},
    {"~~WBNWDAMXKP~~", [](const TagContext& c) { return gustMax(c, kmh); }},
    {"~~WBNWDAMXMP~~", [](const TagContext& c) { return gustMax(c, mph); }},
    {"~~WBNWDAMXKT~~", [](const TagContext& c) { return gustMax(c, knots); }},
    {"~~WEBTBMAXMB~~", [](const TagContext& c) { return c.ext.rawmaxbar; }},
    {"~~WEBTBMAXIN~~", [](const TagContext& c) { return converted(c.ext.rawNumber.maxbar.value_or(0), inHgPerHpa, 2); }},
    {"~~WEBTBMINMB~~", [](const TagContext& c) { return c.ext.rawminbar; }},
    {"~~WEBTBMININ~~", [](const TagContext& c) { return converted(c.ext.rawNumber.minbar.value_or(0), inHgPerHpa, 2); }},
    {"~~WEBTRNMXMM~~", [](const TagContext& c) { return c.ext.rawrainratemax; }},
    {"~~WEBTRNMXIN~~", [](const TagContext& c) { return converted(c.ext.rawNumber.rainratemax.value_or(0), inchesPerMm, 2); }},
    // Today's dew point, wind chill, heat index and indoor extremes.
    {"~~WEBTDWPMAX~~", [](const TagContext& c) { return additionalText(c, 1); }},
    {"~~WEBTDWPMIN~~", [](const TagContext& c) { return additionalText(c, 2); }},
    {"~~WEBTDPMAXC~~", [](const TagContext& c) { return c.ext.rawdewmax; }},
    {"~~WEBTDPMAXF~~", [](const TagContext& c) { return fahrenheit(c.ext.rawNumber.dewMax); }},
    {"~~WEBTDPMINC~~", [](const TagContext& c) { return c.ext.rawdewmin; }},
    {"~~WEBTDPMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.rawNumber.dewMin); }},
    {"~~WEBTCHLMIN~~", [](const TagContext& c) { return additionalText(c, 3); }},
    {"~~WEBTCLMINC~~", [](const TagContext& c) { return c.ext.rawchillmin; }},
    {"~~WEBTCLMINF~~", [](const TagContext& c) { return fahrenheit(c.ext.rawNumber.chillMin); }},
    {"~~WEBTHIXMAX~~", [](const TagContext& c) { return additionalText(c, 4); }},
    {"~~WEBTHXMAXC~~",
     [](const TagContext& c) { return c.ext.rawhimax.isEmpty() ? QStringLiteral("n.a.") : c.ext.rawhimax; }},
    {"~~WEBTHXMAXF~~",
     [](const TagContext& c) {
         return c.ext.rawhimax.isEmpty() ? QStringLiteral("n.a.") : fahrenheit(c.ext.rawNumber.hiMax);
     }},
    {"~~WEBTINTMAX~~", [](const TagContext& c) { return additionalText(c, 5); }},
    {"~~WEBTINTMIN~~", [](const TagContext& c) { return additionalText(c, 6); }},
    // Yesterday.
    {"~~WEBRAINYST~~", [](const TagContext& c) { return c.ext.TxtRainYest.Text; }},
    {"~~WEBYTMPMAX~~", [](const TagContext& c) { return c.ext.TxtYTempMax.Text; }},
    {"~~WEBYTMPMIN~~", [](const TagContext& c) { return c.ext.TxtYTempMin.Text; }},
    {"~~WEBYHUMMAX~~", [](const TagContext& c) { return c.ext.TxtYHumMax.Text; }},
    {"~~WEBYHUMMIN~~", [](const TagContext& c) { return c.ext.TxtYHumMin.Text; }},
    {"~~WEBYGSTMAX~~", [](const TagContext& c) { return c.ext.TxtYGustMax.Text; }},
    {"~~WEBYBARMAX~~", [](const TagContext& c) { return c.ext.TxtYBarMax.Text; }},
    {"~~WEBYBARMIN~~", [](const TagContext& c) { return c.ext.TxtYBarMin.Text; }},
    {"~~WEBYRAINMX~~", [](const TagContext& c) { return c.ext.TxtYRainMax.Text; }},
    {"~~WEBYDWPMAX~~", [](const TagContext& c) { return additionalText(c, 7); }},
    {"~~WEBYDWPMIN~~", [](const TagContext& c) { return additionalText(c, 8); }},
    {"~~WEBYCHLMIN~~", [](const TagContext& c) { return additionalText(c, 9); }},
    {"~~WEBYHIXMAX~~", [](const TagContext& c) { return additionalText(c, 10); }},
    {"~~WEBYINTMAX~~", [](const TagContext& c) { return additionalText(c, 11); }},
    {"~~WEBYINTMIN~~", [](const TagContext& c) { return additionalText(c, 12); }},
    // The station's own extremes.
    {"~~WEBTTEMPHI~~", [](const TagContext& c) { return c.cc.TxtOShi.Text; }},
    {"~~WEBTTEMPLO~~", [](const TagContext& c) { return c.cc.TxtOSLo.Text; }},
    {"~~WEBTHUMIHI~~", [](const TagContext& c) { return c.cc.TxtOsHumHi.Text; }},
    {"~~WEBTHUMILO~~", [](const TagContext& c) { return c.cc.TxtOsHumLo.Text; }},
    {"~~WEBTWINDHI~~", [](const TagContext& c) { return c.cc.TxtWindHiG.Text; }},
    // Rain records.
    {"~~WEBLSTRAIN~~", [](const TagContext& c) { return num::display(c.rain.LastRain) + QLatin1Char(' ') + c.units.runit; }},
    {"~~WEBDAYSNRN~~", [](const TagContext& c) { return num::display(c.rain.DaySinceRain); }},
};

}  // namespace

std::span<const TagDef> dayRecordTags()
{
    return kTags;
}

}  // namespace publish
