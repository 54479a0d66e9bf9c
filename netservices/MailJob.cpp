/*
 * Sends built mails one at a time through a state machine that advances from the event loop.
 * uploadmail judges each request at once and queues the accepted ones, where a newer mail replaces
 * a waiting mail of the same kind. next takes the head of the queue, and begin, afterStatus,
 * checkConnection and connected lead to send, whose component events reach end and then conclude.
 * conclude reports the outcome and schedules the next mail. Mails that meet uloadftpbusy,
 * changebusy or wubusy are kept in deferred_, one per kind, until revisit asks for them again;
 * emailbusy mirrors whether anything is running or waiting.
 */
#include "netservices/MailJob.h"


#include "core/ErrorPolicy.h"
#include "core/JobError.h"
#include "core/JobNames.h"
#include "core/ProgramLog.h"
#include "platform/MailSender.h"
#include "platform/MailText.h"

#include <QPointer>

#include <QTimer>

namespace netservices {
namespace {

// How often a forced send looks whether the status message on show has
// closed, so that its own can take the window.
constexpr int StatusPollMs = 100;

// A list setting that holds the word null, ignoring surrounding blanks, counts as empty: " null "
// gives true and "null;x" gives false.
bool isNull(const QString& list)
{
    return list.trimmed() == QLatin1String("null");
}

}  // namespace

QString mailSubject(MailKind kind, const QString& time, const QString& date)
{
    // Only alarm mails get the alarm head; data and changeover mails share "Weather Data ". For
    // example, Alarm with time t and date d gives "Weather Alarm t d".
    const QString head = kind == MailKind::Alarm ? QStringLiteral("Weather Alarm ") : QStringLiteral("Weather Data ");
    return head + time + QLatin1Char(' ') + date;
}

MailJob::~MailJob()
{
    disconnectSender();
}

MailOutcome MailJob::uploadmail(const OutgoingMail& mail, MailDone done)
{
    // The request carries the mail, ForceUpload as its forced flag, repeated false, and the
    // caller's done callback.
    Request r{mail, c_.flags.ForceUpload, false, std::move(done)};
    const MailOutcome o = judge(r);
    // Any outcome short of Queued is handed to done before returning, so the caller hears of it
    // exactly once.
    if (o != MailOutcome::Queued) {
        if (r.done)
            r.done(o);
        return o;
    }
    // One mail of a kind waits: a newer one replaces it.
    for (qsizetype i = queue_.size() - 1; i >= 0; --i) {
        if (queue_.at(i).mail.kind != mail.kind)
            continue;
        // Walking backwards keeps the indices valid while removing. Each replaced request's done
        // is told Declined.
        const Request replaced = queue_.takeAt(i);
        if (replaced.done)
            replaced.done(MailOutcome::Declined);
    }
    queue_.append(std::move(r));
    // Only an idle job schedules next; a running job picks up the queue in conclude. The queued
    // invocation keeps the send from starting inside the caller.
    if (state_ == State::Idle) {
        state_ = State::Starting;
        QMetaObject::invokeMethod(this, [this] { next(); }, Qt::QueuedConnection);
    }
    updateBusy();
    return MailOutcome::Queued;
}

void MailJob::revisit()
{
    // The swap empties deferred_ before the walk, so a mail deferred again during this pass lands
    // in the fresh list and not in the one being walked.
    QList<OutgoingMail> waiting;
    waiting.swap(deferred_);
    for (const OutgoingMail& mail : waiting) {
        // Re-asked mails are unforced and repeated, and carry no done callback, so their outcome
        // reaches only the finished signal.
        Request r{mail, false, true, {}};
        // Declined or NotSending drops the mail. A second deferral has already put it back through
        // defer.
        if (judge(r) != MailOutcome::Queued)
            continue;
        queue_.append(std::move(r));
        if (state_ == State::Idle) {
            state_ = State::Starting;
            QMetaObject::invokeMethod(this, [this] { next(); }, Qt::QueuedConnection);
        }
    }
    updateBusy();
}

MailOutcome MailJob::judge(const Request& r)
{
    const MailJobFlags& f = c_.flags;
    const bool alarm = r.mail.kind == MailKind::Alarm;
    // A repeated alarm mail was accepted before the alarm was marked as
    // mailed; it is the one alarm mail of the period, not a second one.
    const bool alreadyMailed = alarm && c_.alarm.AlarmMailSent && !r.repeated;
    // Declining is checked before deferring: before full start, on a LAN client or while closing,
    // the mail is dropped and not kept.
    if (!f.fullystarted || f.lanClient || f.ProgramClosing || alreadyMailed)
        return MailOutcome::Declined;
    if (f.uloadftpbusy || f.changebusy || f.wubusy) {
        defer(r.mail);
        return MailOutcome::Deferred;
    }
    const QString status = c_.desk.statusText();
    // A forced send goes even with EMailEn off, unless the status text names an FTP or Underground
    // run. Alarm mails ignore EMailEn. For example, forced with a status containing "ftp" and
    // EMailEn off gives NotSending.
    const bool forcedGoes = r.forced && !status.contains(QLatin1String("FTP"), Qt::CaseInsensitive)
                            && !status.contains(QLatin1String("Underground"), Qt::CaseInsensitive);
    if (!forcedGoes && !alarm && !c_.net.mail.EMailEn)
        return MailOutcome::NotSending;
    return MailOutcome::Queued;
}

void MailJob::defer(const OutgoingMail& mail)
{
    // At most one deferred mail per kind, the newest, appended last, so revisit re-asks in the
    // order of the latest deferrals.
    for (qsizetype i = deferred_.size() - 1; i >= 0; --i)
        if (deferred_.at(i).kind == mail.kind)
            deferred_.removeAt(i);
    deferred_.append(mail);
    c_.flags.revisitmail = true;
}

// With an empty queue the job goes Idle; otherwise the head becomes current_ and begin runs under
// guarded, so an error ends it as a failed send.
void MailJob::next()
{
    if (queue_.isEmpty()) {
        state_ = State::Idle;
        updateBusy();
        return;
    }
    current_ = queue_.takeFirst();
    state_ = State::Starting;
    updateBusy();
    guarded([this] { begin(); });
}

void MailJob::begin()
{
    const MailJobFlags& f = c_.flags;
    // The program may have begun closing between queueing and this step.
    if (f.ProgramClosing) {
        conclude(MailOutcome::Declined);
        return;
    }
    // A mail that waited behind another may meet an upload or the changeover.
    if (f.uloadftpbusy || f.changebusy || f.wubusy) {
        defer(current_.mail);
        conclude(MailOutcome::Deferred);
        return;
    }
    const QString status = c_.desk.statusText();
    // Only a forced send with no FTP or Underground status waits for the status window; every
    // other mail goes straight to the connection check.
    if (current_.forced && !status.contains(QLatin1String("FTP"), Qt::CaseInsensitive)
        && !status.contains(QLatin1String("Underground"), Qt::CaseInsensitive)) {
        state_ = State::StatusWait;
        afterStatus();
        return;
    }
    state_ = State::Connecting;
    checkConnection([this](bool ok) { connected(ok); });
}

void MailJob::afterStatus()
{
    // A poll still pending after an abort or end finds another state and stops.
    if (state_ != State::StatusWait)
        return;
    // Another status message is on show, so the check is repeated every StatusPollMs, each time
    // under guarded.
    if (c_.desk.statusVisible()) {
        QTimer::singleShot(StatusPollMs, this, [this] { guarded([this] { afterStatus(); }); });
        return;
    }
    c_.desk.showStatus(mailtext::ForcedSend);
    state_ = State::Connecting;
    checkConnection([this](bool ok) { connected(ok); });
}

void MailJob::checkConnection(const std::function<void(bool)>& then)
{
    Connection& cn = c_.connection;
    const bool dial = c_.net.dialup.Dial;
    // Already connected answers true at once. With dialling on, the dial's result is the answer,
    // and no reachability test runs.
    if (cn.IsConnected()) {
        then(true);
        return;
    }
    if (dial)
        cn.DialUp();
    const bool connected = cn.IsConnected();
    // For example, dialling on and DialUp leaving no connection gives then(false), which ends as
    // NoConnection.
    if (connected || dial) {
        then(connected);
        return;
    }
    // The reachability test answers from the event loop.
    QPointer<MailJob> self(this);
    cn.checkInternet([self, then](bool reached) {
        if (self)
            self->guarded([&] { then(reached); });
    });
}

void MailJob::connected(bool ok)
{
    if (state_ != State::Connecting)
        return;  // ended meanwhile (the exit)
    // Not connected: the error balloon, log and failed entry, a hang-up, then NoConnection.
    // conclude recomputes emailbusy from the queue.
    if (!ok) {
        const QString line = QStringLiteral(" Email send failed: Unable to connect to Internet");
        c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email!"),
                         QStringLiteral("!"), Anchor::TxtHeatInd, 10000});
        c_.desk.log(line);
        c_.desk.failed(job::Email, line);
        c_.flags.emailbusy = false;
        c_.connection.HangUpDialUp();
        conclude(MailOutcome::NoConnection);
        return;
    }
    send();
}

void MailJob::send()
{
    // No sender function, or one returning null, ends as NoComponent without touching the lamp.
    platform::MailSender* m = c_.sender ? c_.sender() : nullptr;
    if (!m) {
        c_.desk.log(QStringLiteral(" Email send failed: no mail component"));
        c_.desk.failed(job::Email, QStringLiteral(" Email send failed: no mail component"));
        conclude(MailOutcome::NoComponent);
        return;
    }
    // The fields are set before the links and StartSend, so the component sends this mail's
    // content.
    prepare(*m, current_.mail);
    sender_ = m;
    // The links are kept in senderLinks_ so that disconnectSender can cut them. Destruction of the
    // component counts as a failed send.
    senderLinks_ << connect(m, &platform::MailSender::SendFailed, this,
                            [this](const QString& why) { guarded([&] { onSendFailed(why); }); })
                 << connect(m, &platform::MailSender::SendSuccesful, this,
                            [this] { guarded([this] { onSendSuccesful(); }); })
                 << connect(m, &QObject::destroyed, this, [this] {
                        guarded([this] { onSendFailed(QStringLiteral("The mail component was released")); });
                    });
    // Sending is set before StartSend, so a failure reported at once still passes onSendFailed's
    // state check.
    state_ = State::Sending;
    c_.desk.setLamp(Lamp::Email, true);
    if (!m->StartSend())
        onSendFailed(QStringLiteral("The mail component is still busy with an earlier send"));
}

void MailJob::onSendFailed(const QString& explanation)
{
    // Only the first of failure, success or destruction counts; later events find the state
    // already past Sending.
    if (state_ != State::Sending)
        return;
    disconnectSender();
    c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email"),
                     QStringLiteral("!"), Anchor::TxtWindChill, 5000});
    if (sender_)
        sender_->CloseSession();
    c_.flags.emailbusy = false;
    // Hangs up only when hang-up is set, no "e-mail too" work follows, and wubusy is clear.
    if (c_.net.dialup.Hangup && !c_.net.mail.EMailToo && !c_.flags.wubusy)
        c_.connection.HangUpDialUp();
    const QString message = QStringLiteral(" Email send failed: ") + logText(platform::oneLine(explanation));
    c_.desk.log(message);
    c_.desk.failed(job::Email, message);
    restartTimers();
    end(MailOutcome::Failed);
}

void MailJob::onSendSuccesful()
{
    if (state_ != State::Sending)
        return;
    disconnectSender();
    // The success balloon is skipped with NoMailPop, but succeeded is always recorded.
    if (!c_.display.NoMailPop)
        c_.desk.balloon({QStringLiteral("Email success"), QStringLiteral("Email was sent successfully"),
                         QStringLiteral("i"), Anchor::TxtWindChill, 5000});
    if (c_.logs.mlogmail)
        c_.desk.log(QStringLiteral(" Email send success"));
    c_.desk.succeeded(job::Email);
    c_.flags.emailbusy = false;
    if (sender_)
        sender_->CloseSession();
    end(MailOutcome::Sent);
}

// What follows the send's outcome: the lamp, the refused recipients' and the
// attachments' lines, after a data or changeover mail the "e-mail too" work
// or the hang-up, the timers.
// emailbusy is clear meanwhile, so the FTP cycle of the follow-up runs.
void MailJob::end(MailOutcome outcome)
{
    // Ending lets the loop below notice an abort made by a follow-up step, which sets Idle.
    state_ = State::Ending;
    if (sender_)
        sender_->CloseSession();
    c_.desk.setLamp(Lamp::Email, false);
    c_.flags.emailbusy = false;
    if (sender_)
        logAttachments(*sender_);
    sender_ = nullptr;

    MailJobFlags& f = c_.flags;
    // Alarm mails take neither the follow-up nor the hang-up; they only clear IsAlarmMail.
    if (current_.mail.kind != MailKind::Alarm) {
        if (c_.net.mail.EMailToo && !current_.forced) {
            // CalledByMail is raised before the steps run, in the order lock, report, pages, FTP.
            f.CalledByMail = true;
            const MailFollowUp& up = c_.followUp;
            for (const auto* step : {&up.lockDialogs, &up.AutoGenreport, &up.genhtml, &up.FTPupload}) {
                if (state_ != State::Ending)
                    return;  // the program ended meanwhile
                if (*step)
                    (*step)();
            }
        } else if (c_.net.dialup.Hangup) {
            // Hangs up only when neither wubusy nor uloadftpbusy is set; CalledByMail is cleared
            // either way.
            if (!f.wubusy && !f.uloadftpbusy)
                c_.connection.HangUpDialUp();
            f.CalledByMail = false;
        }
    } else {
        c_.alarm.IsAlarmMail = false;
    }
    // An abort during the follow-up leaves nothing to restart or conclude.
    if (state_ != State::Ending)
        return;
    restartTimers();
    conclude(outcome);
}

// The mail has ended: its caller is told, and the next one waiting starts
// from the event loop.
void MailJob::conclude(MailOutcome outcome)
{
    // current_ is cleared and the next mail scheduled before done and finished run, so anything
    // they ask for queues behind a job already in its next state.
    Request done = std::move(current_);
    current_ = Request{};
    if (queue_.isEmpty()) {
        state_ = State::Idle;
    } else {
        state_ = State::Starting;
        QMetaObject::invokeMethod(this, [this] { next(); }, Qt::QueuedConnection);
    }
    updateBusy();
    if (done.done)
        done.done(outcome);
    emit finished(outcome);
}

void MailJob::abort()
{
    // Waiting and deferred mails are dropped without calling their done callbacks, and no finished
    // signal is emitted.
    queue_.clear();
    deferred_.clear();
    const bool sending = state_ == State::Sending;
    disconnectSender();
    // Only a send under way is closed and logged as cancelled.
    if (sending && sender_) {
        sender_->CloseSession();
        const QString message = QStringLiteral(" Email send failed: The send was cancelled");
        c_.desk.log(message);
        c_.desk.failed(job::Email, message);
    }
    sender_ = nullptr;
    if (state_ != State::Idle)
        c_.desk.setLamp(Lamp::Email, false);
    current_ = Request{};
    state_ = State::Idle;
    updateBusy();
}

// An error raised in a step ends the mail as a send that failed: its notice
// and log line, the lamp off, the timers started; the next mail goes on. The
// program's end drops the job.
void MailJob::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const RoutineAborted&) {
        abort();
    } catch (...) {
        const JobError e = currentJobError();
        disconnectSender();
        if (sender_)
            sender_->CloseSession();
        sender_ = nullptr;
        c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email"),
                         QStringLiteral("!"), Anchor::TxtWindChill, 5000});
        c_.desk.setLamp(Lamp::Email, false);
        const QString message = QStringLiteral(" Email send failed: ") + logText(e.description);
        c_.desk.log(message);
        c_.desk.failed(job::Email, message);
        restartTimers();
        // An error raised after the job went Idle leaves no mail to conclude.
        if (state_ != State::Idle)
            conclude(MailOutcome::Failed);
    }
}

void MailJob::prepare(platform::MailSender& m, const OutgoingMail& mail)
{
    const MailSettings& ms = c_.net.mail;
    // The time is fixed at 45 seconds. ";" separates the entries of the recipient, copy and
    // attachment lists.
    m.Timeout = 45;
    m.Delimiter = QStringLiteral(";");
    m.SMTPHost = ms.MailServer;
    m.FromAddress = ms.MailMyAddr;
    m.FromName = mailtext::SenderName;
    m.Recipients = ms.MailTo;
    // CC, BCC and attachments set to null are passed empty.
    m.CC = isNull(ms.Mailcc) ? QString() : ms.Mailcc;
    m.BCC = isNull(ms.MailBcc) ? QString() : ms.MailBcc;
    // The subject uses the time and date stamped when the mail was asked for, not the time of
    // sending.
    m.Subject = mailSubject(mail.kind, mail.time, mail.date);
    m.Attachments = isNull(ms.MailAttach) ? QString() : ms.MailAttach;
    m.Body = mail.body;
}

void MailJob::restartTimers()
{
    c_.desk.startTimer(JobTimer::TimComFail);
    // The FTP timer starts only when FTP upload or local save is on.
    if (c_.net.ftp.FTPen || c_.net.ftp.LocalSave)
        c_.desk.startTimer(JobTimer::TimerFTP);
    c_.desk.startTimer(JobTimer::TimAlarm);
}

void MailJob::logAttachments(const platform::MailSender& m)
{
    // Refused recipients and skipped attachments are always logged; the files sent are logged only
    // with mlogmail.
    for (const QString& refused : m.RefusedRecipients())
        c_.desk.log(QStringLiteral(" Email recipient refused: ") + logText(platform::oneLine(refused)));
    for (const QString& skipped : m.SkippedAttachments())
        c_.desk.log(QStringLiteral(" Email attachment not sent: ") + logText(platform::oneLine(skipped)));
    if (c_.logs.mlogmail)
        for (const QString& sent : m.AttachedFiles())
            c_.desk.log(QStringLiteral(" Email attachment sent: ") + logText(platform::oneLine(sent)));
}

void MailJob::disconnectSender()
{
    for (const QMetaObject::Connection& link : senderLinks_)
        disconnect(link);
    senderLinks_.clear();
}

void MailJob::updateBusy()
{
    // emailbusy stays true from the first accepted request until the job is Idle with an empty
    // queue.
    c_.flags.emailbusy = state_ != State::Idle || !queue_.isEmpty();
}

}  // namespace netservices
