#include "graphs/MinuteTasks.h"

#include "graphs/RainSinceMidnight.h"
#include "platform/WallClock.h"
#include "records/DayState.h"
#include "station/StationState.h"

#include <QTime>

namespace graphs {
namespace {

// The two digits of an hour or minute, as a listed-time entry writes them.
bool sameTwoDigits(const QString& entry, qsizetype from, int value)
{
    const QStringView part = QStringView(entry).mid(from, 2);
    return part.size() == 2 && part[0] == QLatin1Char(char('0' + value / 10))
           && part[1] == QLatin1Char(char('0' + value % 10));
}

}  // namespace

bool mailEntryDue(const QString& entry, const QTime& station)
{
    return station.isValid() && station.second() < 10 && sameTwoDigits(entry, 0, station.hour())
           && sameTwoDigits(entry, 3, station.minute());
}

bool graphMinuteDue(const QTime& station)
{
    return station.isValid() && station.second() >= 30 && station.second() < 40;
}

bool rainReferenceDue(bool lanClient, const DayExtremes& day, const QTime& station)
{
    return !lanClient && station.isValid() && station.hour() == 0 && station.minute() == 0 && !day.rsmwritten;
}

bool takeMinute(QDateTime& last, const QDateTime& dtvar)
{
    if (!dtvar.isValid())
        return true;
    // The console's minute on its own wall clock: a minute of an hour the
    // computer's zone skips or repeats is a minute like any other.
    const QDateTime minute = platform::wallClock(dtvar.date(), QTime(dtvar.time().hour(), dtvar.time().minute()));
    if (minute == last)
        return false;
    last = minute;
    return true;
}

void RunScheduledTasks(MinuteTaskContext& ctx)
{
    GraphState& g = ctx.graph;
    const QTime station = ctx.clock.sentTime();

    // 1. E-mails at the listed times.
    if (ctx.day.coMailSent) {
        ctx.day.coMailSent = false;
    } else if (!ctx.lanClient && ctx.sendMail) {
        bool anyDue = false;
        for (const QString& entry : ctx.MailList)
            anyDue = anyDue || mailEntryDue(entry, station);
        if (anyDue && takeMinute(g.lastMailMinute, ctx.clock.dtvar)) {
            for (int i = 0; i < ctx.MailList.size(); ++i)
                if (mailEntryDue(ctx.MailList[i], station) && ctx.sendListedMail)
                    ctx.sendListedMail(i);
        }
    }

    // 2. Dialogs locked by a changeover or a mail job.
    if (ctx.unlockDialogs)
        ctx.unlockDialogs();

    // 3. The graph point.
    if (graphMinuteDue(station) && !g.grafsjustloaded && takeMinute(g.lastGraphMinute, ctx.clock.dtvar)
        && ctx.addGraphPoint)
        ctx.addGraphPoint();

    // 4. The wind rose.
    if (ctx.updateWindHistory)
        ctx.updateWindHistory();

    // 5. The point held back after a load is held back once only.
    g.grafsjustloaded = false;

    // 6. Rain since midnight. The wait for a file held open elsewhere is
    // made only when the file is due to be written.
    if (ctx.lanClient)
        return;
    if (rainReferenceDue(ctx.lanClient, ctx.day, station)) {
        if (ctx.fileFree && !ctx.fileFree(ctx.rnslmPath)) {
            if (ctx.log)
                ctx.log(QStringLiteral(" rnslm.dat is held open by another program: midnight reference not written"));
        } else if (writeRainReference(ctx.rnslmPath, ctx.clock.dtvar, ctx.decoded.rainTotalDigits)) {
            ctx.day.rsmwritten = true;
        } else if (ctx.log) {
            ctx.log(QStringLiteral(" rnslm.dat could not be written"));
        }
    }
    if (ctx.day.rsmwritten && station.isValid() && station.minute() > 0)
        ctx.day.rsmwritten = false;
}

}  // namespace graphs
