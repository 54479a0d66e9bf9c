#pragma once
// The SMTP mail component (held by the program as poSendMail): one mail per
// send, over libcurl on a thread of its own, so the window and the station
// link keep running while a server answers slowly.
//
// The program sets the properties, then StartSend(), which returns at once;
// the outcome arrives later through the event loop as exactly one event,
// SendSuccesful or SendFailed (with the server's or libcurl's explanation).
// CloseSession() is the finishing call made after the send and its event; on
// a send still running it cancels it (the send then fails as cancelled). A
// component destroyed with a send running cancels it and sends no event.
//
// The message: From (FromName and FromAddress), To (Recipients), Cc, Subject,
// Date and a Message-ID of its own, the Body as text, then the Attachments;
// Bcc goes only to the envelope, never into a header. Each list is read once
// into its mailboxes (platform/MailList.h: entries separated by
// Delimiter, ";", several addresses of an entry by commas), and the
// envelope and the headers are both written from that reading; a Cc or Bcc
// of exactly "null" (blanks around it aside) is none. What was typed but
// cannot go (text that is no address, an address longer than any server
// takes, an address that is not ASCII where the server does not offer
// SMTPUTF8, which a session that needs it asks first) is left out of the
// mail and listed in RefusedRecipients(). Without SMTPUTF8 every header is
// 7-bit (names and text that are not ASCII go as encoded words). The
// greeting names the computer (platform/MailGreeting.h); every address of
// the server's name is tried in turn until one connects. A recipient the
// server refuses does not stop the mail to those it accepts. SMTPHost is
// "host" or "host:port" (port 25 when none). No login; STARTTLS when the
// server offers it. An attachment is sent only when it is a regular file
// (after its links are resolved) of at most MaxAttachmentSize bytes; the
// others are left out of the mail and listed in SkippedAttachments().
#include "platform/MailText.h"
#include "platform/UploadSource.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace platform {

class CurlThread;

class MailSender : public QObject {
    Q_OBJECT
public:
    explicit MailSender(QObject* parent = nullptr);
    ~MailSender() override;

    QString SMTPHost;
    QString FromAddress;
    QString FromName;
    QString Recipients;
    QString CC;
    QString BCC;
    QString Subject;
    QString Body;
    QString Attachments;
    QString Delimiter = QStringLiteral(";");
    // The mail's time, in seconds: the longest the server may keep a send
    // waiting for its next answer. The question whether it offers SMTPUTF8
    // and the send wait on one clock, so a server that never answers holds
    // a mail this long, not this long once per conversation. The message's
    // data, once the server has asked for it, may take longer while it
    // moves; a stall of this time ends it, and the answer to its end may
    // take this time.
    int Timeout = 45;
    // Certificates to trust for TLS in place of the default bundle.
    QString CaFile;
    // The addresses SMTPHost's name stands for, in the order to try, in
    // place of the resolver's answer (empty: the resolver's).
    QStringList ServerAddresses;
    qint64 MaxAttachmentSize = kMaxSendBytes;

    // Starts a send; false (and no event) while another one runs.
    bool StartSend();
    bool Busy() const { return busy_; }
    void CloseSession();
    // The server has accepted the message of the send under way (its answer
    // to the message's end came), or of the last send: the mail is delivered
    // whatever becomes of the goodbye after it, a cancel included.
    bool Accepted() const { return accepted_.load(); }

    // Of the last send that ended: the files attached (links resolved) and
    // those left out, each as "path: reason".
    QStringList AttachedFiles() const { return attached_; }
    QStringList SkippedAttachments() const { return skipped_; }
    // Of the last send that ended: each recipient left out, as "what was
    // typed: why", and each the server refused, as "address: the server's
    // reply" (every line of it). The mail went to the others; it failed only
    // when none was left or the server took none.
    QStringList RefusedRecipients() const { return refused_; }
    // Of the last send that ended: each address typed in a recipient's name,
    // which did not get the mail, as "address: only in the
    // name of <the recipient's address>".
    QStringList AddressesInNames() const { return inNames_; }

signals:
    void SendSuccesful();
    void SendFailed(const QString& explanation);

private:
    bool busy_ = false;
    // Set by the send's thread (joined before the component goes).
    std::atomic<bool> accepted_{false};
    QStringList attached_;
    QStringList skipped_;
    QStringList refused_;
    QStringList inNames_;
    std::unique_ptr<CurlThread> thread_;
};

}  // namespace platform
