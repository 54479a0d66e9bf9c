#include "records/ChangeoverCheck.h"

namespace records {
namespace {

void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Each "CHANGE" entry asks for the changeover mail; since the changeover is
// still busy the send only marks itself for the deferred step, so the mail
// goes out once, after the work.
void changeoverMailStep(const ChangeoverCheckSettings& s, ChangeoverFlags& f, const ChangeoverCheckHooks& hooks)
{
    if (!f.changebusy || !s.sendMail)
        return;
    for (const QString& entry : s.MailList) {
        if (entry.contains(QLatin1String("CHANGE"))) {
            run(hooks.uploadmail);
            f.coMailSent = true;
        }
    }
}

bool listsChange(const QStringList& MailList)
{
    for (const QString& entry : MailList)
        if (entry.contains(QLatin1String("CHANGE")))
            return true;
    return false;
}

}  // namespace

bool changeoverMailWanted(const ChangeoverCheckSettings& s)
{
    return !s.client && s.sendMail && listsChange(s.MailList);
}

void queueChangeoverMail(const ChangeoverCheckSettings& s, ChangeoverFlags flags, const ChangeoverCheckHooks& hooks)
{
    if (s.client)
        return;
    const bool wasBusy = flags.changebusy;
    flags.changebusy = true;
    changeoverMailStep(s, flags, hooks);
    flags.changebusy = wasBusy;
}

ChangeoverDecision MailChangeover(const QDateTime& reading, const ChangeoverCheckSettings& s, ChangeoverLatch& latch,
                                  ChangeoverFlags flags, const ChangeoverCheckHooks& hooks)
{
    const ChangeoverDecision d = decideChangeover(reading, s.mode, latch);
    if (d.run()) {
        if (!s.client) {
            flags.changebusy = true;
            run(hooks.lockDialogs);
            run(hooks.buildChangeoverMail);
        }
        markClosed(latch, d);
        if (d.late() && hooks.lateChangeover)
            hooks.lateChangeover(d);
        run(hooks.DoChangeover);
        changeoverMailStep(s, flags, hooks);
    }
    flags.changebusy = false;
    if (flags.revisitftp) {
        flags.revisitftp = false;
        run(hooks.FTPupload);
    }
    if (flags.revisitmail) {
        flags.revisitmail = false;
        run(hooks.revisitmail);
        flags.coMailSent = true;
    }
    if (flags.revisitwu) {
        flags.revisitwu = false;
        run(hooks.wunderground);
    }
    return d;
}

}  // namespace records
