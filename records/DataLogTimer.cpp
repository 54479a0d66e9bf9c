/*
 * Drives the data log's minute timer from settings and program state. TimLog_Tick counts the
 * minute, and only a due tick builds a record and calls WrtLog; the result then sets the interval
 * scroll bar.
 */
#include "records/DataLogTimer.h"

#include "records/DataLog.h"
#include "records/DayRecordsContext.h"
#include "records/DayRecordsSupport.h"
#include "platform/EventPump.h"

void TimLog_Timer(DayRecordsContext& p)
{
    const CommsSettings& comms = p.settings.comms;
    records::DataLogState& log = p.dataLog;
    // comms.fromnet serves as the client flag.
    const records::TimLogInputs in{comms.fromnet, p.run.ProgramClosing, comms.fwrtlog,
                                   comms.LogMin};
    if (!records::TimLog_Tick(log.LogMinCount, in))
        return platform::nothingShownChanged();  // only the count moved
    const StationDecoding& s = p.station;
    const records::WrtLogResult r =
        records::WrtLog(records::dataLogRecord(s.clock, s.fields.MonthNames, s.cc), s.units, comms.LogMin, log, records::fileWork(p));
    if (r.created)
        log.VScroll1Enabled = true;
    // When a record both creates and rolls the log, this test runs last, so the scroll bar ends up
    // disabled.
    if (r.rolled)
        log.VScroll1Enabled = false;
}
