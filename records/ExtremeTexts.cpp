#include "records/ExtremeTexts.h"

#include "records/DayForms.h"

#include <cmath>
#include <tuple>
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
    TodayBoxNumbers& n = t.numbers;
    auto take = [](QString& text, num::Shown& number, const dayforms::BoxForm& form) {
        text = form.text;
        number = form.number;
    };
    take(t.TxtTempMax, n.tempMax, dayforms::temperatureBox(e.maxtemp, e.maxtemptime, u));
    take(t.TxtTempMin, n.tempMin, dayforms::temperatureBox(e.mintemp, e.mintemptime, u));
    take(t.TxtHumMax, n.humMax, dayforms::humidityBox(e.maxhum, e.maxhumtime));
    take(t.TxtHumMin, n.humMin, dayforms::humidityBox(e.minhum, e.minhumtime));
    take(t.TxtRainMax, n.rainMax, dayforms::rainRateBox(e.maxrain, e.maxraintime, u));
    take(t.TxtBarMax, n.barMax, dayforms::pressureBox(e.maxbar, e.maxbartime, u));
    take(t.TxtBarMin, n.barMin, dayforms::pressureBox(e.minbar, e.minbartime, u));
    take(t.TxtGustMax, n.gustMax, dayforms::gustBox(e.maxwind, e.maxwindir, e.maxwindtime, u));
    t.TxtRainToday = dayforms::rainTotal(e.raintoday, u);
    take(t.Text1, n.dewMax, dayforms::temperatureBox(e.maxdew, e.maxdewtime, u));
    take(t.Text2, n.dewMin, dayforms::temperatureBox(e.mindew, e.mindewtime, u));
    take(t.Text5, n.inMax, dayforms::temperatureBox(e.maxintemp, e.maxintemptime, u));
    take(t.Text6, n.inMin, dayforms::temperatureBox(e.minintemp, e.minintemptime, u));
    take(t.Text3, n.chillMin, dayforms::temperatureBox(e.minwc, e.minwctime, u));
    if (e.maxhi == -999 || std::isnan(e.maxhi))
        t.Text4 = NoValidData;
    else
        take(t.Text4, n.hiMax, dayforms::temperatureBox(e.maxhi, e.maxhitime, u));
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
    using Number = num::Shown TodayBoxNumbers::*;
    const std::tuple<bool, QString TodayTexts::*, Number> unset[] = {
        {e.maxtemp == -999, &TodayTexts::TxtTempMax, &TodayBoxNumbers::tempMax},
        {e.mintemp == 999, &TodayTexts::TxtTempMin, &TodayBoxNumbers::tempMin},
        {e.maxhum == -999, &TodayTexts::TxtHumMax, &TodayBoxNumbers::humMax},
        {e.minhum == 999, &TodayTexts::TxtHumMin, &TodayBoxNumbers::humMin},
        {e.maxrain == -999, &TodayTexts::TxtRainMax, &TodayBoxNumbers::rainMax},
        {e.maxbar == -999, &TodayTexts::TxtBarMax, &TodayBoxNumbers::barMax},
        {e.minbar == 9999, &TodayTexts::TxtBarMin, &TodayBoxNumbers::barMin},
        {e.maxwind == -999, &TodayTexts::TxtGustMax, &TodayBoxNumbers::gustMax},
        {e.maxdew == -999, &TodayTexts::Text1, &TodayBoxNumbers::dewMax},
        {e.mindew == 999, &TodayTexts::Text2, &TodayBoxNumbers::dewMin},
        {e.minwc == 999, &TodayTexts::Text3, &TodayBoxNumbers::chillMin},
        {e.maxintemp == -999, &TodayTexts::Text5, &TodayBoxNumbers::inMax},
        {e.minintemp == 999, &TodayTexts::Text6, &TodayBoxNumbers::inMin},
    };
    for (const auto& [atStart, box, number] : unset)
        if (atStart) {
            t.*box = cleared.*box;
            t.numbers.*number = cleared.numbers.*number;
        }
    return t;
}

QString rainSinceText(double raintoday, ChangeoverTime mode, const UnitState& u)
{
    return QStringLiteral("Rainfall Since") + changeoverPhrase(mode) + QLatin1Char(' ') + dayforms::rainTotal(raintoday, u);
}

}  // namespace records
