/*
 * Builds the conversion pop-up's title and lines for a value box from a fixed table keyed by the
 * box's name. Each row gives a title, a kind that picks the formatter, and a source function that
 * reads the box's number in station units from the context. The source also reports why there is
 * no usable number. unitPopupText finds the row and turns a missing number into one explanatory
 * line; otherwise it formats the number by kind. Rows without a title still count as handled boxes
 * for the hover placement.
 */
#include "ui/UnitPopup.h"

#include "formatting/ReadingFormat.h"
#include "ui/UnitConverter.h"

const char* const kNoReadingYet = "No reading yet";
const char* const kNoValidReading = "No valid reading";

namespace {

// Kind picks the fmt pop-up formatter. DewPoint and PressureShort are Temperature and Pressure
// called with extra arguments, and None marks rows without a pop-up.
enum class Kind { None, Temperature, DewPoint, HeatIndex, Wind, Pressure, PressureShort, RainRate, Rain };

// What a box's pop-up converts: the number behind the box in station units,
// or why there is none (no reading yet, a faulty one, a heat index below
// its threshold).
struct Source {
    // Only Number carries a value. A Source built from a Shows alone has value 0, which
    // unitPopupText never reads.
    enum class Shows { NoReadingYet, NoValidReading, BelowThreshold, Number } shows = Shows::NoReadingYet;
    double value = 0;
};

Source numberOf(double v)
{
    return {Source::Shows::Number, v};
}

// A reading's box: nothing before the first reading, "Error" on a sensor
// error, otherwise the number when there is one.
Source reading(const qty::Quantity& q, std::optional<double> number)
{
    // The error flag is tested first, so a sensor error reads as not valid even before any
    // reading. A reading whose formatter gives no number is also not valid.
    if (q.error)
        return {Source::Shows::NoValidReading};
    if (q.is(qty::State::None))
        return {Source::Shows::NoReadingYet};
    if (!number)
        return {Source::Shows::NoValidReading};
    return numberOf(*number);
}

// A box of today's extremes: nothing while it is empty, otherwise the
// extreme as the day's processing last took it when it has.
Source extreme(const qty::ShownExtreme& box, std::optional<double> number)
{
    // Only an empty box counts as no reading yet. A box that shows something while no extreme
    // number was taken is not valid.
    if (box.shows == qty::Shows::Nothing)
        return {Source::Shows::NoReadingYet};
    if (!number)
        return {Source::Shows::NoValidReading};
    return numberOf(*number);
}

Source extreme(const UnitConverterContext& p, records::Box b, std::optional<double> taken,
               fmt::StationForm form = fmt::StationForm::Plain)
{
    // The taken extreme becomes a station number in the given form (Gust for the wind maximum).
    // The box's own state then decides between empty, invalid and number.
    return extreme(p.ext.today[b], fmt::stationExtremeNumber(taken, form));
}

struct Entry {
    const char* box;
    const char* title;  // nullptr: no pop-up
    Kind kind;
    Source (*source)(const UnitConverterContext&);
};

// Searched in order by exact, case-sensitive name. Rows with a null title and source handle the
// hover but give no texts.
const Entry kEntries[] = {
    {"Text2_0", "Current outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return reading(p.cc.outdoorTemp, fmt::stationNumber(p.cc.outdoorTemp)); }},
    {"Text2_1", nullptr, Kind::None, nullptr},
    {"Text2_2", "Current average wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return reading(p.cc.averageWind, fmt::speedNumber(p.cc.averageWind)); }},
    {"Text2_3", "Current barometric pressure", Kind::Pressure,
     [](const UnitConverterContext& p) { return reading(p.cc.pressure, fmt::stationNumber(p.cc.pressure)); }},
    {"Text2_4", nullptr, Kind::None, nullptr},
    {"Text2_5", "Current dew point", Kind::DewPoint,
     [](const UnitConverterContext& p) {
         const qty::Quantity& d = p.cc.dewPoint;
         // The dew point is taken raw from the quantity, only while its state is Value, with no
         // formatter between.
         return reading(d, d.is(qty::State::Value) ? std::optional<double>(d.value) : std::nullopt);
     }},
    {"Text2_6", "Current wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return reading(p.cc.gust, fmt::gustMetres(p.cc.gust)); }},
    {"Text2_7", nullptr, Kind::None, nullptr},
    {"Text2_8", "Current indoor temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return reading(p.cc.indoorTemp, fmt::stationNumber(p.cc.indoorTemp)); }},
    {"Text2_9", nullptr, Kind::None, nullptr},
    {"TxtHeatInd", "Current heat index", Kind::HeatIndex,
     [](const UnitConverterContext& p) {
         const qty::HeatIndex& h = p.cc.heatIndex;
         // Not available without an error means below threshold. With the error flag set it falls
         // through to reading() and shows as not valid.
         if (!h.error && h.is(qty::State::NotAvailable))
             return Source{Source::Shows::BelowThreshold};
         return reading(h, fmt::stationNumber(h));
     }},
    {"TxtWindChill", "Current wind chill", Kind::Temperature,
     [](const UnitConverterContext& p) { return reading(p.cc.chill, fmt::stationNumber(p.cc.chill)); }},
    {"TxtPeakRain", "Current peak rainfall rate", Kind::RainRate,
     [](const UnitConverterContext& p) { return reading(p.cc.rainRate, p.cc.rainRate.value); }},
    {"TxtTempMax", "Maximum outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return extreme(p, records::Box::TempMax, p.ext.taken.tempMax); }},
    {"TxtTempMin", "Minimum outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return extreme(p, records::Box::TempMin, p.ext.taken.tempMin); }},
    {"TxtBarMax", "Maximum barometric pressure", Kind::Pressure,
     [](const UnitConverterContext& p) { return extreme(p, records::Box::BarMax, p.ext.taken.barMax); }},
    {"TxtBarMin", "Minimum barometric pressure", Kind::PressureShort,
     [](const UnitConverterContext& p) { return extreme(p, records::Box::BarMin, p.ext.taken.barMin); }},
    {"TxtGustMax", "Maximum wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return extreme(p, records::Box::GustMax, p.ext.taken.windMax, fmt::StationForm::Gust); }},
    {"TxtRainMax", "Maximum peak rainfall rate", Kind::RainRate,
     [](const UnitConverterContext& p) { return extreme(p, records::Box::RainMax, p.ext.taken.rainRateMax); }},
    {"TxtRainLH", "Rainfall in last hour", Kind::Rain,
     [](const UnitConverterContext& p) {
         const qty::RainLastHour& r = p.rainRing.hour;
         // Empty when the box was emptied, or when neither the shown sum nor the baseline holds a
         // value. With either set but no sum yet, it is not valid.
         if (r.boxEmptied || (!r.shown.is(qty::State::Value) && !r.baseline.is(qty::State::Value)))
             return Source{Source::Shows::NoReadingYet};
         if (!r.sum)
             return Source{Source::Shows::NoValidReading};
         return numberOf(fmt::rainLastHourNumber(r));
     }},
    {"TxtRainToday", "Rainfall today", Kind::Rain,
     [](const UnitConverterContext& p) {
         // The taken rain total is used only when it shows a value. The Rain box's own state still
         // decides whether the pop-up says no reading yet.
         const qty::ShownExtreme& taken = p.ext.rainTodayTaken;
         return extreme(p.ext.today[records::Box::Rain],
                        taken.shows == qty::Shows::Value ? std::optional<double>(fmt::stationValue(taken.value))
                                                         : std::nullopt);
     }},
};

const Entry* find(const QString& box)
{
    // The first row with a matching name wins.
    for (const Entry& e : kEntries)
        if (box == QLatin1String(e.box))
            return &e;
    return nullptr;
}

}  // namespace

bool hasUnitPopupHandler(const QString& box)
{
    return find(box) != nullptr;
}

std::optional<UnitPopupText> unitPopupText(const UnitConverterContext& p, const QString& box)
{
    const Entry* e = find(box);
    // An unknown box and a row without a title both give no texts.
    if (!e || !e->title)
        return std::nullopt;
    UnitPopupText out;
    out.title = QString::fromUtf8(e->title);
    const Source s = e->source(p);
    // A box that shows nothing yet, or shows a sensor fault, has no value to
    // convert: say so rather than convert a number that was never read.
    switch (s.shows) {
    case Source::Shows::NoReadingYet: out.lines = QString::fromLatin1(kNoReadingYet); return out;
    case Source::Shows::NoValidReading: out.lines = QString::fromLatin1(kNoValidReading); return out;
    case Source::Shows::BelowThreshold: out.lines = QStringLiteral("Below calculation threshold"); return out;
    case Source::Shows::Number: break;
    }
    const double v = s.value;
    switch (e->kind) {
    case Kind::Temperature:
    case Kind::HeatIndex: out.lines = fmt::popupTemperature(v); break;
    // The dew point as kept, at single precision.
    case Kind::DewPoint: out.lines = fmt::popupTemperature(v, true, QStringLiteral("  ")); break;
    case Kind::Wind: out.lines = fmt::popupWind(v); break;
    case Kind::Pressure: out.lines = fmt::popupPressure(v); break;
    case Kind::PressureShort: out.lines = fmt::popupPressure(v, true); break;
    case Kind::RainRate: out.lines = fmt::popupRainRate(v); break;
    case Kind::Rain: out.lines = fmt::popupRain(v); break;
    // Only untitled rows have Kind None, and those returned earlier.
    case Kind::None: return std::nullopt;
    }
    return out;
}
