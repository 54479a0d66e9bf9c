#include "station/ProcessBlock.h"

#include "core/Program.h"
#include "records/DayRecords.h"

void ProcessBlock(Program& p)
{
    if (!p.run.fullystarted) {
        p.run.fullystarted = true;
        p.TimLog.start();
    }
    extremes(p);
    p.busy.dworkingb = false;
}
