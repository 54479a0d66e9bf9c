#include "ui/UnitPopup.h"

#include "ui/UnitConverter.h"
#include "core/ValueHelpers.h"

const char* const kNoReadingYet = "No reading yet";
const char* const kNoValidReading = "No valid reading";

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString R(double value, int decimals)
{
    return num::display(num::roundHalfEven(value, decimals));
}

enum class Kind { None, Temperature, DewPoint, HeatIndex, Wind, Pressure, PressureShort, RainRate, Rain };

// What a box's pop-up reads: the box (to know whether it shows a reading at
// all) and the station-unit number kept beside the box's station-unit text,
// none while that text holds no number.
struct Source {
    const TextBox* box = nullptr;
    std::optional<double> value;
    num::Precision precision = num::Precision::Double;
};

struct Entry {
    const char* box;
    const char* title;  // nullptr: no pop-up
    Kind kind;
    Source (*source)(const UnitConverterContext&);
};

Source number(const TextBox& box, std::optional<double> value) { return {&box, value}; }

const Entry kEntries[] = {
    {"Text2_0", "Current outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return number(p.cc.Text2[ValueBox::OutdoorTemp], p.cc.rawNumber.ostemp); }},
    {"Text2_1", nullptr, Kind::None, nullptr},
    {"Text2_2", "Current average wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return number(p.cc.Text2[ValueBox::AverageWind], p.cc.rawNumber.windas); }},
    {"Text2_3", "Current barometric pressure", Kind::Pressure,
     [](const UnitConverterContext& p) { return number(p.cc.Text2[ValueBox::Barometer], p.cc.rawNumber.baro); }},
    {"Text2_4", nullptr, Kind::None, nullptr},
    {"Text2_5", "Current dew point", Kind::DewPoint,
     [](const UnitConverterContext& p) {
         // The dew point is read as kept, in single precision, while it can
         // be calculated.
         Source s{&p.cc.Text2[ValueBox::DewPoint], std::nullopt, num::Precision::Single};
         if (p.cc.rawNumber.dew)
             s.value = p.cc.dewnative;
         return s;
     }},
    {"Text2_6", "Current wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return number(p.cc.Text2[ValueBox::Gust], p.cc.rawNumber.mswindgs); }},
    {"Text2_7", nullptr, Kind::None, nullptr},
    {"Text2_8", "Current indoor temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return number(p.cc.Text2[ValueBox::IndoorTemp], p.cc.rawNumber.intemp); }},
    {"Text2_9", nullptr, Kind::None, nullptr},
    {"TxtHeatInd", "Current heat index", Kind::HeatIndex,
     [](const UnitConverterContext& p) { return number(p.cc.TxtHeatInd, p.cc.rawNumber.hind); }},
    {"TxtWindChill", "Current wind chill", Kind::Temperature,
     [](const UnitConverterContext& p) { return number(p.cc.TxtWindChill, p.cc.rawNumber.chill); }},
    {"TxtPeakRain", "Current peak rainfall rate", Kind::RainRate,
     [](const UnitConverterContext& p) { return number(p.cc.TxtPeakRain, p.cc.rawrainr); }},
    {"TxtTempMax", "Maximum outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return number(p.ext.TxtTempMax, p.ext.rawNumber.tempMax); }},
    {"TxtTempMin", "Minimum outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return number(p.ext.TxtTempMin, p.ext.rawNumber.tempMin); }},
    {"TxtBarMax", "Maximum barometric pressure", Kind::Pressure,
     [](const UnitConverterContext& p) { return number(p.ext.TxtBarMax, p.ext.rawNumber.maxbar); }},
    {"TxtBarMin", "Minimum barometric pressure", Kind::PressureShort,
     [](const UnitConverterContext& p) { return number(p.ext.TxtBarMin, p.ext.rawNumber.minbar); }},
    {"TxtGustMax", "Maximum wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return number(p.ext.TxtGustMax, p.ext.rawNumber.windmax); }},
    {"TxtRainMax", "Maximum peak rainfall rate", Kind::RainRate,
     [](const UnitConverterContext& p) { return number(p.ext.TxtRainMax, p.ext.rawNumber.rainratemax); }},
    {"TxtRainLH", "Rainfall in last hour", Kind::Rain,
     [](const UnitConverterContext& p) { return number(p.cc.TxtRainLH, p.rainRing.rawrainlhNumber); }},
    {"TxtRainToday", "Rainfall today", Kind::Rain,
     [](const UnitConverterContext& p) { return number(p.ext.TxtRainToday, p.ext.rawNumber.raintoday); }},
};

const Entry* find(const QString& box)
{
    for (const Entry& e : kEntries)
        if (box == QLatin1String(e.box))
            return &e;
    return nullptr;
}

}  // namespace

QString temperatureLines(double celsius, num::Precision precision, const QString& gap)
{
    return num::display(celsius, precision) + gap + QStringLiteral("°C") + CrLf
           + num::display(helpers::ctof(celsius), num::Precision::Single) + gap + QStringLiteral("°F");
}

QString windLines(double v)
{
    return num::display(v) + QStringLiteral(" m/s") + CrLf + R(v * 3.6, 1) + QStringLiteral(" km/h") + CrLf
           + R(v * 2.23693, 1) + QStringLiteral(" MPH") + CrLf + R(v * 1.96936, 1) + QStringLiteral(" Knots");
}

QString pressureLines(double v, bool shortInches)
{
    return num::display(v) + QStringLiteral(" mB") + CrLf + num::display(v) + QStringLiteral(" hPa") + CrLf
           + R(v * 0.029528750668088, 2) + (shortInches ? QStringLiteral(" In.") : QStringLiteral(" In.Hg"));
}

QString rainRateLines(double v)
{
    return num::display(v) + QStringLiteral(" mm/hr") + CrLf + R(v * 0.0393700787401575, 2)
           + QStringLiteral(" In/Hr") + CrLf;
}

QString rainLines(double v)
{
    return num::display(v) + QStringLiteral(" mm") + CrLf + R(v * 0.0393700787401575, 2) + QStringLiteral(" In")
           + CrLf;
}

bool hasUnitPopupHandler(const QString& box)
{
    return find(box) != nullptr;
}

std::optional<UnitPopupText> unitPopupText(const UnitConverterContext& p, const QString& box)
{
    const Entry* e = find(box);
    if (!e || !e->title)
        return std::nullopt;
    UnitPopupText out;
    out.title = QString::fromUtf8(e->title);
    const Source s = e->source(p);

    // A box that shows nothing yet, or shows a sensor fault, has no value to
    // convert: say so rather than convert a number that was never read.
    const QString shown = s.box->Text.trimmed();
    if (shown.isEmpty()) {
        out.lines = QString::fromLatin1(kNoReadingYet);
        return out;
    }
    if (shown == QLatin1String("Error")) {
        out.lines = QString::fromLatin1(kNoValidReading);
        return out;
    }
    // A heat index below its threshold is not calculated: said in words.
    if (e->kind == Kind::HeatIndex && !s.value) {
        out.lines = QStringLiteral("Below calculation threshold");
        return out;
    }
    if (!s.value) {
        out.lines = QString::fromLatin1(kNoValidReading);
        return out;
    }
    const double v = *s.value;

    switch (e->kind) {
    case Kind::Temperature:
    case Kind::HeatIndex: out.lines = temperatureLines(v); break;
    case Kind::DewPoint: out.lines = temperatureLines(v, s.precision, QStringLiteral("  ")); break;
    case Kind::Wind: out.lines = windLines(v); break;
    case Kind::Pressure: out.lines = pressureLines(v); break;
    case Kind::PressureShort: out.lines = pressureLines(v, true); break;
    case Kind::RainRate: out.lines = rainRateLines(v); break;
    case Kind::Rain: out.lines = rainLines(v); break;
    case Kind::None: return std::nullopt;
    }
    return out;
}
