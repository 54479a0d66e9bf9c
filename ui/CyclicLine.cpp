#include "ui/CyclicLine.h"

#include "ui/MarqueeSettings.h"

#include <algorithm>

const char* const kCyclicPlaceholder = "**  Ostrel  **";

namespace {

// Items in cycle order: the settings switch and the text of each.
struct Item {
    bool MarqueeSettings::*ticked;
    QString BigWindowTexts::*text;
};

constexpr Item kItems[kCyclicItems] = {
    {&MarqueeSettings::DisHI, &BigWindowTexts::DisHI},
    {&MarqueeSettings::DisChill, &BigWindowTexts::DisChill},
    {&MarqueeSettings::DisDew, &BigWindowTexts::DisDew},
    {&MarqueeSettings::DisRain, &BigWindowTexts::DisRain},
    {&MarqueeSettings::DisRainTot, &BigWindowTexts::DisRainTot},
    {&MarqueeSettings::DisRainLH, &BigWindowTexts::DisRainLH},
    {&MarqueeSettings::DisInTemp, &BigWindowTexts::DisInTemp},
    {&MarqueeSettings::DisInHum, &BigWindowTexts::DisInHum},
    {&MarqueeSettings::DisWindGLH, &BigWindowTexts::DisWindGLH},
    {&MarqueeSettings::DisSunrise, &BigWindowTexts::DisSunrise},
    {&MarqueeSettings::DisSunset, &BigWindowTexts::DisSunset},
};

}  // namespace

std::array<bool, kCyclicItems> cyclicTicks(const MarqueeSettings& m)
{
    std::array<bool, kCyclicItems> t{};
    for (int i = 0; i < kCyclicItems; ++i)
        t[size_t(i)] = m.*kItems[i].ticked;
    return t;
}

const QString& cyclicItemText(const BigWindowTexts& texts, int n)
{
    static const QString none;
    if (n < 1 || n > kCyclicItems)
        return none;
    return texts.*kItems[n - 1].text;
}

int nextCyclicItem(const std::array<bool, kCyclicItems>& ticked, int& count)
{
    bool any = false;
    for (bool t : ticked)
        any = any || t;
    if (!any)
        return 0;
    if (count > kCyclicItems)
        count = 1;
    int item = 0;
    for (int n = std::max(count, 1); n <= kCyclicItems && !item; ++n)
        if (ticked[size_t(n - 1)])
            item = n;
    for (int n = 1; n <= kCyclicItems && !item; ++n)
        if (ticked[size_t(n - 1)])
            item = n;
    count = item == kCyclicItems ? 1 : item + 1;
    return item;
}

void OstrelBIG_Timer1_Timer(MarqueeContext& p)
{
    if (p.run.ProgramClosing)
        return;
    BigWindowModel& b = p.bigWindow;
    b.fbbVisible[0] = false;
    b.fbbVisible[1] = false;
    const auto ticked = cyclicTicks(p.settings.marquee);
    const int item = nextCyclicItem(ticked, b.DisCount);
    b.ValidItems = item != 0;
    b.Label9.Caption = item ? cyclicItemText(p.big, item) : QString::fromLatin1(kCyclicPlaceholder);
}
