/*
 * Turns the cyclic-display switches into the large-text window's rotating line. kTicks maps item
 * numbers 1..11 to settings switches, and cyclicItemText's case numbers must follow that same
 * order. Each timer tick reads the switches, lets nextCyclicItem choose the item and advance
 * DisCount, then writes that item's text or the placeholder into Label9.
 */
#include "ui/CyclicLine.h"

#include "formatting/ReadingFormat.h"
#include "ui/MarqueeSettings.h"

#include <algorithm>

const char* const kCyclicPlaceholder = "**  Ostrel  **";

namespace {

// The settings switch of each item, in cycle order.
constexpr bool MarqueeSettings::*kTicks[kCyclicItems] = {
    &MarqueeSettings::DisHI,     &MarqueeSettings::DisChill,   &MarqueeSettings::DisDew,
    &MarqueeSettings::DisRain,   &MarqueeSettings::DisRainTot, &MarqueeSettings::DisRainLH,
    &MarqueeSettings::DisInTemp, &MarqueeSettings::DisInHum,   &MarqueeSettings::DisWindGLH,
    &MarqueeSettings::DisSunrise, &MarqueeSettings::DisSunset,
};

}  // namespace

std::array<bool, kCyclicItems> cyclicTicks(const MarqueeSettings& m)
{
    std::array<bool, kCyclicItems> t{};
    for (int i = 0; i < kCyclicItems; ++i)
        t[size_t(i)] = m.*kTicks[i];
    return t;
}

QString cyclicItemText(const CyclicItems& items, int n)
{
    using fmt::Purpose;
    const CurrentConditions& c = items.readings.cc;
    switch (n) {
    case 1: return fmt::heatIndex(c.heatIndex, Purpose::Large);
    case 2: return fmt::chill(c.chill, Purpose::Large);
    case 3: return fmt::dewPoint(c.dewPoint, Purpose::Large);
    case 4: return fmt::rainRate(c.rainRate, Purpose::Large);
    case 5: return fmt::rainSinceChangeover(items.readings.ext.rainSince.total, items.readings.ext.rainSince.phrase);
    case 6: return fmt::rainLastHour(items.readings.rainRing.hour, Purpose::Large);
    case 7: return fmt::indoorTemperature(c.indoorTemp, Purpose::Large);
    case 8: return fmt::indoorHumidity(c.indoorHum, Purpose::Large);
    case 9: return fmt::gustOfLastHour(items.graph.gustOfLastHour, Purpose::Large);
    case 10: return items.readings.sun.DisSunrise;
    case 11: return items.readings.sun.DisSunset;
    default: return {};
    }
}

// Example: with items 3 and 7 ticked and count 4, the first loop finds 7 and count becomes 8. On
// the next call the first loop finds nothing from 8 on, the second finds 3, and count becomes 4
// again.
int nextCyclicItem(const std::array<bool, kCyclicItems>& ticked, int& count)
{
    bool any = false;
    for (bool t : ticked)
        any = any || t;
    if (!any)
        return 0;
    // A count of zero or below is treated as 1 by the std::max in the next loop.
    if (count > kCyclicItems)
        count = 1;
    int item = 0;
    for (int n = std::max(count, 1); n <= kCyclicItems && !item; ++n)
        if (ticked[size_t(n - 1)])
            item = n;
    for (int n = 1; n <= kCyclicItems && !item; ++n)
        if (ticked[size_t(n - 1)])
            item = n;
    // After item 11 the next search starts again at 1 instead of at 12.
    count = item == kCyclicItems ? 1 : item + 1;
    return item;
}

void OstrelBIG_Timer1_Timer(MarqueeContext& p)
{
    if (p.run.ProgramClosing)
        return;
    BigWindowModel& b = p.bigWindow;
    // Every tick hides both buttons, including ticks that fall while the mouse is still over the
    // window.
    b.fbbVisible[0] = false;
    b.fbbVisible[1] = false;
    const auto ticked = cyclicTicks(p.settings.marquee);
    const int item = nextCyclicItem(ticked, b.DisCount);
    // ValidItems is false whenever nothing is ticked, and Label9 then shows the placeholder.
    b.ValidItems = item != 0;
    b.Label9.Caption = item ? cyclicItemText({p.readings, p.graph}, item) : QString::fromLatin1(kCyclicPlaceholder);
}
