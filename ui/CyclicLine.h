#pragma once
// The large-text window's cyclic line: every five seconds it shows the next
// of the eleven extra readings that are ticked in the cyclic-display settings,
// in cycle order, starting again at the first after the last.
#include "core/Settings.h"
#include "graphs/GraphState.h"
#include "ui/ShownReadings.h"

#include <QString>
#include <array>

struct MarqueeContext;

constexpr int kCyclicItems = 11;
// Shown while no item is ticked.
extern const char* const kCyclicPlaceholder;

// Which items (1..11, index 0 is item 1) are ticked now: the check boxes of
// the cyclic-display settings window.
std::array<bool, kCyclicItems> cyclicTicks(const MarqueeSettings& m);
// What the items show: the readings (the day's records and sun items with
// them) and the gust of the last hour.
struct CyclicItems {
    const ShownReadings& readings;
    const GraphState& graph;
};
// The text of item n (1..11) now.
QString cyclicItemText(const CyclicItems& items, int n);

// The item the line shows next: the first ticked item numbered count or
// higher, else the first ticked item from 1 on; 0 when none is ticked.
// count is then the item's number + 1 (1 after item 11); it keeps its value
// when none is ticked, and a count above 11 starts again at 1.
int nextCyclicItem(const std::array<bool, kCyclicItems>& ticked, int& count);

// The tick of OstrelBIG.Timer1 (every 5000 ms from the window's first load):
// hides the two buttons and writes the next item (or the placeholder) into
// the line Label9.
void OstrelBIG_Timer1_Timer(MarqueeContext& p);
