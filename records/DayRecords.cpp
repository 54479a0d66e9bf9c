#include "records/DayRecords.h"

#include "core/Program.h"

void extremes(Program& p)
{
    if (!p.run.fullystarted)
        return;
}

void SaveExtremes(Program& p)
{
    p.busy.tdaysaving = false;
}

void UpdateGustChill(Program&) {}

void AutoGenreport(Program&) {}

void TimLog_Timer(Program&) {}
