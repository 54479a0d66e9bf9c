#include "records/ExtremeTexts.h"

#include "records/DayForms.h"

#include <cmath>
#include <utility>

namespace records {
namespace {

using dayforms::NoDataAvailable;
using dayforms::NoValidData;

template <typename F>
QString orNoData(bool unset, F form)
{
    return unset ? NoValidData : form();
}

}  // namespace

YesterdayTexts ShowYesterday(const ExtremesRecord& e, const UnitState& u)
{
    YesterdayTexts t;
    auto temp = [&](double v, double start, const QString& time) {
        return orNoData(v == start, [&] { return dayforms::temperature(v, time, u); });
    };
    t.TxtYTempMax = temp(e.maxtemp, -999, e.maxtemptime);
    t.TxtYTempMin = temp(e.mintemp, 999, e.mintemptime);
    t.TxtYHumMax = orNoData(e.maxhum == -999, [&] { return dayforms::humidity(e.maxhum, e.maxhumtime); });
    t.TxtYHumMin = orNoData(e.minhum == 999, [&] { return dayforms::humidity(e.minhum, e.minhumtime); });
    t.Text7 = temp(e.maxdew, -999, e.maxdewtime);
    t.Text8 = temp(e.mindew, 999, e.mindewtime);
    t.TxtYRainMax = orNoData(e.maxrain == -999, [&] { return dayforms::rainRate(e.maxrain, e.maxraintime, u); });
    t.TxtYBarMax = orNoData(e.maxbar == -999, [&] { return dayforms::pressure(e.maxbar, e.maxbartime, u); });
    t.TxtYBarMin = orNoData(e.minbar == 9999, [&] { return dayforms::pressure(e.minbar, e.minbartime, u); });
    t.Text11 = temp(e.maxintemp, -999, e.maxintemptime);
    t.Text12 = temp(e.minintemp, 999, e.minintemptime);
    t.Text9 = temp(e.minwc, 999, e.minwctime);
    t.Text10 = orNoData(e.maxhi == -999 || std::isnan(e.maxhi),
                        [&] { return dayforms::temperature(e.maxhi, e.maxhitime, u); });
    t.TxtYGustMax = orNoData(e.maxwind == -999,
                             [&] { return dayforms::gust(e.maxwind, e.maxwindir, e.maxwindtime, u); });
    t.TxtRainYest = dayforms::rainTotal(e.raintoday, u);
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
    t.TxtTempMax = dayforms::temperature(e.maxtemp, e.maxtemptime, u);
    t.TxtTempMin = dayforms::temperature(e.mintemp, e.mintemptime, u);
    t.TxtHumMax = dayforms::humidity(e.maxhum, e.maxhumtime);
    t.TxtHumMin = dayforms::humidity(e.minhum, e.minhumtime);
    t.TxtRainMax = dayforms::rainRate(e.maxrain, e.maxraintime, u);
    t.TxtBarMax = dayforms::pressure(e.maxbar, e.maxbartime, u);
    t.TxtBarMin = dayforms::pressure(e.minbar, e.minbartime, u);
    t.TxtGustMax = dayforms::gust(e.maxwind, e.maxwindir, e.maxwindtime, u);
    t.TxtRainToday = dayforms::rainTotal(e.raintoday, u);
    t.Text1 = dayforms::temperature(e.maxdew, e.maxdewtime, u);
    t.Text2 = dayforms::temperature(e.mindew, e.mindewtime, u);
    t.Text5 = dayforms::temperature(e.maxintemp, e.maxintemptime, u);
    t.Text6 = dayforms::temperature(e.minintemp, e.minintemptime, u);
    t.Text3 = dayforms::temperature(e.minwc, e.minwctime, u);
    t.Text4 = orNoData(e.maxhi == -999 || std::isnan(e.maxhi),
                       [&] { return dayforms::temperature(e.maxhi, e.maxhitime, u); });
    return t;
}

TodayTexts clearedTodayTexts()
{
    TodayTexts t;
    t.Text4 = NoValidData;
    return t;
}

TodayTexts heldTodayTexts(const ExtremesRecord& e, const UnitState& u)
{
    TodayTexts t = todayTexts(e, u);
    const TodayTexts cleared = clearedTodayTexts();
    const std::pair<bool, QString TodayTexts::*> unset[] = {
        {e.maxtemp == -999, &TodayTexts::TxtTempMax}, {e.mintemp == 999, &TodayTexts::TxtTempMin},
        {e.maxhum == -999, &TodayTexts::TxtHumMax},   {e.minhum == 999, &TodayTexts::TxtHumMin},
        {e.maxrain == -999, &TodayTexts::TxtRainMax}, {e.maxbar == -999, &TodayTexts::TxtBarMax},
        {e.minbar == 9999, &TodayTexts::TxtBarMin},   {e.maxwind == -999, &TodayTexts::TxtGustMax},
        {e.maxdew == -999, &TodayTexts::Text1},       {e.mindew == 999, &TodayTexts::Text2},
        {e.minwc == 999, &TodayTexts::Text3},         {e.maxintemp == -999, &TodayTexts::Text5},
        {e.minintemp == 999, &TodayTexts::Text6},
    };
    for (const auto& [atStart, box] : unset)
        if (atStart)
            t.*box = cleared.*box;
    return t;
}

QString rainSinceText(double raintoday, ChangeoverTime mode, const UnitState& u)
{
    return QStringLiteral("Rainfall Since") + changeoverPhrase(mode) + QLatin1Char(' ') + dayforms::rainTotal(raintoday, u);
}

}  // namespace records
