#include "netservices/MailJob.h"

#include "formatting/ReadingFormat.h"

#include "core/BusyScope.h"
#include "core/ErrorPolicy.h"
#include "core/JobError.h"
#include "core/JobNames.h"
#include "core/ProgramLog.h"
#include "platform/EventPump.h"
#include "platform/MailSender.h"
#include "platform/MailText.h"

namespace netservices {
namespace {

bool isNull(const QString& list)
{
    return list.trimmed() == QLatin1String("null");
}

}  // namespace

QString mailSubject(MailKind kind, const QString& time, const QString& date)
{
    const QString head = kind == MailKind::Alarm ? QStringLiteral("Weather Alarm ") : QStringLiteral("Weather Data ");
    return head + time + QLatin1Char(' ') + date;
}

MailOutcome MailJob::uploadmail(const OutgoingMail& mail)
{
    return send(mail, false);
}

void MailJob::revisit()
{
    QList<OutgoingMail> waiting;
    waiting.swap(deferred_);
    for (const OutgoingMail& mail : waiting)
        send(mail, true);
}

MailOutcome MailJob::send(const OutgoingMail& mail, bool repeated)
{
    // An error raised inside the send (a connection that throws ...) ends
    // it as a send that failed: its notice and log line, the lamp off, the
    // paused timers running again; emailbusy is clear.
    try {
        return attempt(mail, repeated);
    } catch (const RoutineAborted&) {
        return MailOutcome::Failed;  // the program is ending
    } catch (...) {
        const JobError e = currentJobError();
        c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email"),
                         QStringLiteral("!"), Anchor::TxtWindChill, 5000});
        c_.desk.setLamp(Lamp::Email, false);
        const QString message = QStringLiteral(" Email send failed: ") + logText(e.description);
        c_.desk.log(message);
        c_.desk.failed(job::Email, message);
        restartTimers();
        return MailOutcome::Failed;
    }
}

MailOutcome MailJob::attempt(const OutgoingMail& mail, bool repeated)
{
    MailJobFlags& f = c_.flags;
    const bool alarm = mail.kind == MailKind::Alarm;
    // A repeated alarm mail was accepted before the alarm was marked as
    // mailed; it is the one alarm mail of the period, not a second one.
    const bool alreadyMailed = alarm && c_.alarm.AlarmMailSent && !repeated;
    if (!f.fullystarted || f.lanClient || f.ProgramClosing || alreadyMailed || f.emailbusy)
        return MailOutcome::Declined;

    BusyScope busy(f.emailbusy);
    if (f.uloadftpbusy || f.changebusy || f.wubusy) {
        for (qsizetype i = deferred_.size() - 1; i >= 0; --i)
            if (deferred_.at(i).kind == mail.kind)
                deferred_.removeAt(i);
        deferred_.append(mail);
        f.revisitmail = true;
        return MailOutcome::Deferred;
    }

    const MailSettings& ms = c_.net.mail;
    const QString status = c_.desk.statusText();
    if (f.ForceUpload && !status.contains(QLatin1String("FTP"), Qt::CaseInsensitive)
        && !status.contains(QLatin1String("Underground"), Qt::CaseInsensitive)) {
        platform::waitUntil([this] { return !c_.desk.statusVisible(); });
        c_.desk.showStatus(mailtext::ForcedSend);
    } else if (!alarm && !ms.EMailEn) {
        return MailOutcome::NotSending;
    }

    Connection& cn = c_.connection;
    const bool dial = c_.net.dialup.Dial;
    bool connected = cn.IsConnected();
    if (!connected) {
        if (dial)
            cn.DialUp();
        connected = cn.IsConnected() || (!dial && cn.CheckInternet());
    }
    if (!connected) {
        c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email!"),
                         QStringLiteral("!"), Anchor::TxtHeatInd, 10000});
        c_.desk.log(QStringLiteral(" Email send failed: Unable to connect to Internet"));
        c_.desk.failed(job::Email, QStringLiteral(" Email send failed: Unable to connect to Internet"));
        busy.release();
        cn.HangUpDialUp();
        return MailOutcome::NoConnection;
    }

    platform::MailSender* m = c_.sender ? c_.sender() : nullptr;
    if (!m) {
        c_.desk.log(QStringLiteral(" Email send failed: no mail component"));
        c_.desk.failed(job::Email, QStringLiteral(" Email send failed: no mail component"));
        return MailOutcome::NoComponent;
    }
    prepare(*m, mail);

    const FtpSettings& ftp = c_.net.ftp;
    const WeatherNetSettings& wn = c_.net.weathernet;
    c_.desk.stopTimer(JobTimer::TimComFail);
    if (ftp.FTPen || ftp.LocalSave)
        c_.desk.stopTimer(JobTimer::TimerFTP);
    if (wn.WUactive || wn.HWactive)
        c_.desk.stopTimer(JobTimer::timWU);
    c_.desk.stopTimer(JobTimer::TimUI);
    c_.desk.stopTimer(JobTimer::TimAlarm);

    platform::yieldOnce();
    c_.desk.setLamp(Lamp::Email, true);
    bool failed = false;
    const QMetaObject::Connection onFail = QObject::connect(m, &platform::MailSender::SendFailed, m,
        [this, m, &failed](const QString& why) {
            failed = true;
            onSendFailed(*m, why);
        });
    const QMetaObject::Connection onOk = QObject::connect(m, &platform::MailSender::SendSuccesful, m,
        [this, m] { onSendSuccesful(*m); });
    m->Send();
    QObject::disconnect(onFail);
    QObject::disconnect(onOk);
    platform::yieldOnce();
    m->CloseSession();
    c_.desk.setLamp(Lamp::Email, false);
    busy.release();
    logAttachments(*m);

    if (!alarm) {
        if (ms.EMailToo && !f.ForceUpload) {
            f.CalledByMail = true;
            const MailFollowUp& up = c_.followUp;
            for (const auto* step : {&up.lockDialogs, &up.AutoGenreport, &up.genhtml, &up.FTPupload})
                if (*step)
                    (*step)();
        } else if (c_.net.dialup.Hangup) {
            if (!f.wubusy && !f.uloadftpbusy)
                cn.HangUpDialUp();
            f.CalledByMail = false;
        }
    } else {
        c_.alarm.IsAlarmMail = false;
    }
    restartTimers();
    return failed ? MailOutcome::Failed : MailOutcome::Sent;
}

void MailJob::prepare(platform::MailSender& m, const OutgoingMail& mail)
{
    const MailSettings& ms = c_.net.mail;
    m.Timeout = 45;
    m.Delimiter = QStringLiteral(";");
    m.SMTPHost = ms.MailServer;
    m.FromAddress = ms.MailMyAddr;
    m.FromName = mailtext::SenderName;
    m.Recipients = ms.MailTo;
    m.CC = isNull(ms.Mailcc) ? QString() : ms.Mailcc;
    m.BCC = isNull(ms.MailBcc) ? QString() : ms.MailBcc;
    m.Subject = mailSubject(mail.kind, fmt::clockTime(c_.clock), fmt::clockDate(c_.clock, c_.months));
    m.Attachments = isNull(ms.MailAttach) ? QString() : ms.MailAttach;
    m.Body = mail.body;
}

void MailJob::restartTimers()
{
    c_.desk.startTimer(JobTimer::TimComFail);
    if (c_.net.ftp.FTPen || c_.net.ftp.LocalSave)
        c_.desk.startTimer(JobTimer::TimerFTP);
    c_.desk.startTimer(JobTimer::TimAlarm);
}

void MailJob::onSendFailed(platform::MailSender& m, const QString& explanation)
{
    c_.desk.balloon({QStringLiteral("Email Error"), QStringLiteral("Ostrel was unable to send Email"),
                     QStringLiteral("!"), Anchor::TxtWindChill, 5000});
    m.CloseSession();
    c_.flags.emailbusy = false;
    if (c_.net.dialup.Hangup && !c_.net.mail.EMailToo && !c_.flags.wubusy)
        c_.connection.HangUpDialUp();
    const QString message = QStringLiteral(" Email send failed: ") + logText(platform::oneLine(explanation));
    c_.desk.log(message);
    c_.desk.failed(job::Email, message);
    restartTimers();
}

void MailJob::onSendSuccesful(platform::MailSender& m)
{
    if (!c_.display.NoMailPop)
        c_.desk.balloon({QStringLiteral("Email success"), QStringLiteral("Email was sent successfully"),
                         QStringLiteral("i"), Anchor::TxtWindChill, 5000});
    if (c_.logs.mlogmail)
        c_.desk.log(QStringLiteral(" Email send success"));
    c_.desk.succeeded(job::Email);
    c_.flags.emailbusy = false;
    m.CloseSession();
}

void MailJob::logAttachments(const platform::MailSender& m)
{
    for (const QString& skipped : m.SkippedAttachments())
        c_.desk.log(QStringLiteral(" Email attachment not sent: ") + logText(platform::oneLine(skipped)));
    if (c_.logs.mlogmail)
        for (const QString& sent : m.AttachedFiles())
            c_.desk.log(QStringLiteral(" Email attachment sent: ") + logText(platform::oneLine(sent)));
}

}  // namespace netservices
