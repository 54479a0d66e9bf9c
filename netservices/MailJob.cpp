#include "netservices/MailJob.h"

#include "netservices/MailSend.h"

namespace netservices {

MailJob::MailJob(MailJobContext ctx, QObject* parent) : Job(parent), c_(std::move(ctx)) {}

MailJob::~MailJob() = default;

MailAsked MailJob::uploadmail(const OutgoingMail& mail, bool forced)
{
    const MailOutcome o = judge(mail, forced, false);
    if (o != MailOutcome::Queued)
        return {o};
    // One mail of a kind waits: a newer one replaces it.
    for (qsizetype i = queue_.size() - 1; i >= 0; --i) {
        if (queue_.at(i)->mail().kind != mail.kind)
            continue;
        MailSend* replaced = queue_.takeAt(i);
        replaced->settle(MailOutcome::Declined);
        replaced->deleteLater();
    }
    auto* send = new MailSend(c_, mail, forced, false, this);
    queue(send);
    return {MailOutcome::Queued, send};
}

void MailJob::revisit()
{
    QList<OutgoingMail> waiting;
    waiting.swap(deferred_);
    for (const OutgoingMail& mail : waiting)
        if (judge(mail, false, true) == MailOutcome::Queued)
            queue(new MailSend(c_, mail, false, true, this));
}

void MailJob::queue(MailSend* send)
{
    queue_.append(send);
    if (!running())
        start();
}

MailOutcome MailJob::judge(const OutgoingMail& mail, bool forced, bool repeated)
{
    const bool alarm = mail.kind == MailKind::Alarm;
    // A repeated alarm mail was accepted before the alarm was marked as
    // mailed; it is the one alarm mail of the period, not a second one.
    const bool alreadyMailed = alarm && c_.alarm.AlarmMailSent && !repeated;
    if (!c_.run.fullystarted || c_.lanClient || c_.run.ProgramClosing || alreadyMailed)
        return MailOutcome::Declined;
    if (c_.jobs.mailWaits()) {
        defer(mail);
        return MailOutcome::Deferred;
    }
    const QString status = c_.desk.statusText();
    const bool forcedGoes = forced && !status.contains(QLatin1String("FTP"), Qt::CaseInsensitive)
                            && !status.contains(QLatin1String("Underground"), Qt::CaseInsensitive);
    if (!forcedGoes && !alarm && !c_.net.mail.EMailEn)
        return MailOutcome::NotSending;
    return MailOutcome::Queued;
}

void MailJob::defer(const OutgoingMail& mail)
{
    for (qsizetype i = deferred_.size() - 1; i >= 0; --i)
        if (deferred_.at(i).kind == mail.kind)
            deferred_.removeAt(i);
    deferred_.append(mail);
    c_.jobs.owe(LongJob::Mail);
}

// The queue is worked from the event loop, never inside the request.
void MailJob::run()
{
    setStep(QStringLiteral("waiting for its turn"));
    later([this] { next(); });
}

void MailJob::next()
{
    if (queue_.isEmpty())
        return finish(Outcome::Done);
    MailSend* send = queue_.takeFirst();
    current_ = send;
    setStep(QStringLiteral("sending a mail"));
    // A mail that waited behind another may meet an upload.
    const bool closing = c_.run.ProgramClosing;
    if (closing || c_.jobs.mailWaits()) {
        if (!closing)
            defer(send->mail());
        send->settle(closing ? MailOutcome::Declined : MailOutcome::Deferred);
        return ended(send);
    }
    await(*send, [this, send](Outcome) { ended(send); });
}

// A mail has ended: the next one waiting starts from the event loop.
void MailJob::ended(MailSend* send)
{
    current_ = nullptr;
    send->deleteLater();
    if (queue_.isEmpty())
        return finish(Outcome::Done);
    later([this] { next(); });
}

// Abandoned (the exit): the send under way is abandoned with the job, the
// waiting and deferred mails dropped.
void MailJob::ending(Outcome outcome)
{
    for (MailSend* send : std::exchange(queue_, {}))
        send->deleteLater();
    if (outcome == Outcome::Abandoned)
        deferred_.clear();
    if (current_)
        current_->deleteLater();
    current_ = nullptr;
}

}  // namespace netservices
