/*
 * Resolves the summary page's template tags to text from the last MonthlySummary. Most tags name a
 * finished line and are looked up in a static table of pointers to its fields, which is built once
 * on first use. The rest need numbers, units, the rain accounting or the changeover word, and are
 * tested one by one afterwards. Any other tag yields an empty string. summaryTagResolver wraps
 * this lookup for the template scan.
 */
#include "records/SummaryTags.h"

#include "core/NumberText.h"
#include "core/Units.h"
#include "records/DayState.h"

#include <QHash>

namespace summary {
namespace {

using Field = QString MonthlySummary::*;

// The table holds pointers to members rather than copied texts, so each lookup returns the field
// as the latest summary left it.
const QHash<QString, Field>& lineTags()
{
    using M = MonthlySummary;
    // The rain-day tag takes the HTML list, whose entries end in "<br>", not the CR LF list.
    static const QHash<QString, Field> tags = {
        {QStringLiteral("~~SUMMAXTEMP~~"), &M::almmaxtemp},
        {QStringLiteral("~~SUMMINTEMP~~"), &M::almmintemp},
        {QStringLiteral("~~SUMMAXHUMI~~"), &M::almmaxhum},
        {QStringLiteral("~~SUMMINHUMI~~"), &M::almminhum},
        {QStringLiteral("~~SUMMAXDEWP~~"), &M::almmaxdew},
        {QStringLiteral("~~SUMMINDEWP~~"), &M::almmindew},
        {QStringLiteral("~~SUMMINCHIL~~"), &M::almminwc},
        {QStringLiteral("~~SUMMAXHIND~~"), &M::almmaxhi},
        {QStringLiteral("~~SUMMAXBARO~~"), &M::almmaxbar},
        {QStringLiteral("~~SUMMINBARO~~"), &M::almminbar},
        {QStringLiteral("~~SUMMAXWIND~~"), &M::almmaxwind},
        {QStringLiteral("~~SUMAXINTMP~~"), &M::almmaxintemp},
        {QStringLiteral("~~SUMININTMP~~"), &M::almminintemp},
        {QStringLiteral("~~SUMAVGTEMP~~"), &M::salmavtemp},
        {QStringLiteral("~~SUMAVMXTMP~~"), &M::almmavmaxtemp},
        {QStringLiteral("~~SUMAVMNTMP~~"), &M::almmavmintemp},
        {QStringLiteral("~~SUMAVGHUMI~~"), &M::salmavhum},
        {QStringLiteral("~~SUMAVMXHUM~~"), &M::almmavmaxhum},
        {QStringLiteral("~~SUMAVMNHUM~~"), &M::almmavminhum},
        {QStringLiteral("~~SUMAVDEWPT~~"), &M::salmavdew},
        {QStringLiteral("~~SUMAVMAXDP~~"), &M::almmavmaxdew},
        {QStringLiteral("~~SUMAVMINDP~~"), &M::almmavmindew},
        {QStringLiteral("~~SUBAVMINWC~~"), &M::almmavminwc},
        {QStringLiteral("~~SUBAVMAXHI~~"), &M::almmavmaxhi},
        {QStringLiteral("~~SUBAVGBARO~~"), &M::salmavbar},
        {QStringLiteral("~~SUBAVMXBAR~~"), &M::almmavmaxbar},
        {QStringLiteral("~~SUBAVMNBAR~~"), &M::almmavminbar},
        {QStringLiteral("~~SUBAVINTMP~~"), &M::salmavitemp},
        {QStringLiteral("~~SUBAVMXITP~~"), &M::almmavmaxintemp},
        {QStringLiteral("~~SUBAVMNITP~~"), &M::almmavminintemp},
        {QStringLiteral("~~SUBDAYWTRN~~"), &M::HTMLdayswrain},
        {QStringLiteral("~~SUBMXRNRAT~~"), &M::almmaxrain},
        {QStringLiteral("~~SUBRAINTOT~~"), &M::almmtotrain},
        {QStringLiteral("~~SUBMXAVWND~~"), &M::almmavmaxwind},
        {QStringLiteral("~~SUBMXAWDIR~~"), &M::almmavmaxwdir},
    };
    return tags;
}

}  // namespace

QString cotimestr(records::ChangeoverTime mode)
{
    // Any mode other than the two morning changeovers gives "Midnight".
    switch (mode) {
    case records::ChangeoverTime::NineAm: return QStringLiteral("9:00am");
    case records::ChangeoverTime::TenAm: return QStringLiteral("10:00am");
    case records::ChangeoverTime::Midnight: break;
    }
    return QStringLiteral("Midnight");
}

QString Sumresolvtag(const MonthlySummary& s, const RainAccounting& rain, const UnitState& units,
                     const QString& tag)
{
    const auto& lines = lineTags();
    // Table tags are answered first, and a tag found there never reaches the checks below.
    if (const auto it = lines.constFind(tag); it != lines.constEnd())
        return s.*(it.value());
    if (tag == QLatin1String("~~SUBRAINDYS~~"))
        return num::display(s.nmraindays);
    if (tag == QLatin1String("~~SUBDAYSNRN~~"))
        return num::display(rain.DaySinceRain);
    // LastRain and DaySinceRain come from the rain accounting, not from the summary. LastRain is
    // shown in single precision and followed by the rain unit.
    if (tag == QLatin1String("~~SUBLSTRAIN~~"))
        return num::display(rain.LastRain, num::Precision::Single) + QLatin1Char(' ') + units.runit;
    if (tag == QLatin1String("~~SUBCHGTIME~~"))
        return cotimestr(s.mode);
    // The period covered: the day number and month name of the first day, "to" followed by two
    // spaces, then the last record's DATE and MONTH texts as stored.
    if (tag == QLatin1String("~~SUBPERCOVD~~"))
        return num::display(s.startrepdate) + QLatin1Char(' ') + s.startrepmonth + QStringLiteral(" to  ")
            + s.lastDate + QLatin1Char(' ') + s.lastMonth;
    if (tag == QLatin1String("~~OSTRELMSG!~~"))
        return QStringLiteral("This summary was made by the Ostrel weather station program<BR>");
    // Unknown tags, including those that differ only in case, resolve to empty text.
    return {};
}

TagResolver summaryTagResolver(const MonthlySummary& s, const RainAccounting& rain, const UnitState& units)
{
    // The resolver captures references, so each call reads the summary, rain and units as they are
    // at that moment.
    return [&s, &rain, &units](const QString& tag) { return Sumresolvtag(s, rain, units, tag); };
}

}  // namespace summary
