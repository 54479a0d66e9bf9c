/*
 * Makes the wind chill texts from the outdoor temperature and average wind texts, either computed
 * or taken from the console's digits. The results are memoised per thread on all inputs.
 */
#include "station/WindChill.h"

#include "station/StationText.h"
#include "station/TextMemo.h"
#include "station/WireFormat.h"

#include <cmath>

using namespace stext;

namespace {

ChillTexts makeChillTexts(const ChillInputs& in)
{
    const double T = number(in.outTemp);
    // The formula takes km/h, so the average text is read as m/s and multiplied by 3.6.
    const double V = number(in.average) * 3.6;
    const double v16 = std::pow(V, 0.16);
    double C = 13.12 + 0.6215 * T - 11.37 * v16 + 0.3965 * T * v16;
    // The chill never exceeds the air temperature. Example: T 10 and V 0 give 13.12 + 6.215 =
    // 19.335, which is capped to 10.
    if (C > T)
        C = T;
    QString s;
    double value;
    if (in.computed) {
        s = C < 0 ? QStringLiteral("-") : QStringLiteral("+");
        value = round(C, 1);
    } else {
        // The console's own chill, whole degrees.
        s = (wire::hexValue(in.console[0]) & 2) ? QStringLiteral("-") : QStringLiteral("+");
        value = number(s + QLatin1Char(in.console[1]) + QLatin1Char(in.console[2]));
    }
    ChillTexts out;
    out.native = value;
    out.raw = s + magDot(value);
    Precision prec = Precision::Double;
    // Converted after native and raw are set, so those stay in Celsius; the sign is taken again
    // from the Fahrenheit value.
    if (in.fahrenheit) {
        value = ctof(value);
        s = sign(value);
        prec = Precision::Single;
    }
    out.shown = s + mag(value, prec);
    out.box = out.shown + in.unit;
    out.big = QStringLiteral("Wind Chill ") + out.box;
    if (in.windRecord)
        out.big += QStringLiteral("   ");
    out.log = s + magDot(value, prec);
    return out;
}

}  // namespace

const ChillTexts& chillTexts(const ChillInputs& in)
{
    thread_local Memo<ChillTexts, ChillInputs> memo;
    return memo.get([&] { return makeChillTexts(in); }, in);
}
