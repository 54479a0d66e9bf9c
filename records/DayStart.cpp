#include "records/DayStart.h"

#include "platform/DateText.h"
#include "platform/Files.h"
#include "records/Changeover.h"
#include "records/DayRecordsContext.h"
#include "records/DayRecordsSupport.h"
#include "records/StartOfDay.h"

#include <QFile>

namespace records {
namespace {

// The units changed: the data log is marked, the graph store starts empty.
void afterUnitsChange(DayRecordsContext& p, const FileWork& work)
{
    if (!p.dataLog.unitsLineWritten)
        appendUnitsLine(p.station.units, work);
    p.dataLog.unitsLineWritten = false;
    const QString graphFile = work.file(QStringLiteral("grafdata.dat"));
    if (platform::fileExists(graphFile))
        QFile::remove(graphFile);
    p.unitsChange.ChangesMade = false;
    if (p.hooks.resetGraphStore)
        p.hooks.resetGraphStore();
}

// A day the program held when it stopped, recorded more than a day after it
// ended: one line says so.
void noteHeldOverDay(DayRecordsContext& p, const QDateTime& saved, const StartupCatchUp& c)
{
    QString message = QStringLiteral(" Changeover ran late: the day held in ostreTDay.log (saved ") +
                      platform::generalDateText(saved) + QStringLiteral(") ended ") +
                      platform::generalDateText(c.dayEnded) + QStringLiteral(" while Ostrel was not running; ");
    if (c.passed > 1)
        message += QStringLiteral("%1 changeover times passed, the day held is recorded once").arg(c.passed);
    else
        message += QStringLiteral("it is recorded now");
    programLog(p)(message);
}

}  // namespace

void ResYesterday(DayRecordsContext& p)
{
    if (!p.run.fullystarted)
        return;
    const FileWork work = fileWork(p);
    if (p.unitsChange.ChangesMade)
        afterUnitsChange(p, work);

    // After the first pass a change of units keeps the day the program
    // holds and shows it in the new units. A LAN client reads the today file
    // its server has just sent; a station PC keeps its own, which is newer
    // than the file.
    const HeldDay held{p.ext.values(), p.rain.DaySinceRain, p.rain.LastRain, !p.settings.comms.fromnet};
    const bool unitsChange = p.unitsChange.UnitsChanged && !p.ext.firstrun;
    const StartOfDayLoad r = loadStartOfDay(p.station.units, changeoverMode(p), p.unitsChange.UnitsChanged,
                                            p.latch, work, unitsChange ? &held : nullptr);

    // Yesterday.
    p.ext.yesterday = r.yesterdayBoxes;
    if (r.yesterday.status != DayFileStatus::Missing)
        p.ext.YFileOK = r.YFileOK;  // a missing file leaves it as it was
    if (r.YFileOK)
        p.rain.rainatchange = r.yesterday.record.rainatchange;
    if (r.clearLogdate)
        p.station.clock.logdateCleared = true;

    // Today.
    if (r.todayValid) {
        p.ext.values() = r.today.record.ext;
        p.rain.DaySinceRain = r.today.record.DaySinceRain;
        p.rain.LastRain = r.today.record.LastRain;
    }
    if (r.rainSince)
        p.ext.rainSince = *r.rainSince;
    // Without a valid today file the values stay as they are: at their start
    // values on the first pass, and the day so far after a change of units.
    p.ext.today = r.todayBoxes;
    p.additional.txtDSR.Text = r.txtDSR;
    p.additional.txtAmtLastRain.Text = r.txtAmtLastRain;

    // The day that ended while the program was not running.
    if (r.catchUp.run) {
        p.almanac.corralDate = r.catchUp.almanacDate;
        if (r.catchUp.late)
            noteHeldOverDay(p, r.today.record.stamp, r.catchUp);
        catchUpChangeover(p);
    }
    if (p.hooks.loadgrafdata)
        p.hooks.loadgrafdata();
}

}  // namespace records
