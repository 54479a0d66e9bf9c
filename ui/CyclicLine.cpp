#include "ui/CyclicLine.h"

#include "app/Program.h"

#include <algorithm>

const char* const kCyclicPlaceholder = "**  Ostrel  **";

namespace {

// Items in cycle order: the settings switch and the text of each.
struct Item {
    bool MarqueeSettings::*ticked;
    QString BigWindowModel::*text;
};

constexpr Item kItems[kCyclicItems] = {
    {&MarqueeSettings::DisHI, &BigWindowModel::DisHI},
    {&MarqueeSettings::DisChill, &BigWindowModel::DisChill},
    {&MarqueeSettings::DisDew, &BigWindowModel::DisDew},
    {&MarqueeSettings::DisRain, &BigWindowModel::DisRain},
    {&MarqueeSettings::DisRainTot, &BigWindowModel::DisRainTot},
    {&MarqueeSettings::DisRainLH, &BigWindowModel::DisRainLH},
    {&MarqueeSettings::DisInTemp, &BigWindowModel::DisInTemp},
    {&MarqueeSettings::DisInHum, &BigWindowModel::DisInHum},
    {&MarqueeSettings::DisWindGLH, &BigWindowModel::DisWindGLH},
    {&MarqueeSettings::DisSunrise, &BigWindowModel::DisSunrise},
    {&MarqueeSettings::DisSunset, &BigWindowModel::DisSunset},
};

}  // namespace

std::array<bool, kCyclicItems> cyclicTicks(const Program& p)
{
    std::array<bool, kCyclicItems> t{};
    for (int i = 0; i < kCyclicItems; ++i)
        t[size_t(i)] = p.settings.marquee.*kItems[i].ticked;
    return t;
}

const QString& cyclicItemText(const Program& p, int n)
{
    static const QString none;
    if (n < 1 || n > kCyclicItems)
        return none;
    return p.big.*kItems[n - 1].text;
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

void OstrelBIG_Timer1_Timer(Program& p)
{
    if (p.run.ProgramClosing)
        return;
    BigWindowModel& b = p.big;
    b.fbbVisible[0] = false;
    b.fbbVisible[1] = false;
    const auto ticked = cyclicTicks(p);
    const int item = nextCyclicItem(ticked, b.DisCount);
    b.ValidItems = item != 0;
    b.Label9.Caption = item ? cyclicItemText(p, item) : QString::fromLatin1(kCyclicPlaceholder);
}
