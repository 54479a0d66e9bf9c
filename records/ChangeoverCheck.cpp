/*
 * Runs each block's changeover check. decideChangeover says whether the day ends, the hooks do the
 * work, and takeTurns then serves the re-runs and any owed changeover mail.
 */
#include "records/ChangeoverCheck.h"

namespace records {
namespace {

void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

bool listsChange(const QStringList& MailList)
{
    for (const QString& entry : MailList)
        if (entry.contains(QLatin1String("CHANGE")))
            return true;
    return false;
}

// The turns of the re-runs; the changeover's mail joins the mail's turn,
// once however many "CHANGE" entries the list holds.
void takeTurns(ChangeoverFlags& f, JobRules& jobs, const ChangeoverCheckHooks& hooks)
{
    // An owed re-run runs again; only the mail's turn goes on, sending an owed changeover mail.
    jobs.takeTurns([&](LongJob which, bool owed) {
        if (owed)
            jobs.rerun(which);
        if (which != LongJob::Mail)
            return;
        if (owed)
            f.coMailSent = true;
        // std::exchange clears mailOwed as it reads it, so each debt brings one uploadmail call.
        if (std::exchange(f.mailOwed, false)) {
            run(hooks.uploadmail);
            f.coMailSent = true;
        }
    });
}

}  // namespace

bool changeoverMailWanted(const ChangeoverCheckSettings& s)
{
    return !s.client && s.sendMail && listsChange(s.MailList);
}

void queueChangeoverMail(const ChangeoverCheckSettings& s, ChangeoverFlags flags)
{
    // flags is a copy, but its members are references, so this sets the caller's mailOwed.
    if (changeoverMailWanted(s))
        flags.mailOwed = true;
}

ChangeoverDecision MailChangeover(const QDateTime& reading, const ChangeoverCheckSettings& s, ChangeoverLatch& latch,
                                  ChangeoverFlags flags, JobRules& jobs, const ChangeoverCheckHooks& hooks)
{
    const ChangeoverDecision d = decideChangeover(reading, s.mode, latch);
    if (d.run()) {
        // A LAN client skips the dialog lock and the mail build, but still runs the changeover.
        if (!s.client) {
            run(hooks.lockDialogs);
            run(hooks.buildChangeoverMail);
        }
        markClosed(latch, d);
        if (d.late() && hooks.lateChangeover)
            hooks.lateChangeover(d);
        run(hooks.DoChangeover);
        queueChangeoverMail(s, flags);
    }
    takeTurns(flags, jobs, hooks);
    return d;
}

}  // namespace records
