#include "records/DayRecords.h"

#include "core/Program.h"

#include <QFile>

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
