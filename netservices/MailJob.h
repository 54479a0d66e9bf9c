#pragma once
// The mail job (uploadmail): sends built mails through the SMTP component,
// one at a time, beside the window and the station link. A request is judged
// at once (declined, deferred while an upload runs, or not sent while mailing
// is off; core/JobRules.h); a mail accepted is queued as its send job
// (netservices/MailSend.h) and the job goes on from the event loop, never
// inside the caller. The job runs from the request accepted until the last
// queued mail has ended: "a mail is being sent" is that run.
#include "core/Job.h"
#include "netservices/MailContext.h"

#include <QList>

namespace netservices {

class MailSend;

// What became of a request.
struct MailAsked {
    MailOutcome outcome;      // Declined, Deferred, NotSending or Queued
    MailSend* send = nullptr;  // when Queued: the mail's send, whose finished() tells its end
};

class MailJob : public Job {
    Q_OBJECT
public:
    explicit MailJob(MailJobContext ctx, QObject* parent = nullptr);
    ~MailJob() override;

    // Asks for a mail. Declined, Deferred or NotSending when it goes no
    // further; else Queued: the mail waits behind those asked for before it
    // (a waiting mail of the same kind is replaced: its send ends Declined)
    // and goes out once the job reaches it. forced: "Force Email Now".
    MailAsked uploadmail(const OutgoingMail& mail, bool forced = false);

    // The re-run at the end of a changeover check: asks again for the mails
    // that waited for another job, each with its own kind, oldest first. An
    // alarm mail kept here goes out even though the block processing has
    // marked the alarm as mailed meanwhile: it is that one alarm mail.
    void revisit();

    // Mails waiting for revisit(): at most one of each kind, the newest.
    const QList<OutgoingMail>& deferred() const { return deferred_; }
    // Mails accepted and not yet ended, the one going out first.
    qsizetype pending() const { return queue_.size() + (current_ ? 1 : 0); }
    // The send going out, if any.
    const MailSend* current() const { return current_; }

protected:
    void run() override;
    void ending(Outcome outcome) override;

private:
    MailOutcome judge(const OutgoingMail& mail, bool forced, bool repeated);
    void defer(const OutgoingMail& mail);
    void queue(MailSend* send);
    void next();
    void ended(MailSend* send);

    MailJobContext c_;
    QList<OutgoingMail> deferred_;
    QList<MailSend*> queue_;
    MailSend* current_ = nullptr;
};

}  // namespace netservices
