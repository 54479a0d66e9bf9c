#include "records/ExtremeTexts.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "records/ValuePrecision.h"

#include <cmath>

namespace records {
namespace {

const QString At = QStringLiteral(" at ");

QString number(double v)
{
    return num::display(v, precisionOf(v));
}

double round2(double v)
{
    return num::roundHalfEven(v, 2);
}

template <typename F>
QString orNoData(bool unset, F form)
{
    return unset ? NoValidData : form();
}

}  // namespace

QString temperatureForm(double celsius, const QString& time, const UnitState& u)
{
    QString magnitude;
    double shown = celsius;
    if (u.fahrenheit()) {
        const float f = helpers::ctof(celsius);
        shown = f;
        magnitude = number(std::fabs(f));
    } else {
        magnitude = number(std::fabs(celsius));
    }
    return (shown >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + magnitude + u.tunit + At + time;
}

QString humidityForm(double value, const QString& time)
{
    return number(value) + QStringLiteral(" %") + At + time;
}

QString rainRateForm(double mmPerHour, const QString& time, const UnitState& u)
{
    const double r = round2(mmPerHour * u.rcorr);
    if (r == 0)
        return QStringLiteral(" nil");
    return number(r) + QLatin1Char(' ') + u.runit + QStringLiteral("/hour") + At + time;
}

QString pressureForm(double hPa, const QString& time, const UnitState& u)
{
    return number(round2(hPa * u.bcorr)) + QLatin1Char(' ') + u.bunit + At + time;
}

QString gustForm(double ms, const QString& direction, const QString& time, const UnitState& u)
{
    const double w = num::roundHalfEven(ms * u.wcorr, 1);
    if (w < 0.2)
        return QStringLiteral("Calm");
    return number(w) + QLatin1Char(' ') + u.wunit + QStringLiteral(", ") + direction + At + time;
}

QString rainTotalForm(double mm, const UnitState& u)
{
    return number(round2(mm * u.rcorr)) + QLatin1Char(' ') + u.runit;
}

YesterdayTexts ShowYesterday(const ExtremesRecord& e, const UnitState& u)
{
    YesterdayTexts t;
    auto temp = [&](double v, double start, const QString& time) {
        return orNoData(v == start, [&] { return temperatureForm(v, time, u); });
    };
    t.TxtYTempMax = temp(e.maxtemp, -999, e.maxtemptime);
    t.TxtYTempMin = temp(e.mintemp, 999, e.mintemptime);
    t.TxtYHumMax = orNoData(e.maxhum == -999, [&] { return humidityForm(e.maxhum, e.maxhumtime); });
    t.TxtYHumMin = orNoData(e.minhum == 999, [&] { return humidityForm(e.minhum, e.minhumtime); });
    t.Text7 = temp(e.maxdew, -999, e.maxdewtime);
    t.Text8 = temp(e.mindew, 999, e.mindewtime);
    t.TxtYRainMax = orNoData(e.maxrain == -999, [&] { return rainRateForm(e.maxrain, e.maxraintime, u); });
    t.TxtYBarMax = orNoData(e.maxbar == -999, [&] { return pressureForm(e.maxbar, e.maxbartime, u); });
    t.TxtYBarMin = orNoData(e.minbar == 9999, [&] { return pressureForm(e.minbar, e.minbartime, u); });
    t.Text11 = temp(e.maxintemp, -999, e.maxintemptime);
    t.Text12 = temp(e.minintemp, 999, e.minintemptime);
    t.Text9 = temp(e.minwc, 999, e.minwctime);
    t.Text10 = orNoData(e.maxhi == -999 || std::isnan(e.maxhi),
                        [&] { return temperatureForm(e.maxhi, e.maxhitime, u); });
    t.TxtYGustMax = orNoData(e.maxwind == -999,
                             [&] { return gustForm(e.maxwind, e.maxwindir, e.maxwindtime, u); });
    t.TxtRainYest = rainTotalForm(e.raintoday, u);
    return t;
}

YesterdayTexts noYesterdayTexts()
{
    YesterdayTexts t;
    for (QString* s : {&t.TxtYTempMax, &t.TxtYTempMin, &t.TxtYHumMax, &t.TxtYHumMin, &t.TxtYGustMax,
                       &t.TxtYBarMax, &t.TxtYBarMin, &t.TxtYRainMax, &t.Text7, &t.Text8, &t.Text9,
                       &t.Text10, &t.Text11, &t.Text12})
        *s = NoDataAvailable;
    t.TxtRainYest = QStringLiteral(" -- ");
    return t;
}

TodayTexts todayTexts(const ExtremesRecord& e, const UnitState& u)
{
    TodayTexts t;
    t.TxtTempMax = temperatureForm(e.maxtemp, e.maxtemptime, u);
    t.TxtTempMin = temperatureForm(e.mintemp, e.mintemptime, u);
    t.TxtHumMax = humidityForm(e.maxhum, e.maxhumtime);
    t.TxtHumMin = humidityForm(e.minhum, e.minhumtime);
    t.TxtRainMax = rainRateForm(e.maxrain, e.maxraintime, u);
    t.TxtBarMax = pressureForm(e.maxbar, e.maxbartime, u);
    t.TxtBarMin = pressureForm(e.minbar, e.minbartime, u);
    t.TxtGustMax = gustForm(e.maxwind, e.maxwindir, e.maxwindtime, u);
    t.TxtRainToday = rainTotalForm(e.raintoday, u);
    t.Text1 = temperatureForm(e.maxdew, e.maxdewtime, u);
    t.Text2 = temperatureForm(e.mindew, e.mindewtime, u);
    t.Text5 = temperatureForm(e.maxintemp, e.maxintemptime, u);
    t.Text6 = temperatureForm(e.minintemp, e.minintemptime, u);
    t.Text3 = temperatureForm(e.minwc, e.minwctime, u);
    t.Text4 = orNoData(e.maxhi == -999 || std::isnan(e.maxhi),
                       [&] { return temperatureForm(e.maxhi, e.maxhitime, u); });
    return t;
}

TodayTexts clearedTodayTexts()
{
    TodayTexts t;
    t.Text4 = NoValidData;
    return t;
}

QString rainSinceText(double raintoday, ChangeoverTime mode, const UnitState& u)
{
    return QStringLiteral("Rainfall Since") + changeoverPhrase(mode) + QLatin1Char(' ') + rainTotalForm(raintoday, u);
}

}  // namespace records
