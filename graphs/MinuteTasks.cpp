#include "graphs/MinuteTasks.h"

#include "graphs/RainSinceMidnight.h"
#include "records/DayState.h"
#include "station/StationState.h"

#include <QTime>

namespace graphs {
namespace {

// Parts of the station time looked at on every block, without copies.
QStringView part(const QString& text, qsizetype from, qsizetype n)
{
    return QStringView(text).mid(from, n);
}

int seconds(const QString& logtime)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (logtime.size() >= 8 && digit(logtime[6]) && digit(logtime[7]))  // "HH:MM:SS", as the station gives it
        return (logtime[6].unicode() - u'0') * 10 + (logtime[7].unicode() - u'0');
    bool ok = false;
    const int s = part(logtime, 6, 2).toInt(&ok);
    return ok ? s : -1;
}

}  // namespace

bool mailEntryDue(const QString& entry, const QString& logtime)
{
    const int s = seconds(logtime);
    return s >= 0 && s < 10 && part(entry, 0, 2) == part(logtime, 0, 2) && part(entry, 3, 2) == part(logtime, 3, 2);
}

bool graphMinuteDue(const QString& logtime)
{
    const int s = seconds(logtime);
    return s >= 30 && s < 40;
}

bool rainReferenceDue(bool lanClient, const DayExtremes& day, const QString& logtime)
{
    return !lanClient && part(logtime, 0, 2) == u"00" && part(logtime, 3, 2) == u"00" && !day.rsmwritten;
}

bool takeMinute(QDateTime& last, const QDateTime& dtvar)
{
    if (!dtvar.isValid())
        return true;
    const QDateTime minute(dtvar.date(), QTime(dtvar.time().hour(), dtvar.time().minute()));
    if (minute == last)
        return false;
    last = minute;
    return true;
}

void RunScheduledTasks(MinuteTaskContext& ctx)
{
    GraphState& g = ctx.graph;
    const QString& logtime = ctx.clock.logtime;

    // 1. E-mails at the listed times.
    if (ctx.day.coMailSent) {
        ctx.day.coMailSent = false;
    } else if (!ctx.lanClient && ctx.sendMail) {
        bool anyDue = false;
        for (const QString& entry : ctx.MailList)
            anyDue = anyDue || mailEntryDue(entry, logtime);
        if (anyDue && takeMinute(g.lastMailMinute, ctx.clock.dtvar)) {
            for (int i = 0; i < ctx.MailList.size(); ++i)
                if (mailEntryDue(ctx.MailList[i], logtime) && ctx.sendListedMail)
                    ctx.sendListedMail(i);
        }
    }

    // 2. Dialogs locked by a changeover or a mail job.
    if (ctx.unlockDialogs)
        ctx.unlockDialogs();

    // 3. The graph point.
    if (graphMinuteDue(logtime) && !g.grafsjustloaded && takeMinute(g.lastGraphMinute, ctx.clock.dtvar)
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
    if (rainReferenceDue(ctx.lanClient, ctx.day, logtime)) {
        if (ctx.waitUntilFree && !ctx.waitUntilFree(ctx.rnslmPath)) {
            if (ctx.log)
                ctx.log(QStringLiteral(" rnslm.dat is held open by another program: midnight reference not written"));
        } else if (writeRainReference(ctx.rnslmPath, ctx.clock.dtvar, ctx.decoded.rainTotalDigits)) {
            ctx.day.rsmwritten = true;
        } else if (ctx.log) {
            ctx.log(QStringLiteral(" rnslm.dat could not be written"));
        }
    }
    if (ctx.day.rsmwritten && part(logtime, 3, 2).toInt() > 0)
        ctx.day.rsmwritten = false;
}

}  // namespace graphs
