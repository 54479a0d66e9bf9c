// The tags of the reading's time, the sun, the station's place, the units,
// the web comments, the file tag, the credit line and the mail headings.
#include "publish/TagRules.h"
#include "publish/TagTable.h"
#include "publish/WebFileTag.h"

namespace publish {
namespace {

using namespace rules;

// Hands the two changeover times from the units and the AddOneHour setting to changeoverWord,
// which chooses the text.
QString changeoverTime(const TagContext& c)
{
    return changeoverWord(c.units.tmidnight, c.units.tnineam, c.settings.changeover.AddOneHour);
}

// The mail heading: the title of the mail settings for a data or changeover
// mail and for pages; in an alarm mail the alarm heading goes into the body
// at the tag's place and the tag itself gives nothing.
QString mailHeading(const TagContext& c)
{
    // Mail headings end their lines with CR LF, and the heading is followed by one blank line.
    const QString crlf = QStringLiteral("\r\n");
    const QString& line = c.upload.dsection;
    // Taken only for an alarm mail built with a mail context. A page, which has no c.mail, always
    // goes to the title branch below, even when alrmmail is set.
    if (c.mail && c.alarm.alrmmail) {
        // With no message body to write into, nothing is added, but the tag still gives an empty
        // string.
        if (c.mail->mailmsg)
            *c.mail->mailmsg += QStringLiteral("Automatic ALARM email from Ostrel 2.02") + crlf
                                + QStringLiteral("This email was sent because ") + c.alarm.AlarmReason + crlf
                                + line + crlf + crlf;
        return {};
    }
    // Example: a title "Weather" and section line "Station" give "Weather\r\nStation\r\n\r\n".
    return c.settings.internet.mail.MailTitle + crlf + line + crlf + crlf;
}

// changeoverTime and mailHeading are used directly as the tag functions. The other entries wrap
// their formatting in lambdas.
const TagDef kTags[] = {
    // Time of the reading.
    {"~~WEBTIMENOW~~", [](const TagContext& c) { return fmt::clockTime(c.clock); }},
    {"~~WEBTIMENHR~~", [](const TagContext& c) { return fmt::clockField(c.clock, fmt::ClockField::Hour); }},
    {"~~WEBTIMENMI~~", [](const TagContext& c) { return fmt::clockField(c.clock, fmt::ClockField::Minute); }},
    {"~~WEBTIMENSE~~", [](const TagContext& c) { return fmt::clockField(c.clock, fmt::ClockField::Second); }},
    {"~~WEBDATENOW~~", [](const TagContext& c) { return fmt::clockDay(c.clock); }},
    {"~~WEBMNTHNOW~~", [](const TagContext& c) { return fmt::clockMonth(c.clock, c.months); }},
    {"~~WEBUTCTIME~~", [](const TagContext& c) { return c.utc.webutctime; }},
    {"~~WEBUTCDATE~~", [](const TagContext& c) { return c.utc.webutcdate; }},
    {"~~WEBCHNGTIM~~", changeoverTime},
    // Sun.
    {"~~WEBSUNRISE~~", [](const TagContext& c) { return c.sun.websunrise; }},
    {"~~WEBSUNSETS~~", [](const TagContext& c) { return c.sun.websunset; }},
    {"~~WEBTSUNRIS~~", [](const TagContext& c) { return c.sun.twebsunrise; }},
    {"~~WEBTSUNSET~~", [](const TagContext& c) { return c.sun.twebsunset; }},
    {"~~WBNSUNRISE~~", [](const TagContext& c) { return c.sun.numwebsunrise; }},
    {"~~WBNSUNSETS~~", [](const TagContext& c) { return c.sun.numwebsunset; }},
    {"~~WBNTSUNRIS~~", [](const TagContext& c) { return c.sun.numtwebsunrise; }},
    {"~~WBNTSUNSET~~", [](const TagContext& c) { return c.sun.numtwebsunset; }},
    {"~~WEBTWIRISE~~", [](const TagContext& c) { return c.sun.webtwstart; }},
    {"~~WEBTWISETS~~", [](const TagContext& c) { return c.sun.webtwend; }},
    {"~~WBNTWIRISE~~", [](const TagContext& c) { return c.sun.nwebtwstart; }},
    {"~~WBNTWISETS~~", [](const TagContext& c) { return c.sun.nwebtwend; }},
    {"~~WEBSOLNOON~~", [](const TagContext& c) { return c.sun.websolarnoon; }},
    {"~~WEBVISLITE~~", [](const TagContext& c) { return c.sun.webvislight; }},
    {"~~WEBDAYLGTH~~", [](const TagContext& c) { return c.sun.webdaylength; }},
    // Place.
    {"~~WEBLATITUD~~", [](const TagContext& c) { return degreesMinutesSeconds(c.settings.location.Latitude, true); }},
    {"~~WEBLONGITD~~", [](const TagContext& c) { return degreesMinutesSeconds(c.settings.location.Longitude, false); }},
    // Units.
    {"~~WEBTEMPUNT~~", [](const TagContext& c) { return c.units.tunit.trimmed(); }},
    {"~~WEBRAINUNT~~", [](const TagContext& c) { return c.units.runit.trimmed(); }},
    {"~~WEBWINDUNT~~", [](const TagContext& c) { return c.units.wunit.trimmed(); }},
    {"~~WEBBAROUNT~~", [](const TagContext& c) { return c.units.bunit.trimmed(); }},
    // Texts.
    {"~~WEBCOMMENT~~", [](const TagContext& c) { return c.settings.comments.WebComment; }},
    {"~~WEBCOMENT2~~", [](const TagContext& c) { return c.settings.comments.WebComment2; }},
    {"~~WEBFILETAG~~", [](const TagContext& c) { return readWebFileTag(c.folder); }},
    {"~~OSTRELMSG!~~",
     [](const TagContext&) {
         // Ignores the context and always gives the same small-font HTML credit line, followed by
         // a <br>.
         return QStringLiteral("<font size=\"1\">Weather pages by Ostrel 2.02, the weather station program of the "
                               "Ostrel developers</font><br>");
     }},
    {"~~WEBSMSHDRM~~", [](const TagContext& c) { return c.mail ? c.mail->SMSmsg : QString(); }},
    {"~~WEBMLTITLE~~", mailHeading, false},
};

}  // namespace

// Returns a span over the static table, valid for the whole program.
std::span<const TagDef> timePlaceTextTags()
{
    return kTags;
}

}  // namespace publish
