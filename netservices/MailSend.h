#pragma once
// One mail's send, as a job the mail job starts for each mail it accepted:
// for a forced send the status message (once the one on show has closed),
// the connection (the reachability test when the system says there is none),
// the send through the SMTP component on its thread, and from the
// component's outcome event the report, the log lines and, after a data or
// changeover mail with "FTP upload only when sending email", the pages and
// the FTP upload. The job ends Done once the mail has gone (result() Sent)
// or was judged at its turn (Declined, Deferred), Failed when it could not
// go (NoConnection, NoComponent, Failed); abandoned, a send under way is
// cancelled with its failure line.
#include "core/Job.h"
#include "netservices/MailContext.h"

#include <QList>
#include <QPointer>

namespace netservices {

class MailSend : public Job {
    Q_OBJECT
public:
    // forced: "Force Email Now"; repeated: the re-run of a mail that waited.
    MailSend(MailJobContext& c, OutgoingMail mail, bool forced, bool repeated, QObject* parent = nullptr);
    ~MailSend() override;

    const OutgoingMail& mail() const { return mail_; }
    bool forced() const { return forced_; }
    bool repeated() const { return repeated_; }
    // What became of the mail; Queued until its send has ended.
    MailOutcome result() const { return result_; }
    // Ends a mail that never went out (replaced, or judged at its turn):
    // result is Declined or Deferred, and the job ends Done.
    void settle(MailOutcome result);

protected:
    void run() override;
    void failing(const JobError& e) override;
    void ending(Outcome outcome) override;

private:
    void checkConnection();
    void connected(bool ok);
    void send();
    void onSendFailed(const QString& explanation);
    void onSendSuccesful();
    void end(MailOutcome outcome);
    void prepare(platform::MailSender& m, const OutgoingMail& mail);
    void restartTimers();
    void logLeftOut(const platform::MailSender& m, bool sent);
    void disconnectSender();

    MailJobContext& c_;
    OutgoingMail mail_;
    bool forced_ = false;
    bool repeated_ = false;
    MailOutcome result_ = MailOutcome::Queued;
    bool sending_ = false;                   // the component's outcome is awaited
    QPointer<platform::MailSender> sender_;  // the component of the send under way
    QList<QMetaObject::Connection> senderLinks_;
};

}  // namespace netservices
