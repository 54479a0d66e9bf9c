#pragma once
// The data log's own state beside its settings (CommsSettings fwrtlog, LogMin).

struct DataLogState {
    int LogMinCount = 0;  // minutes counted towards the next record; a new interval restarts it
};
