#include "ui/UnitPopup.h"

#include "ui/UnitConverter.h"
#include "core/ValueHelpers.h"

#include <QRegularExpression>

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
// all) and the station-unit text or number kept beside it.
struct Source {
    const TextBox* box = nullptr;
    QString text;                 // the station-unit text
    std::optional<double> value;  // a source kept as a number
    num::Precision precision = num::Precision::Double;
    bool available = true;        // false: the number source holds no reading
};

struct Entry {
    const char* box;
    int left, top;
    const char* title;  // nullptr: no pop-up
    Kind kind;
    Source (*source)(const UnitConverterContext&);
};

Source text(const TextBox& box, const QString& t) { return {&box, t, std::nullopt}; }

const Entry kEntries[] = {
    {"Text2_0", 220, 120, "Current outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return text(p.cc.Text2[ValueBox::OutdoorTemp], p.cc.rawostemp); }},
    {"Text2_1", 220, 120, nullptr, Kind::None, nullptr},
    {"Text2_2", 220, 120, "Current average wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return text(p.cc.Text2[ValueBox::AverageWind], p.cc.rawwindas); }},
    {"Text2_3", 220, 120, "Current barometric pressure", Kind::Pressure,
     [](const UnitConverterContext& p) { return text(p.cc.Text2[ValueBox::Barometer], p.cc.rawbaro); }},
    {"Text2_4", 220, 120, nullptr, Kind::None, nullptr},
    {"Text2_5", 220, 120, "Current dew point", Kind::DewPoint,
     [](const UnitConverterContext& p) {
         // The dew point is kept as a single-precision number; its text is
         // emptied while the dew point cannot be calculated.
         Source s{&p.cc.Text2[ValueBox::DewPoint], QString(), p.cc.dewnative, num::Precision::Single};
         s.available = !p.cc.rawdew.isEmpty();
         return s;
     }},
    {"Text2_6", 220, 120, "Current wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return text(p.cc.Text2[ValueBox::Gust], p.cc.mswindgs); }},
    {"Text2_7", 220, 120, nullptr, Kind::None, nullptr},
    {"Text2_8", 220, 120, "Current indoor temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return text(p.cc.Text2[ValueBox::IndoorTemp], p.cc.rawintemp); }},
    {"Text2_9", 220, 120, nullptr, Kind::None, nullptr},
    {"TxtHeatInd", 220, 120, "Current heat index", Kind::HeatIndex,
     [](const UnitConverterContext& p) { return text(p.cc.TxtHeatInd, p.cc.rawhind); }},
    {"TxtWindChill", 220, 120, "Current wind chill", Kind::Temperature,
     [](const UnitConverterContext& p) { return text(p.cc.TxtWindChill, p.cc.rawchill); }},
    {"TxtPeakRain", 220, 120, "Current peak rainfall rate", Kind::RainRate,
     [](const UnitConverterContext& p) { return Source{&p.cc.TxtPeakRain, QString(), p.cc.rawrainr}; }},
    {"TxtTempMax", 325, 400, "Maximum outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return text(p.ext.TxtTempMax, p.ext.rawdouthitemp); }},
    {"TxtTempMin", 325, 400, "Minimum outside temperature", Kind::Temperature,
     [](const UnitConverterContext& p) { return text(p.ext.TxtTempMin, p.ext.rawdoutlotemp); }},
    {"TxtBarMax", 325, 400, "Maximum barometric pressure", Kind::Pressure,
     [](const UnitConverterContext& p) { return text(p.ext.TxtBarMax, p.ext.rawmaxbar); }},
    {"TxtBarMin", 325, 400, "Minimum barometric pressure", Kind::PressureShort,
     [](const UnitConverterContext& p) { return text(p.ext.TxtBarMin, p.ext.rawminbar); }},
    {"TxtGustMax", 325, 400, "Maximum wind speed", Kind::Wind,
     [](const UnitConverterContext& p) { return text(p.ext.TxtGustMax, p.ext.rawwindmax); }},
    {"TxtRainMax", 325, 400, "Maximum peak rainfall rate", Kind::RainRate,
     [](const UnitConverterContext& p) { return text(p.ext.TxtRainMax, p.ext.rawrainratemax); }},
    {"TxtRainLH", 450, 120, "Rainfall in last hour", Kind::Rain,
     [](const UnitConverterContext& p) { return text(p.cc.TxtRainLH, p.rainRing.rawrainlh); }},
    {"TxtRainToday", 450, 120, "Rainfall today", Kind::Rain,
     [](const UnitConverterContext& p) { return text(p.ext.TxtRainToday, p.ext.rawraintoday); }},
};

const Entry* find(const QString& box)
{
    for (const Entry& e : kEntries)
        if (box == QLatin1String(e.box))
            return &e;
    return nullptr;
}

bool startsWithNumber(const QString& t)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\s*(\\d|\\.\\d)"));
    return number.match(t).hasMatch();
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

std::optional<QPoint> unitPopupPosition(const QString& box)
{
    const Entry* e = find(box);
    if (!e)
        return std::nullopt;
    return QPoint(e->left, e->top);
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
    if (e->kind == Kind::HeatIndex && s.text.isEmpty()) {
        out.lines = QStringLiteral("Below calculation threshold");
        return out;
    }
    double v = 0;
    if (s.value) {
        if (!s.available) {
            out.lines = QString::fromLatin1(kNoValidReading);
            return out;
        }
        v = *s.value;
    } else {
        if (!startsWithNumber(s.text)) {
            out.lines = QString::fromLatin1(kNoValidReading);
            return out;
        }
        // The gust's text is written with the locale's decimal separator
        // ("5,2"): read a comma as the point so it is not cut to 5.
        v = num::val(QString(s.text).replace(QLatin1Char(','), QLatin1Char('.')));
    }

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
