/*
 * Closes one weather day and opens the next as a fixed sequence of file steps with hooks between
 * them. Both day files are first copied to .bak, then the yesterday file is written. The almanac,
 * yesterday-display and reset hooks run next, followed by a new today file, the local copy of the
 * data log, the report hook, the completion line, the summary hook and the batch hook. A failed
 * file step is reported through changeoverFileError and the sequence goes on, so one bad path
 * never leaves the day half closed. rain is read only after the hooks have run, so any counts they
 * changed are the ones written.
 */
#include "records/ChangeoverWork.h"

#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "platform/Files.h"
#include "records/BatchHook.h"
#include "records/DataLog.h"

namespace records {
namespace {

// The balloon shows the description as given, while the log line, led by dtstring, passes it
// through logText.
void changeoverFileError(const FileWork& ctx, const QString& description)
{
    const QString text = QStringLiteral("Local save error in changeover routine writing to file: ");
    ctx.notices.showBalloon(QStringLiteral("Local Save Error"), text + description, true);
    ctx.notices.logLine(ctx.dtstring + QLatin1Char(' ') + text + logText(description));
}

// The copy of a day file as it was before this changeover.
void backup(const FileWork& ctx, const QString& name, const QString& bakName)
{
    const QString path = ctx.file(name);
    // A missing day file is not an error: nothing is copied and no notice is given.
    if (!platform::fileExists(path))
        return;
    ctx.notices.beforeCopy(path);
    // A failed copy reports only the .bak name, not the source path.
    if (!platform::copyFile(path, ctx.file(bakName)))
        changeoverFileError(ctx, QStringLiteral("Path/File access error (") + bakName + QLatin1Char(')'));
}

void run(const std::function<void()>& hook)
{
    // An empty hook is skipped, so a caller may leave any of the five unset.
    if (hook)
        hook();
}

}  // namespace

void DoChangeover(const ExtremesRecord& ended, double rainTotalMM, double& rainatchange,
                  const RainAccounting& rain, const FileWork& ctx, const ChangeoverHooks& hooks)
{
    // The backups come before either file is rewritten, so each .bak holds the file as it stood
    // before this changeover.
    backup(ctx, QStringLiteral("ostreTDay.log"), QStringLiteral("ostreTDay.bak"));
    backup(ctx, QStringLiteral("ostreYDay.log"), QStringLiteral("ostreYDay.bak"));

    rainatchange = rainTotalMM;

    YesterdayRecord yesterday;
    // A reading of 09:00:05 gives a stamp of 08:59:05, which falls inside the ended day;
    // closedInstantOfYesterdayStamp adds the minute back.
    yesterday.stamp = ctx.dtvar.addSecs(-60);
    yesterday.ext = ended;
    yesterday.rainatchange = rainatchange;
    if (!writeYesterdayFile(ctx.file(QStringLiteral("ostreYDay.log")), yesterday))
        changeoverFileError(ctx, QStringLiteral("Path/File access error (ostreYDay.log)"));

    run(hooks.almanac);
    run(hooks.showYesterday);
    run(hooks.resetToday);

    // The today file still holds the ended day (the almanac had it saved with
    // the new rain counts); the new day replaces it now.
    TodayFileRecord today;
    // A reading of 09:00:05 stamps 09:00:15, and the first instant more than 10 s after that is
    // the next day's 09:00:01, so a restart reads this file as the new day.
    today.stamp = ctx.dtvar.addSecs(10);
    today.DaySinceRain = int(rain.DaySinceRain);
    today.LastRain = float(rain.LastRain);
    if (!writeTodayFile(ctx.file(QStringLiteral("ostreTDay.log")), today))
        changeoverFileError(ctx, QStringLiteral("Path/File access error (ostreTDay.log)"));

    if (ctx.LocalSave) {
        const QString error = copyDataLogToLocalFolder(ctx);
        if (!error.isEmpty())
            changeoverFileError(ctx, error);
    }

    run(hooks.AutoGenreport);
    ctx.notices.logLine(ctx.stamp() + QStringLiteral(" Changeover process completed successfully"));
    run(hooks.clearSummaryUploaded);
    runChangeoverBatch(ctx);
}

}  // namespace records
