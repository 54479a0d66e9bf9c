#pragma once
// The program's run flags that the graph routines read or write, and the
// error policy they tell when a routine completes. The caller binds them for
// each routine.
#include "core/ErrorPolicy.h"

namespace graphs {

struct GraphRunFlags {
    bool& GraphsDisplayed;  // set by every update after its redraw
    bool& GraphDrawing;     // the graph display switch: curves are drawn
    ErrorPolicyHost& policy;  // told by every routine that completes
    const bool& fullystarted;
    bool ftpUploadRuns;        // an FTP upload runs (read as the flags are bound)
    const bool& syncing;       // a LAN client's synchronisation runs
    const bool& lanClient;     // "Get data from the network" (Form2.Check2)
};

}  // namespace graphs
