#include "records/DayRecords.h"

#include "platform/ProgramFolder.h"
#include "records/DayRecordsContext.h"
#include "station/SensorChecks.h"

#include <QFile>

void extremes(DayRecordsContext& p)
{
    if (!p.run.fullystarted)
        return;
    // The first reading of the run loads the graph data.
    if (p.ext.firstrun) {
        p.ext.firstrun = false;
        p.hooks.loadgrafdata();
    }
    // Each sensor is checked again before its values are used: a fault the
    // decoders held back is reported now when it persists.
    StationContext& s = p.station;
    CheckWindSensor(s);
    CheckWindSensor2(s);
    CheckOutTempSensor(s);
    CheckOutHumSensor(s);
    CheckInTempSensor(s);
    CheckBaroSensor(s);
    CheckRainSensor(s);
    // The tasks bound to the station clock: once a minute a graph point and
    // the rain of the last hour, the wind rose, rnslm.dat at midnight.
    p.hooks.RunScheduledTasks();
}

void SaveExtremes(DayRecordsContext& p)
{
    p.busy.tdaysaving = false;
}

void UpdateGustChill(DayRecordsContext&) {}

void AutoGenreport(DayRecordsContext&) {}

void TimLog_Timer(DayRecordsContext&) {}

void ResetTodayExtremes(DayExtremes& e)
{
    e.maxtemp = -999;
    e.mintemp = 999;
    e.maxhum = -999;
    e.minhum = 999;
    e.maxrain = -999;
    e.maxbar = -999;
    e.minbar = 9999;
    e.maxwind = -999;
    e.maxdew = -999;
    e.mindew = 999;
    e.minintemp = 999;
    e.maxintemp = -999;
    e.minwc = 999;
    e.maxhi = -999;
}

void DeleteYesterdayFile()
{
    const QString path = platform::programFile(QStringLiteral("ostreYDay.log"));
    if (QFile::exists(path))
        QFile::remove(path);
}
