#include "records/DayForms.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "records/ValuePrecision.h"
#include "station/FastNumber.h"

#include <QHash>
#include <QLocale>

#include <array>
#include <cmath>
#include <tuple>

namespace dayforms {
namespace {

using num::Precision;

const QString At = QStringLiteral(" at ");

// A value kept in single precision prints at that precision: 5.1, not
// 5.09999990463257. The texts are made on every block: the station's number
// texts, which give num::display's and num::dot's texts without printf.
QString number(double v)
{
    return fastnum::text(v, records::precisionOf(v), num::localePoint());
}

QString dotNumber(double v)
{
    return fastnum::text(v, records::precisionOf(v), QLatin1Char('.'));
}

double rounded(double v, int decimals)
{
    return fastnum::roundHalfEven(v, decimals, Precision::Double);
}

bool fahrenheit(const UnitState& u)
{
    return u.fTempF == QLatin1String("True");
}

QChar localePoint()
{
    return num::localePoint();
}

// The boxes ask for their texts on every block, mostly with what they asked
// for the block before. Each form keeps its last texts beside everything
// they were made from (value, time, unit texts and factors, the decimal
// separator), and makes a text only for what it has not kept.
template <class... Key>
class Memo {
public:
    template <class Make>
    QString get(const std::tuple<Key...>& key, Make&& make)
    {
        Slot& s = slots_[size_t(std::hash<double>{}(std::get<0>(key))) % slots_.size()];
        if (!s.used || !(s.key == key)) {
            s.text = make();
            s.key = key;
            s.used = true;
        }
        return s.text;
    }

private:
    struct Slot {
        std::tuple<Key...> key{};
        QString text;
        bool used = false;
    };
    std::array<Slot, 16> slots_{};
};

}  // namespace

QString temperature(double celsius, const QString& time, const UnitState& u)
{
    thread_local Memo<double, QString, bool, QString, QChar> memo;
    const bool f = fahrenheit(u);
    return memo.get({celsius, time, f, u.tunit, localePoint()}, [&] {
        const double shown = f ? double(helpers::ctof(celsius)) : celsius;
        const QString sign = shown >= 0 ? QStringLiteral("+") : QStringLiteral("-");
        return sign + number(std::fabs(shown)) + u.tunit + At + time;
    });
}

QString humidity(double percent, const QString& time)
{
    thread_local Memo<double, QString, QChar> memo;
    return memo.get({percent, time, localePoint()},
                    [&] { return number(percent) + QStringLiteral(" %") + At + time; });
}

QString rainRate(double mmPerHour, const QString& time, const UnitState& u)
{
    thread_local Memo<double, QString, double, QString, QChar> memo;
    return memo.get({mmPerHour, time, u.rcorr, u.runit, localePoint()}, [&] {
        const double r = rounded(mmPerHour * u.rcorr, 2);
        if (r == 0)
            return QStringLiteral(" nil");
        return number(r) + QLatin1Char(' ') + u.runit + QStringLiteral("/hour") + At + time;
    });
}

QString pressure(double hpa, const QString& time, const UnitState& u)
{
    thread_local Memo<double, QString, double, QString, QChar> memo;
    return memo.get({hpa, time, u.bcorr, u.bunit, localePoint()}, [&] {
        const double p = rounded(hpa * u.bcorr, 2);
        return number(p) + QLatin1Char(' ') + u.bunit + At + time;
    });
}

QString gust(double ms, const QString& direction, const QString& time, const UnitState& u)
{
    thread_local Memo<double, QString, QString, double, QString, QChar> memo;
    return memo.get({ms, direction, time, u.wcorr, u.wunit, localePoint()}, [&] {
        const double w = rounded(ms * u.wcorr, 1);
        if (w < 0.2)
            return QStringLiteral("Calm");
        return number(w) + QLatin1Char(' ') + u.wunit + QStringLiteral(", ") + direction + At + time;
    });
}

double rainTotalValue(double mm, const UnitState& u)
{
    return mm == 0 ? 0.0 : rounded(mm * u.rcorr, 2);
}

QString rainTotal(double mm, const UnitState& u)
{
    return number(rainTotalValue(mm, u)) + QLatin1Char(' ') + u.runit;
}

QString rawSigned(double value)
{
    thread_local Memo<double> memo;
    return memo.get({value}, [&] {
        return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + dotNumber(std::fabs(value));
    });
}

QString rawPlain(double value)
{
    return dotNumber(value);
}

QString rawGust(double ms)
{
    return ms < 0.2 ? QStringLiteral("0") : dotNumber(ms);
}

QString minuteOf(const QString& logtime)
{
    return logtime.left(5).trimmed();
}

}  // namespace dayforms
