#include "records/DayRecords.h"

#include "app/Program.h"
#include "graphs/Graphs.h"
#include "station/RainLastHour.h"
#include "station/SensorChecks.h"

#include <QFile>

void extremes(Program& p)
{
    if (!p.run.fullystarted)
        return;
    // The first reading of the run loads the graph data.
    if (p.ext.firstrun) {
        p.ext.firstrun = false;
        loadgrafdata(p);
    }
    // Each sensor is checked again before its values are used: a fault the
    // decoders held back is reported now when it persists.
    CheckWindSensor(p);
    CheckWindSensor2(p);
    CheckOutTempSensor(p);
    CheckOutHumSensor(p);
    CheckInTempSensor(p);
    CheckBaroSensor(p);
    CheckRainSensor(p);
    // Once a minute (the block whose seconds are 30..39): a graph point and
    // the rain of the last hour.
    const int seconds = p.clock.logtime.mid(6, 2).toInt();
    if (seconds >= 30 && seconds <= 39 && !p.graph.grafsjustloaded) {
        updategraphs(p);
        CalcRainLastHour(p);
    }
    p.graph.grafsjustloaded = false;
}

void SaveExtremes(Program& p)
{
    p.busy.tdaysaving = false;
}

void UpdateGustChill(Program&) {}

void AutoGenreport(Program&) {}

void TimLog_Timer(Program&) {}

void ResetTodayExtremes(Program& p)
{
    DayExtremes& e = p.ext;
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

void DeleteYesterdayFile(Program&)
{
    const QString path = Program::file(QStringLiteral("ostreYDay.log"));
    if (QFile::exists(path))
        QFile::remove(path);
}
