/*
 * Writes and reads the rain-of-the-last-hour file. rainLastHourText prints the next slot, the
 * baseline and ring slots 1 to 61, one per CR LF line. parseRainLastHour checks a received copy
 * into a separate RainLastHourValues. loadRainRing copies those values into the live ring. Parsing
 * never touches the ring, so a refused file leaves the ring as it was.
 */
#include "lan/RainLastHourFile.h"

#include "core/NumberText.h"
#include "platform/CodePage.h"

#include <QList>
#include <QRegularExpression>

namespace lan {
namespace {

// The general print form of a number: "-" or a blank, then the digits.
QByteArray printed(double v)
{
    const QString t = num::display(v);
    // A displayed value without a minus gets a leading blank where the sign would be: "3" becomes
    // " 3", while "-2" stays as it is. The result is then converted to the code page.
    return platform::toCodePage(t.startsWith(QLatin1Char('-')) ? t : QLatin1Char(' ') + t);
}

double leadingNumber(const QString& line)
{
    const QString t = line.trimmed();
    // The strict parse is tried first. Text it refuses falls back to num::val, which is how a line
    // that is no number ends up as 0.
    if (const std::optional<double> x = num::parse(t))
        return *x;
    return num::val(t);
}

std::nullopt_t fail(QString* problem, const QString& why)
{
    // problem may be null. The bare nullopt converts to an empty optional of whichever type the
    // caller returns.
    if (problem)
        *problem = why;
    return std::nullopt;
}

}  // namespace

QByteArray rainLastHourText(const RainAccounting& rain, const RainLastHourRing& ring)
{
    QByteArray out;
    out += printed(rain.rgsamples) + "\r\n";
    out += printed(ring.rgrainstart) + "\r\n";
    for (int i = 1; i <= 61; ++i)
        out += printed(ring.RainLHRing[i]) + "\r\n";
    return out;
}

std::optional<RainLastHourValues> parseRainLastHour(const QByteArray& data, QString* problem)
{
    QList<QByteArray> lines = data.split('\n');
    // Text ending in a newline splits into a trailing empty entry. Dropping it keeps that entry
    // from being read as a ring line and failing the whole-number check.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the end of the last line
    if (lines.size() < 2)
        return fail(problem, QStringLiteral("fewer than 2 lines"));
    auto text = [&](int i) {
        QByteArray b = lines[i];
        if (b.endsWith('\r'))
            b.chop(1);
        return platform::fromCodePage(b);
    };
    RainLastHourValues v;
    const double first = leadingNumber(text(0));
    // The first line must be a whole number from 0 to 60. For example, 12.5 or 61 refuses the
    // file. A NaN fails both comparisons and is refused as well.
    if (!(first >= 0 && first <= 60) || first != double(int(first)))
        return fail(problem, QStringLiteral("slot position out of the ring"));
    v.rgsamples = int(first);
    v.rgrainstart = leadingNumber(text(1));
    // The pattern allows an optional minus and 1 to 6 digits. The range check below then narrows
    // this to qint16: 40000 matches the pattern but is refused.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,6}$"));
    // At most 61 ring lines are read. A shorter file leaves slotCount lower, and loadRainRing then
    // leaves the higher slots as they were.
    for (int i = 2; i < lines.size() && v.slotCount < 61; ++i) {
        const QString t = text(i).trimmed();
        if (!whole.match(t).hasMatch())
            return fail(problem, QStringLiteral("line %1 is not a whole number").arg(i + 1));
        const int n = t.toInt();
        if (n < -32768 || n > 32767)
            return fail(problem, QStringLiteral("line %1 is out of range").arg(i + 1));
        v.increments[size_t(v.slotCount++)] = qint16(n);
    }
    return v;
}

void loadRainRing(const RainLastHourValues& v, RainAccounting& rain, RainLastHourRing& ring)
{
    rain.rgsamples = v.rgsamples;
    ring.rgrainstart = v.rgrainstart;
    // increments[i] goes into slot i + 1 because the ring is used from index 1. With slotCount 3,
    // slots 1 to 3 are written.
    for (int i = 0; i < v.slotCount; ++i)
        ring.RainLHRing[i + 1] = v.increments[size_t(i)];
}

}  // namespace lan
