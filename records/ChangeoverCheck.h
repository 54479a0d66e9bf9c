#pragma once
// MailChangeover: the changeover check of every block. It decides by the
// station's clock (ChangeoverTrigger.h); when the day ends it prepares a
// station PC (dialogs locked, the changeover mail built while the ended day's
// values are still there) and runs the changeover work; every call ends with
// the turns of the re-runs (core/JobRules.h), the changeover's mail, when it
// owes one, in the mail's turn. A LAN client runs the changeover with no lock
// or mail.
#include "core/JobRules.h"
#include "records/ChangeoverTrigger.h"

#include <QStringList>
#include <functional>

namespace records {

// The changeover's own marks: its mail is owed until the mail's turn asks
// for it, and coMailSent says a changeover mail went to the mail job (or the
// mails that waited went again) in this check.
struct ChangeoverFlags {
    bool& coMailSent;
    bool& mailOwed;
};

struct ChangeoverCheckHooks {
    std::function<void()> lockDialogs;          // visible setup dialogs: "Temporarily Locked", disabled
    std::function<void()> buildChangeoverMail;  // gencomail
    // A day that ended at an earlier instant than the block's own (no block
    // reached it in time): dated and logged before the work.
    std::function<void(const ChangeoverDecision&)> lateChangeover;
    std::function<void()> DoChangeover;
    // The changeover mail asked of the mail job.
    std::function<void()> uploadmail;
};

struct ChangeoverCheckSettings {
    ChangeoverTime mode = ChangeoverTime::NineAm;
    bool client = false;     // Form2.Check2
    bool sendMail = false;   // OstrelFTPSetup.ChkSendMail
    QStringList MailList;    // "HH:MM" entries and "*CHANGE*"
};

// One call per processed block. Returns the changeover's decision.
ChangeoverDecision MailChangeover(const QDateTime& reading, const ChangeoverCheckSettings& s, ChangeoverLatch& latch,
                                  ChangeoverFlags flags, JobRules& jobs, const ChangeoverCheckHooks& hooks);

// The changeover mail of a day the start-up load closed (it runs no check of
// its own): owed, so the check of the same block asks for it in the mail's
// turn. A LAN client sends none.
void queueChangeoverMail(const ChangeoverCheckSettings& s, ChangeoverFlags flags);
// Whether a changeover owes its mail: worth building the mail for.
bool changeoverMailWanted(const ChangeoverCheckSettings& s);

}  // namespace records
