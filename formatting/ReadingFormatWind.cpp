// The formatting module: wind, the gust an alarm captured and the console's
// own records.
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "formatting/ReadingFormat.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "formatting/ReadingFormatParts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace fmt {

using namespace parts;
using namespace qty;

namespace {

constexpr QChar Degree(0x00B0);

const QString Calm = QStringLiteral("Calm");
const QString Zero = QStringLiteral("0");

struct Sector {
    QLatin1String abbreviation;
    QLatin1String name;
};

const Sector kSectors[] = {
    {QLatin1String("N"), QLatin1String("North")},   {QLatin1String("NE"), QLatin1String("North East")},
    {QLatin1String("E"), QLatin1String("East")},    {QLatin1String("SE"), QLatin1String("South East")},
    {QLatin1String("S"), QLatin1String("South")},   {QLatin1String("SW"), QLatin1String("South West")},
    {QLatin1String("W"), QLatin1String("West")},    {QLatin1String("NW"), QLatin1String("North West")},
};

// "270° (W)".
QString withSector(const Direction& d)
{
    return num::text(d.value, num::Precision::Double, localePoint()) % Degree % QLatin1String(" (")
           % sectorAbbreviation(d) % QLatin1Char(')');
}

QString plain(double v)
{
    return num::text(v, num::Precision::Double, localePoint());
}

}  // namespace

// Multiplies the metres-per-second value by the unit factor, rounds the product to one decimal
// with num::roundHalfEven, and formats it with num::display. For example, 5 m/s with a factor of
// 3.6 gives 18 before rounding.
QString scaledSpeed(double metresPerSecond, double factor)
{
    return num::display(num::roundHalfEven(metresPerSecond * factor, 1));
}

QString speedTag(double metresPerSecond, double factor)
{
    // The 0.2 limit applies to the unscaled metres per second, so the factor never moves it. For
    // example, 0.2 m/s reads "0" in every unit, while 0.3 m/s with a factor of 3.6 goes on to
    // scaledSpeed as 1.08.
    return metresPerSecond <= 0.2 ? Zero : scaledSpeed(metresPerSecond, factor);
}

QString calmSpeedTag(double metresPerSecond, double factor)
{
    // Same limit as speedTag, but a near-still wind reads "Calm" instead of "0".
    return metresPerSecond <= 0.2 ? Calm : scaledSpeed(metresPerSecond, factor);
}

QString speedText(double shown, const UnitState& u)
{
    // The number uses the locale's decimal point, followed by a blank and the unit text that
    // UnitState carries in wunit.
    return plain(shown) % QLatin1Char(' ') % u.wunit;
}

// When stateText yields a text for this purpose, that text is returned unchanged, and only
// otherwise is the gust's own value formatted.
QString gust(const Gust& g, Purpose p)
{
    if (const auto s = stateText(g, p, {}, {}))
        return *s;
    if (g.is(State::Calm))
        return p == Purpose::Box || p == Purpose::Large || p == Purpose::Page ? Calm : Zero;
    switch (p) {
    case Purpose::Box:
    // Box and Large convert the current value through shownSpeed. Page uses pagePeak, and the log,
    // export and raw outputs use peak with num::dot. Neither peak is converted here.
    case Purpose::Large: return speedText(shownSpeed(g.value, g.units), g.units);
    case Purpose::Page: return speedText(g.pagePeak, g.units);
    case Purpose::PageNumber: return plain(g.pagePeak);
    case Purpose::Log:
    case Purpose::Export:
    case Purpose::Raw: return num::dot(g.peak);
    }
    // Reached only when p holds a value outside the listed enumerators.
    return {};
}

std::optional<double> gustMetres(const Gust& g)
{
    // A gust without a value has no number. Otherwise the value is rounded to one decimal and
    // passed through num::shownValue, and it stays in metres per second.
    if (!g.hasValue())
        return std::nullopt;
    return num::shownValue(num::roundHalfEven(g.value, 1));
}

QString average(const Speed& a, Purpose p)
{
    if (const auto s = stateText(a, p, {}, {}))
        return *s;
    if (a.is(State::Calm))
        return p == Purpose::Box || p == Purpose::Large || p == Purpose::Page ? Calm : Zero;
    // The converted speed is worked out once and used by every purpose except Raw, which writes
    // the unconverted a.value.
    const double shown = shownSpeed(a.value, a.units);
    switch (p) {
    case Purpose::Box:
    case Purpose::Large:
    case Purpose::Page: return speedText(shown, a.units);
    case Purpose::PageNumber: return plain(shown);
    case Purpose::Log:
    case Purpose::Export: return num::dot(shown);
    case Purpose::Raw: return num::dot(a.value);
    }
    return {};
}

QString averageDirection(const Direction& d, Purpose p)
{
    if (const auto s = stateText(d, p, {}, {}))
        return *s;
    switch (p) {
    // For example, "Avg. 270°": the number and degree sign, with no sector.
    case Purpose::Box: return QLatin1String("Avg. ") % plain(d.value) % Degree;
    case Purpose::Large:
    case Purpose::Page: return withSector(d);
    case Purpose::PageNumber:
    case Purpose::Log:
    case Purpose::Export:
    case Purpose::Raw: return plain(d.value);
    }
    return {};
}

QString gustDirection(const GustDirection& d, Purpose p)
{
    // Only the data log shows the wind sensor's error.
    if (d.error && p == Purpose::Log)
        return QStringLiteral("Error");
    if (!d.hasValue())
        return {};
    switch (p) {
    case Purpose::Box: return QLatin1String("Gust ") % plain(d.value) % Degree;
    case Purpose::Large:
    case Purpose::Page: return withSector(d);
    case Purpose::PageNumber: return plain(d.value);
    case Purpose::Log:
    case Purpose::Export:
    case Purpose::Raw:
        // The block's digits as they came ("045"), a wind record's number.
        return d.fromWindRecord ? plain(d.value) : digits(d.digits).trimmed();
    }
    return {};
}

QString sectorAbbreviation(const Direction& d)
{
    // A negative sector means none, and it gives an empty text. Any other value indexes kSectors
    // directly.
    return d.sector < 0 ? QString() : QString(kSectors[d.sector].abbreviation);
}

QString sectorName(const Direction& d)
{
    return d.sector < 0 ? QString() : QString(kSectors[d.sector].name);
}

QString gustOfLastHour(const Quantity& g, Purpose p)
{
    if (g.is(State::None))
        return {};
    // The comparison is done in float, so a double just under 0.2 that rounds to 0.2f still counts
    // as a gust.
    const bool some = float(g.value) >= 0.2f;
    const QString number = some ? num::text(g.value, num::Precision::Single, localePoint()) : Zero;
    if (p == Purpose::PageNumber)
        return number;
    const QString text = number % QLatin1Char(' ') % g.units.wunit;
    // The Large purpose puts a heading line ending in CR LF above the value and unit.
    return p == Purpose::Large ? QLatin1String("Maximum wind gust in last hour\r\n") % text : text;
}

QString alarmGust(const Speed& g, Purpose p)
{
    if (g.is(State::None))
        return {};
    const double shown = shownSpeed(g.value, g.units);
    // PageNumber returns the converted number even in the Calm state. The Calm check below only
    // affects the text purposes.
    if (p == Purpose::PageNumber)
        return plain(shown);
    return g.is(State::Calm) ? Calm : speedText(shown, g.units);
}

QString alarmGustMetres(const Speed& g)
{
    // The stored value is formatted without shownSpeed, so it stays in metres per second.
    return g.is(State::None) ? QString() : plain(g.value);
}

double alarmGustNumber(const Speed& g)
{
    // A missing gust gives 0, so callers always get a number.
    return g.is(State::None) ? 0 : num::shownValue(g.value);
}

namespace {

// " at 14:32 on 12", the console's time and day as they came.
QString atOn(const ConsoleWhen& w)
{
    // The hour, minute and day digits are joined as they are stored. No padding or conversion is
    // added here.
    return QLatin1String(" at ") % digits(w.hour) % QLatin1Char(':') % digits(w.minute) % QLatin1String(" on ")
           % digits(w.day);
}

}  // namespace

QString stationTemperatureRecord(const StationTemperatureRecord& r, const MonthNames& months)
{
    if (!r.hasValue())
        return {};
    // The temperature as its box shows it, in the units of its block.
    Temperature t = r;
    t.error = false;
    // The month name comes from months indexed by the record's month number.
    return outdoorTemperature(t, Purpose::Box) % atOn(r.when) % QLatin1Char(' ') % months[r.when.month];
}

QString stationHumidityHigh(const StationHumidityRecords& r, const MonthNames& months)
{
    if (!r.shown)
        return {};
    // A full-scale high shows "100" instead of its digits. A high flagged highAtMostTen gets a "<
    // " in front.
    const QString value = r.highFullScale ? QStringLiteral("100") : digits(r.high);
    // Two blanks come before the month here. whenPhrases allows any number of blanks, so this text
    // still matches.
    const QString text = value % QLatin1String(" %") % atOn(r.highWhen) % QLatin1String("  ") % months[r.highWhen.month];
    return r.highAtMostTen ? QLatin1String("< ") % text : text;
}

QString stationHumidityLow(const StationHumidityRecords& r, const MonthNames& months)
{
    if (!r.shown)
        return {};
    return digits(r.low) % QLatin1String(" %") % atOn(r.lowWhen) % QLatin1String("  ") % months[r.lowWhen.month];
}

QString stationGustRecord(const StationGustRecord& r, const MonthNames& months)
{
    if (!r.hasValue())
        return {};
    const QString text = plain(shownSpeed(r.value, r.units)) % QLatin1Char(' ') % r.units.wunit % QLatin1String(", ")
                         % digits(r.direction) % Degree % atOn(r.when) % QLatin1Char(' ') % months[r.when.month];
    // A flagged record gets "> " in front of the whole text.
    return r.flagged ? QLatin1String("> ") % text : text;
}

QStringList whenPhrases(const QString& sentence, const MonthNames& months)
{
    QStringList names;
    // Only month slots 1 to 12 are read. Empty names are skipped, and the rest are escaped so that
    // their characters match literally.
    for (int m = 1; m <= 12; ++m)
        if (!months[m].isEmpty())
            names << QRegularExpression::escape(months[m]);
    // The longest first: a name that begins another does not cut it short.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // The empty negative lookahead "(?!)" never matches. With no month names, only the alternative
    // with the bare day can succeed.
    const QString month = names.isEmpty() ? QStringLiteral("(?!)") : names.join(QLatin1Char('|'));
    // The day before its month or after it, however many blanks part them
    // (the humidity's two); the day alone where the month has no name.
    const QRegularExpression when(
        QStringLiteral("\\d{2}:\\d{2} on (\\d{1,2} +(?:%1)|(?:%1) +\\d{1,2}(?!\\d)|\\d{1,2}(?!\\d))").arg(month));
    const QRegularExpressionMatch m = when.match(sentence);
    if (!m.hasMatch())
        return {};
    // The list holds the whole matched phrase first and the day-and-month part second. It is empty
    // when nothing matched.
    return {m.captured(0), m.captured(1)};
}

double speedBoxNumber(const Speed& s)
{
    // Only a speed in the Value state with no error gives a number. Every other case gives 0.
    if (!s.is(State::Value) || s.error)
        return 0;
    return num::shownValue(shownSpeed(s.value, s.units));
}

double directionBoxNumber(const Direction& d)
{
    // A direction without a value, or with an error, gives 0.
    if (!d.hasValue() || d.error)
        return 0;
    return num::shownValue(d.value);
}

}  // namespace fmt
