#pragma once
// MailChangeover: the changeover check of every block. It decides by the
// station's clock (ChangeoverTrigger.h); when the day ends it prepares a
// station PC (busy flag, dialogs locked, the changeover mail built while the
// ended day's values are still there), runs the changeover work and queues
// the changeover mail; every call ends by clearing the busy flag and running
// the jobs that deferred themselves. A LAN client runs the changeover with no
// busy flag, lock or mail.
#include "records/ChangeoverTrigger.h"

#include <QStringList>
#include <functional>

namespace records {

// The changeover's flags that the check and the jobs it calls share. A mail
// going out when the day ends does not stop the changeover mail: the mail job
// sends it after that one.
struct ChangeoverFlags {
    bool& changebusy;
    bool& coMailSent;
    bool& revisitftp;
    bool& revisitmail;
    bool& revisitwu;
};

struct ChangeoverCheckHooks {
    std::function<void()> lockDialogs;          // visible setup dialogs: "Temporarily Locked", disabled
    std::function<void()> buildChangeoverMail;  // gencomail, run to its end
    // A day that ended at an earlier instant than the block's own (no block
    // reached it in time): dated and logged before the work.
    std::function<void(const ChangeoverDecision&)> lateChangeover;
    std::function<void()> DoChangeover;
    std::function<void()> uploadmail;
    // The mails that deferred themselves, sent again.
    std::function<void()> revisitmail;
    std::function<void()> FTPupload;
    std::function<void()> wunderground;
};

struct ChangeoverCheckSettings {
    ChangeoverTime mode = ChangeoverTime::NineAm;
    bool client = false;     // Form2.Check2: a LAN client
    bool sendMail = false;   // OstrelFTPSetup.ChkSendMail
    QStringList MailList;    // "HH:MM" entries and "*CHANGE*"
};

// One call per processed block. Returns the changeover's decision.
ChangeoverDecision MailChangeover(const QDateTime& reading, const ChangeoverCheckSettings& s, ChangeoverLatch& latch,
                                  ChangeoverFlags flags, const ChangeoverCheckHooks& hooks);

// The changeover mail of a day the start-up load closed (it runs no check of
// its own): queued as the check queues its own, while changebusy holds, so
// the check of the same block sends it once with the jobs that deferred
// themselves. A LAN client sends none.
void queueChangeoverMail(const ChangeoverCheckSettings& s, ChangeoverFlags flags, const ChangeoverCheckHooks& hooks);
// Whether queueChangeoverMail would queue one: worth building the mail for.
bool changeoverMailWanted(const ChangeoverCheckSettings& s);

}  // namespace records
