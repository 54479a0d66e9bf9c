/*
 * Builds the day boxes shown for today's and yesterday's extremes from an extremes record in the
 * user's units. Each box-set builder goes through one template that puts every record field into
 * its box. It takes a test that decides which values count as unset and what such a box shows
 * instead. The rain box and the heat index have fixed rules of their own.
 */
#include "records/ExtremeTexts.h"

#include <cmath>
#include <utility>

namespace records {
namespace {

// Every box of a day from its record; unset(b) leaves box b showing
// `otherwise`.
template <typename Unset>
DayBoxes boxes(const ExtremesRecord& e, const UnitState& u, Unset unset, qty::Shows otherwise)
{
    // A fresh DayBoxes already has each box's kind, so put only sets what the box shows and its
    // value.
    DayBoxes d;
    auto put = [&](Box b, double v, const QString& time, const QString& direction = {}) {
        if (unset(b, v))
            d[b].shows = otherwise;
        else
            d.set(b, v, time, u, direction);
    };
    put(Box::TempMax, e.maxtemp, e.maxtemptime);
    put(Box::TempMin, e.mintemp, e.mintemptime);
    put(Box::HumMax, e.maxhum, e.maxhumtime);
    put(Box::HumMin, e.minhum, e.minhumtime);
    put(Box::RainMax, e.maxrain, e.maxraintime);
    put(Box::BarMax, e.maxbar, e.maxbartime);
    put(Box::BarMin, e.minbar, e.minbartime);
    put(Box::GustMax, e.maxwind, e.maxwindtime, e.maxwindir);
    // Rain today is never treated as unset: even 0 shows as a value.
    d.set(Box::Rain, e.raintoday, {}, u);
    put(Box::DewMax, e.maxdew, e.maxdewtime);
    put(Box::DewMin, e.mindew, e.mindewtime);
    put(Box::InMax, e.maxintemp, e.maxintemptime);
    put(Box::InMin, e.minintemp, e.minintemptime);
    put(Box::ChillMin, e.minwc, e.minwctime);
    // The heat index's start value, or one that is not a number.
    if (e.maxhi == -999 || std::isnan(e.maxhi))
        d[Box::HiMax].shows = qty::Shows::NoValidData;
    else
        put(Box::HiMax, e.maxhi, e.maxhitime);
    return d;
}

// A value at its start value: the maxima's -999, the minima's 999, the
// lowest pressure's 9999.
bool atStart(Box b, double v)
{
    // The minima not named here (temperature, humidity, dew point, indoor, wind chill) start at
    // 999, so they fall to the default.
    switch (b) {
    case Box::TempMax:
    case Box::HumMax:
    case Box::RainMax:
    case Box::BarMax:
    case Box::GustMax:
    case Box::DewMax:
    case Box::InMax:
    case Box::HiMax: return v == -999;
    case Box::BarMin: return v == 9999;
    case Box::Rain: return false;
    default: return v == 999;
    }
}

}  // namespace

DayBoxes ShowYesterday(const ExtremesRecord& e, const UnitState& u)
{
    // For example, a mintemp still at 999 shows "- No Valid Data -" in yesterday's box.
    return boxes(e, u, atStart, qty::Shows::NoValidData);
}

DayBoxes noYesterdayBoxes()
{
    DayBoxes d;
    d.showAll(qty::Shows::NoDataAvailable);
    return d;
}

DayBoxes todayBoxes(const ExtremesRecord& e, const UnitState& u)
{
    // No value counts as unset, so a mintemp of 999 in a today file would show as 999; only the
    // heat index is tested.
    return boxes(e, u, [](Box, double) { return false; }, qty::Shows::Nothing);
}

DayBoxes clearedTodayBoxes()
{
    DayBoxes d;
    d[Box::HiMax].shows = qty::Shows::NoValidData;
    return d;
}

DayBoxes heldTodayBoxes(const ExtremesRecord& e, const UnitState& u)
{
    // Boxes still at their start value show Nothing, and the heat index shows NoValidData, the
    // same as clearedTodayBoxes.
    return boxes(e, u, atStart, qty::Shows::Nothing);
}

RainSinceItem rainSinceItem(double raintoday, ChangeoverTime mode, const UnitState& u)
{
    RainSinceItem r;
    r.total.kind = qty::ExtremeKind::RainTotal;
    r.total.shows = qty::Shows::Value;
    r.total.value = raintoday;
    r.total.units = u;
    // The changeover phrase always ends with one blank before the rain amount.
    r.phrase = changeoverPhrase(mode) + QLatin1Char(' ');
    return r;
}

}  // namespace records
