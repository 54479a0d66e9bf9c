/*
 * Compares every number the program keeps beside a text with what that text reads, each read the
 * way one of the program's consumers (graphs, pages, unit pop-ups, export files) read it. Check
 * writes one line per disagreement into the list that keptNumberMismatches returns. The current
 * conditions, the rain ring, the alarm, today's extremes and the additional-data window are each
 * visited in turn. The checks read the program and never change it.
 */
#include "app/identity/KeptNumbers.h"

#include "app/Program.h"
#include "core/NumberText.h"
#include "core/ValueHelpers.h"

#include <QRegularExpression>

#include <optional>

namespace identity {
namespace {

// Holds a reference to the caller's list, so that list must outlive the Check.
class Check {
public:
    explicit Check(QStringList& out) : out_(out) {}

    void same(const char* name, const QString& text, double reads, double kept)
    {
        // Exact equality with no tolerance: a text rounded differently from its kept number is
        // reported.
        if (reads != kept)
            out_ << QStringLiteral("%1: text \"%2\" reads %3, kept %4")
                        .arg(QLatin1String(name), text, num::dot(reads), num::dot(kept));
    }
    void same(const char* name, const QString& text, std::optional<double> reads, std::optional<double> kept)
    {
        // A text that reads as a number while the kept value is empty, or the reverse, gives one
        // line; values are compared only when both are present.
        if (reads.has_value() != kept.has_value())
            out_ << QStringLiteral("%1: text \"%2\" %3 a number, kept %4")
                        .arg(QLatin1String(name), text, reads ? QStringLiteral("is") : QStringLiteral("is not"),
                             kept ? num::dot(*kept) : QStringLiteral("none"));
        else if (reads)
            same(name, text, *reads, *kept);
    }
    // A station-unit text as the unit pop-up read it: a number only when the
    // text starts with one, a "," read as the decimal point.
    void reading(const char* name, const QString& text, std::optional<double> kept)
    {
        // The text must have a digit, or a point followed by a digit, after optional spaces and a
        // sign. So "--" reads as no number, and a kept empty value then agrees with it.
        static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\s*(\\d|\\.\\d)"));
        std::optional<double> reads;
        if (number.match(text).hasMatch())
            reads = num::val(helpers::repcomma(text));
        same(name, text, reads, kept);
    }
    // A box's leading number, as the export files took it.
    void leading(const char* name, const QString& text, const num::Shown& kept)
    {
        // The kept number's leading() is set against num::val of the whole text as shown.
        same(name, text, num::val(text), kept.leading());
    }

private:
    QStringList& out_;
};

}  // namespace

QStringList keptNumberMismatches(const Program& p)
{
    QStringList out;
    Check check(out);
    // The value boxes and the station-unit texts below are read from the station link's current
    // conditions.
    const CurrentConditions& c = p.stationLink.cc;

    // The value boxes as the graphs took them: "," read as the decimal point,
    // the direction's number after its "Avg. ".
    static const char* const boxNames[ValueBox::Count] = {"Text2_0", "Text2_1", "Text2_2", "Text2_3", "Text2_4",
                                                          "Text2_5", "Text2_6", "Text2_7", "Text2_8", "Text2_9"};
    for (int i = 0; i < ValueBox::Count; ++i) {
        const QString text = c.Text2[i].Text;
        // The direction box begins with "Avg. ", five characters: "Avg. 270" gives "270". Every
        // other box is only trimmed.
        const QString number = i == ValueBox::WindDirection ? text.mid(5) : text.trimmed();
        // The kept number is taken through commaAsPoint, matching the repcomma on the text side.
        check.same(boxNames[i], text, num::val(helpers::repcomma(number)), c.Text2Number[i].commaAsPoint());
    }

    // The station-unit texts as the pages' Fahrenheit and converted tags took them.
    const CurrentConditions::RawNumbers& r = c.rawNumber;
    // These six temperatures are read with num::parse, which yields an optional number. The rain
    // total below uses num::val instead.
    check.same("rawostemp", c.rawostemp, num::parse(c.rawostemp), r.ostemp);
    check.same("rawintemp", c.rawintemp, num::parse(c.rawintemp), r.intemp);
    check.same("rawhind", c.rawhind, num::parse(c.rawhind), r.hind);
    check.same("rawdew", c.rawdew, num::parse(c.rawdew), r.dew);
    check.same("rawwetbulb", c.rawwetbulb, num::parse(c.rawwetbulb), r.wetbulb);
    check.same("rawchill", c.rawchill, num::parse(c.rawchill), r.chill);
    check.reading("rawbaro", c.rawbaro, r.baro);
    check.reading("rawwindas", c.rawwindas, r.windas);
    check.same("rawtotr", c.rawtotr, num::val(c.rawtotr), r.totr);
    // The last hour's rain is kept on the rain ring, not on the current conditions.
    check.reading("rawrainlh", p.stationLink.rainRing.rawrainlh, p.stationLink.rainRing.rawrainlhNumber);
    check.reading("mswindgs", c.mswindgs, r.mswindgs);
    check.same("wtnalrmwind", p.stationLink.alarm.wtnalrmwind, num::val(p.stationLink.alarm.wtnalrmwind), p.stationLink.alarm.wtnalrmwindNumber);

    // Today's station-unit texts as the unit pop-ups and the pages took them.
    const DayExtremes& e = p.dayRecords.ext;
    const DayExtremes::RawNumbers& x = e.rawNumber;
    check.reading("rawdouthitemp", e.rawdouthitemp, x.tempMax);
    check.reading("rawdoutlotemp", e.rawdoutlotemp, x.tempMin);
    check.reading("rawmaxbar", e.rawmaxbar, x.maxbar);
    check.reading("rawminbar", e.rawminbar, x.minbar);
    check.reading("rawwindmax", e.rawwindmax, x.windmax);
    check.reading("rawrainratemax", e.rawrainratemax, x.rainratemax);
    check.reading("rawraintoday", e.rawraintoday, x.raintoday);
    check.reading("rawdinhitemp", e.rawdinhitemp, x.inMax);
    check.reading("rawdinlotemp", e.rawdinlotemp, x.inMin);
    check.reading("rawdewmax", e.rawdewmax, x.dewMax);
    check.reading("rawdewmin", e.rawdewmin, x.dewMin);
    check.reading("rawchillmin", e.rawchillmin, x.chillMin);
    check.reading("rawhimax", e.rawhimax, x.hiMax);

    // Today's boxes and the wet bulb as the export files took them.
    const records::TodayBoxNumbers& n = e.boxNumber;
    // Only entries 1–6 and 13 of the additional-data window's boxes are checked.
    const TextBox* a = p.stationLink.additional.Text;
    check.leading("TxtTempMax", e.TxtTempMax.Text, n.tempMax);
    check.leading("TxtTempMin", e.TxtTempMin.Text, n.tempMin);
    check.leading("TxtHumMax", e.TxtHumMax.Text, n.humMax);
    check.leading("TxtHumMin", e.TxtHumMin.Text, n.humMin);
    check.leading("TxtRainMax", e.TxtRainMax.Text, n.rainMax);
    check.leading("TxtBarMax", e.TxtBarMax.Text, n.barMax);
    check.leading("TxtBarMin", e.TxtBarMin.Text, n.barMin);
    check.leading("TxtGustMax", e.TxtGustMax.Text, n.gustMax);
    check.leading("Text1", a[1].Text, n.dewMax);
    check.leading("Text2", a[2].Text, n.dewMin);
    check.leading("Text3", a[3].Text, n.chillMin);
    check.leading("Text4", a[4].Text, n.hiMax);
    check.leading("Text5", a[5].Text, n.inMax);
    check.leading("Text6", a[6].Text, n.inMin);
    // The wet bulb's kept number sits on the current conditions, not among today's box numbers.
    check.leading("Text13", a[13].Text, c.wetbulbBoxNumber);
    // The list is empty when every text agrees with its kept number.
    return out;
}

}  // namespace identity
