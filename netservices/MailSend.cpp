#include "netservices/MailSend.h"

#include "core/JobNames.h"
#include "core/ProgramLog.h"
#include "platform/MailSender.h"
#include "platform/MailText.h"

namespace netservices {
namespace {

bool isNull(const QString& list)
{
    return list.trimmed() == QLatin1String("null");
}

// The success line claims no more than went: the recipients left out are
// counted here and named on the lines after it.
QString successLine(const platform::MailSender* m)
{
    const qsizetype out = m ? m->RefusedRecipients().size() : 0;
    if (out == 0)
        return QStringLiteral(" Email send success");
    return QStringLiteral(" Email send success; %1 %2 left out")
        .arg(out)
        .arg(out == 1 ? QStringLiteral("recipient") : QStringLiteral("recipients"));
}

}  // namespace

QString mailSubject(MailKind kind, const QString& time, const QString& date)
{
    const QString head = kind == MailKind::Alarm ? QStringLiteral("Weather Alarm ") : QStringLiteral("Weather Data ");
    return head + time + QLatin1Char(' ') + date;
}

MailSend::MailSend(MailJobContext& c, OutgoingMail mail, bool forced, bool repeated, QObject* parent)
    : Job(parent), c_(c), mail_(std::move(mail)), forced_(forced), repeated_(repeated)
{
}

MailSend::~MailSend()
{
    disconnectSender();
}

void MailSend::settle(MailOutcome result)
{
    if (running())
        return;
    result_ = result;
    start();
}

void MailSend::run()
{
    if (result_ != MailOutcome::Queued)
        return finish(Outcome::Done);  // settled: it goes no further
    const QString status = c_.desk.statusText();
    if (forced_ && !status.contains(QLatin1String("FTP"), Qt::CaseInsensitive)
        && !status.contains(QLatin1String("Underground"), Qt::CaseInsensitive)) {
        // Its own message once the one on show has closed.
        setStep(QStringLiteral("waiting for the status window"));
        c_.desk.afterStatusClosed(thisRun([this] {
            c_.desk.showStatus(mailtext::ForcedSend);
            checkConnection();
        }));
        return;
    }
    checkConnection();
}

// The connection step: on when connected (the reachability test when the
// system says no and dialling is off); the test's answer comes from the event
// loop.
void MailSend::checkConnection()
{
    setStep(QStringLiteral("connecting"));
    Connection& cn = c_.connection;
    const bool dial = c_.net.dialup.Dial;
    if (cn.IsConnected())
        return connected(true);
    if (dial)
        cn.DialUp();
    const bool online = cn.IsConnected();
    if (online || dial)
        return connected(online);
    Job& test = cn.reachability();
    await(test, [this, &test](Outcome o) {
        failWith(test);
        connected(o == Outcome::Done);
    });
}

void MailSend::connected(bool ok)
{
    if (!ok) {
        const QString line = QStringLiteral(" Email send failed: Unable to connect to Internet");
        c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email!"),
                         QStringLiteral("!"), Anchor::TxtHeatInd, 10000});
        c_.desk.log(line);
        c_.desk.failed(job::Email, line);
        c_.connection.HangUpDialUp();
        result_ = MailOutcome::NoConnection;
        return finish(Outcome::Failed);
    }
    send();
}

void MailSend::send()
{
    platform::MailSender* m = c_.sender ? c_.sender() : nullptr;
    if (!m) {
        c_.desk.log(QStringLiteral(" Email send failed: no mail component"));
        c_.desk.failed(job::Email, QStringLiteral(" Email send failed: no mail component"));
        result_ = MailOutcome::NoComponent;
        return finish(Outcome::Failed);
    }
    setStep(QStringLiteral("sending"));
    prepare(*m, mail_);
    sender_ = m;
    senderLinks_ << QObject::connect(m, &platform::MailSender::SendFailed, this,
                                     [this](const QString& why) { runStep([&] { onSendFailed(why); }); })
                 << QObject::connect(m, &platform::MailSender::SendSuccesful, this,
                                     [this] { runStep([this] { onSendSuccesful(); }); })
                 << QObject::connect(m, &QObject::destroyed, this, [this] {
                        runStep([this] { onSendFailed(QStringLiteral("The mail component was released")); });
                    });
    sending_ = true;
    c_.desk.setLamp(Lamp::Email, true);
    if (!m->StartSend())
        onSendFailed(QStringLiteral("The mail component is still busy with an earlier send"));
}

void MailSend::onSendFailed(const QString& explanation)
{
    if (!sending_)
        return;
    sending_ = false;
    disconnectSender();
    c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email"),
                     QStringLiteral("!"), Anchor::TxtWindChill, 5000});
    if (sender_)
        sender_->CloseSession();
    if (c_.net.dialup.Hangup && !c_.net.mail.EMailToo && !c_.jobs.runs(LongJob::WeatherNet))
        c_.connection.HangUpDialUp();
    const QString message = QStringLiteral(" Email send failed: ") + logText(platform::oneLine(explanation));
    c_.desk.log(message);
    c_.desk.failed(job::Email, message);
    restartTimers();
    end(MailOutcome::Failed);
}

void MailSend::onSendSuccesful()
{
    if (!sending_)
        return;
    sending_ = false;
    disconnectSender();
    if (!c_.display.NoMailPop)
        c_.desk.balloon({QStringLiteral("Email success"), QStringLiteral("Email was sent successfully"),
                         QStringLiteral("i"), Anchor::TxtWindChill, 5000});
    if (c_.logs.mlogmail)
        c_.desk.log(successLine(sender_));
    c_.desk.succeeded(job::Email);
    if (sender_)
        sender_->CloseSession();
    end(MailOutcome::Sent);
}

// What follows the send's outcome: the lamp, the lines of what was left out
// (recipients, addresses in names, attachments) and of the files sent, after a
// data or changeover mail the "e-mail too" work (its FTP cycle started as the
// mail's, so it does not wait for it) or the hang-up, the timers.
void MailSend::end(MailOutcome outcome)
{
    setStep(QStringLiteral("ending"));
    result_ = outcome;
    if (sender_)
        sender_->CloseSession();
    c_.desk.setLamp(Lamp::Email, false);
    if (sender_)
        logLeftOut(*sender_, outcome == MailOutcome::Sent);
    sender_ = nullptr;

    if (mail_.kind != MailKind::Alarm) {
        if (c_.net.mail.EMailToo && !forced_) {
            const MailFollowUp& up = c_.followUp;
            for (const auto* step : {&up.lockDialogs, &up.AutoGenreport, &up.genhtml, &up.FTPupload}) {
                if (!running())
                    return;  // the program ended meanwhile
                if (*step)
                    (*step)();
            }
        } else if (c_.net.dialup.Hangup) {
            if (!c_.jobs.runs(LongJob::WeatherNet) && !c_.jobs.runs(LongJob::FtpUpload))
                c_.connection.HangUpDialUp();
        }
    } else {
        c_.alarm.IsAlarmMail = false;
    }
    if (!running())
        return;
    restartTimers();
    finish(outcome == MailOutcome::Sent ? Outcome::Done : Outcome::Failed);
}

// An error raised in a step ends the mail as a send that failed: its notice
// and log line, the lamp off, the timers started.
void MailSend::failing(const JobError& e)
{
    result_ = MailOutcome::Failed;
    c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email"),
                     QStringLiteral("!"), Anchor::TxtWindChill, 5000});
    c_.desk.setLamp(Lamp::Email, false);
    const QString message = QStringLiteral(" Email send failed: ") + logText(e.description);
    c_.desk.log(message);
    c_.desk.failed(job::Email, message);
    restartTimers();
}

// The component is let go on every way out; abandoned (the exit), a send
// under way is cancelled and logged so, unless the server already has the
// mail: then it is logged as sent (only the goodbye is cut short).
void MailSend::ending(Outcome outcome)
{
    disconnectSender();
    if (outcome == Outcome::Abandoned) {
        if (result_ == MailOutcome::Queued)
            c_.desk.setLamp(Lamp::Email, false);
        if (sending_ && sender_) {
            const bool delivered = sender_->Accepted();
            sender_->CloseSession();
            if (delivered) {
                result_ = MailOutcome::Sent;
                if (c_.logs.mlogmail)
                    c_.desk.log(QStringLiteral(" Email send success"));
                c_.desk.succeeded(job::Email);
            } else {
                const QString message = QStringLiteral(" Email send failed: The send was cancelled");
                c_.desk.log(message);
                c_.desk.failed(job::Email, message);
            }
        }
    } else if (outcome == Outcome::Failed && sender_) {
        sender_->CloseSession();
    }
    sending_ = false;
    sender_ = nullptr;
}

void MailSend::prepare(platform::MailSender& m, const OutgoingMail& mail)
{
    const MailSettings& ms = c_.net.mail;
    m.Timeout = c_.mailSeconds;
    m.Delimiter = QStringLiteral(";");
    m.SMTPHost = ms.MailServer;
    m.FromAddress = ms.MailMyAddr;
    m.FromName = mailtext::SenderName;
    m.Recipients = ms.MailTo;
    m.CC = isNull(ms.Mailcc) ? QString() : ms.Mailcc;
    m.BCC = isNull(ms.MailBcc) ? QString() : ms.MailBcc;
    m.Subject = mailSubject(mail.kind, mail.time, mail.date);
    m.Attachments = isNull(ms.MailAttach) ? QString() : ms.MailAttach;
    m.Body = mail.body;
}

void MailSend::restartTimers()
{
    c_.desk.startTimer(JobTimer::TimComFail);
    if (c_.net.ftp.FTPen || c_.net.ftp.LocalSave)
        c_.desk.startTimer(JobTimer::TimerFTP);
    c_.desk.startTimer(JobTimer::TimAlarm);
}

void MailSend::logLeftOut(const platform::MailSender& m, bool sent)
{
    for (const QString& refused : m.RefusedRecipients())
        c_.desk.log(QStringLiteral(" Email recipient refused: ") + logText(platform::oneLine(refused)));
    for (const QString& named : m.AddressesInNames())
        c_.desk.log(QStringLiteral(" Email address not sent to: ") + logText(platform::oneLine(named)));
    for (const QString& skipped : m.SkippedAttachments())
        c_.desk.log(QStringLiteral(" Email attachment not sent: ") + logText(platform::oneLine(skipped)));
    // A file went only with a mail that went.
    if (sent && c_.logs.mlogmail)
        for (const QString& file : m.AttachedFiles())
            c_.desk.log(QStringLiteral(" Email attachment sent: ") + logText(platform::oneLine(file)));
}

void MailSend::disconnectSender()
{
    for (const QMetaObject::Connection& link : std::as_const(senderLinks_))
        QObject::disconnect(link);
    senderLinks_.clear();
}

}  // namespace netservices
