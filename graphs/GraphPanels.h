#pragma once
// The main window's graph area as the graphs' least form (graphs/Graphs.h)
// shows it: the six panels and their captions, the legends, the wind-history
// lines and the note shown while the graph display is switched off. The graph
// routines keep their own labels and display switches in GraphState (panels,
// display, wind); wiring them in folds this type into those.
#include "core/Controls.h"

struct GraphPanels {
    bool gPicture1[6] = {true, true, true, true, true, true};
    Label gLabel12[6];
    Label gLabel13, gLabel14;
    Label Label22, Label23, Label24;
    Label Label25{QStringLiteral("The graph displays are disabled. Use \"Display\" > \"Disable Graph Display\" to show them again."),
                  colors::Black, false};
    bool Line16to21Visible = true;
};
