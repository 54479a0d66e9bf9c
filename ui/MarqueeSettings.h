#pragma once
// The [Marquee] section of Ostrel.ini: which of the eleven extra readings the
// large-text window's cyclic line shows. The live switches are
// p.settings.marquee (the check boxes of the cyclic-display settings window).
#include "core/IniFile.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "platform/WindowSystem.h"
#include "graphs/GraphState.h"
#include "ui/BigWindowModel.h"
#include "ui/ShownReadings.h"

// What the cyclic line and its settings window work on: the switches and
// their keys, the large-text window's line and the item texts it cycles.
struct MarqueeContext {
    ProgramSettings& settings;
    const clsIniFile& IniFile;
    const RunState& run;
    WindowSystem& windows;
    BigWindowModel& bigWindow;
    ShownReadings readings;
    const GraphState& graph;  // the gust of the last hour
};

struct MarqueeKey {
    const char* read;     // the key as read
    const char* written;  // the key as written (names match regardless of case)
    bool MarqueeSettings::*field;
    const char* checkBox;
    const char* caption;
    int item;                 // its number in the cyclic line
    bool appliedByConfigLoad; // the configuration load re-reads it
};

// In the order the keys are read and written.
extern const MarqueeKey kMarqueeKeys[11];
// The check boxes from the top of the window down (indices into kMarqueeKeys).
extern const int kMarqueeDisplayOrder[11];

// A stored value ticks its item unless it is exactly "False".
bool marqueeTicked(const QString& stored);

// The window's load: every switch from its key (default "False").
void FrmMarquee_Form_Load(MarqueeContext& p);
// The configuration load's part: the window loaded first (its own load reads
// all eleven keys), then the seven keys it applies at every run.
void applyMarqueeSettings(MarqueeContext& p);
// "Done": the eleven keys written ("True" or "False"), click, the cyclic line
// restarted at item 1, the large-text window enabled again, this window hidden.
void FrmMarquee_Command1_Click(MarqueeContext& p);
