#include "publish/TagRules.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"

#include <QLocale>

#include <cmath>

namespace publish::rules {

QString degreesMinutesSeconds(const QString& setting, bool latitude)
{
    // The dialogs store the number in the computer's format; "." is read too.
    const double v = num::parse(setting).value_or(num::val(setting));
    // Both 999 and a value that parses to infinity or NaN give Unknown.
    if (v == 999 || !std::isfinite(v))
        return QStringLiteral("Unknown");
    const float a = std::fabs(float(v));
    const double d = std::trunc(double(a));
    const double m = std::trunc((double(a) - d) * 60);
    // Worked example: -0.25 gives a = 0.25, d = 0, m = 15 and s = 0, so a longitude reads "000°
    // 15' 00.00'' West". The clamp keeps a tiny negative remainder, left by rounding a to float,
    // out of the seconds.
    double s = num::roundHalfEven((double(a) - d - m / 60) * 3600, 2);
    if (s < 0)
        s = 0;
    const QString point = QLocale().decimalPoint();
    QString seconds = QString::asprintf("%05.2f", s);
    // The seconds follow the computer's decimal separator, as the dialogs do for the stored
    // number.
    seconds.replace(QLatin1Char('.'), point);
    const int degreeWidth = latitude ? 2 : 3;
    QString out = QStringLiteral("%1\u00B0 %2' ")
                      .arg(QString::number(d, 'f', 0), degreeWidth, QLatin1Char('0'))
                      .arg(QString::number(m, 'f', 0), 2, QLatin1Char('0'));
    out += seconds + QStringLiteral("''");
    if (latitude)
        out += v >= 0 ? QStringLiteral(" North") : QStringLiteral(" South");
    else
        out += v >= 0 ? QStringLiteral(" East") : QStringLiteral(" West");
    return out;
}

QString changeoverWord(const QString& tmidnight, const QString& tnineam, bool addOneHour)
{
    // The midnight flag wins over the nine-am flag, and the hour moves to 10.00 am only when
    // addOneHour is set.
    if (tmidnight == QLatin1String("True"))
        return QStringLiteral("Midnight");
    if (tnineam == QLatin1String("True"))
        return addOneHour ? QStringLiteral("10.00 am") : QStringLiteral("9.00 am");
    return {};
}

}  // namespace publish::rules
