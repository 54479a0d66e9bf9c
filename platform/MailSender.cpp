#include "platform/MailSender.h"

#include "platform/MailMime.h"
#include "platform/MailUtf8Probe.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSysInfo>

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// The option that lets a mail go to the recipients a server accepts when it
// refuses others; libcurl before 8.2 spells it with three L.
#if LIBCURL_VERSION_NUM >= 0x080200
constexpr CURLoption kAllowRecipientFailures = CURLOPT_MAIL_RCPT_ALLOWFAILS;
#else
constexpr CURLoption kAllowRecipientFailures = CURLOPT_MAIL_RCPT_ALLLOWFAILS;
#endif

struct Outcome {
    bool ok = false;
    QString explanation;
    QStringList attached;
    QStringList skipped;
    QStringList refused;
    QStringList inNames;
};

// The lines of one reply of the server (a reply may have several: "550-..."
// then "550 ..."), whole once its last line has come.
class ReplyText {
public:
    // Takes a line; true when it ended the reply.
    bool add(const QByteArray& line)
    {
        if (done_)
            lines_.clear();
        if (lines_.size() < kMaxLines)
            lines_ << QString::fromUtf8(line.left(500));
        done_ = line.size() == 3 || (line.size() > 3 && line[3] == ' ');
        return done_;
    }
    int code() const { return lines_.isEmpty() ? 0 : lines_.first().left(3).toInt(); }
    // Every line of it, for one line of the program log.
    QString text() const { return lines_.join(QStringLiteral(" / ")); }

private:
    static constexpr int kMaxLines = 20;  // a server that will not stop: the rest is dropped
    QStringList lines_;
    bool done_ = false;
};

// The address of a RCPT command's argument ("<a@x.org>"), whole: an
// address may hold a ">" of its own ("refused@[1>2]").
QString commandAddress(const QByteArray& argument)
{
    const qsizetype open = argument.indexOf('<');
    const qsizetype close = argument.lastIndexOf('>');
    return QString::fromUtf8(open >= 0 && close > open ? argument.mid(open + 1, close - open - 1) : argument.trimmed());
}

// One send on the worker thread: its handle, lists and the last reply seen.
class Transfer {
public:
    explicit Transfer(std::atomic<bool>& accepted) : easy_(curl_easy_init()), accepted_(accepted) {}
    ~Transfer()
    {
        curl_easy_cleanup(easy_);  // before the lists it points at
        curl_slist_free_all(rcpt_);
        curl_slist_free_all(resolve_);
    }

    Outcome run(CurlThread& thread, const MailReading& reading, const MailHost& host, const QStringList& addresses,
                int timeout, const QString& caFile, qint64 maxAttachment)
    {
        Outcome out;
        const QString authority = host.ok ? urlAuthority(host.host, host.port) : QString();
        if (authority.isEmpty()) {
            out.explanation = QStringLiteral("Mail server not usable: \"%1\"").arg(host.host);
            return out;
        }
        ServerWait& wait = wait_.emplace(timeout);
        const QList<MailRoute> routes = mailRoutes(host.host, host.port, addresses);
        const Utf8Answer utf8 =
            needsSmtpUtf8(reading) ? askSmtpUtf8(thread, authority, routes, wait, caFile) : Utf8Answer{};
        if (thread.aborted()) {
            out.explanation = QStringLiteral("The send was cancelled");
            return out;
        }
        const MailMessage m = composeMail(reading, utf8);
        out.refused = m.unusable;
        out.inNames = m.inNames;
        if (!m.senderProblem.isEmpty()) {
            out.explanation = m.senderProblem;
            return out;
        }
        if (m.envelope.isEmpty()) {
            out.explanation = QStringLiteral("No recipient");
            if (!utf8.asked && !utf8.why.isEmpty())
                out.explanation += QStringLiteral(": ") + utf8Unknown(utf8.why);
            return out;
        }
        message_ = wireMessage(m, routes.first().greeting, maxAttachment, out);
        const CURLcode rc = converse(thread, m, authority, routes, caFile);
        out.refused += refused_;
        if (accepted_.load()) {
            out.ok = true;  // whatever became of the goodbye after it
        } else if (thread.aborted()) {
            out.explanation = QStringLiteral("The send was cancelled");
        } else if (!dataAnswer_.isEmpty()) {
            out.explanation = QStringLiteral("The server refused the message (%1)").arg(dataAnswer_);
        } else if (rc == CURLE_OPERATION_TIMEDOUT && !goAhead_ && wait.passed()) {
            out.explanation = QStringLiteral("No answer from the server in %1 s").arg(wait.seconds());
        } else if (rc != CURLE_OK) {
            out.explanation = curlExplanation(rc, errorText_);
            if (lastCode_ >= 400)
                out.explanation += QStringLiteral(" (%1)").arg(lastReply_);
        } else {
            out.explanation = QStringLiteral("The server did not answer the end of the message");
        }
        return out;
    }

private:
    // What follows the DATA command: the headers with the Date and a
    // Message-ID of the send, the body and the attachments that can go.
    QByteArray wireMessage(const MailMessage& m, const QString& greeting, qint64 maxAttachment, Outcome& out)
    {
        QList<QByteArray> headers = m.headers;
        headers << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
        const QString idHost = isFullyQualified(greeting) ? greeting : QSysInfo::machineHostName();
        headers << "Message-ID: " + newMessageId(QString::fromUtf8(m.mailFrom), idHost);
        QList<MailAttachment> attachments;
        for (const QString& path : m.attachmentPaths)
            attach(path, maxAttachment, out, attachments);
        return composeMessage(headers, m.body, attachments);
    }

    // The conversation that sends the mail. Until the server asks for the
    // message's data, it waits for each answer on the send's one wait (what
    // the question whether it offers SMTPUTF8 left of it, for the first);
    // the data, once asked for, may take longer as long as it moves (a
    // stall of the mail's time ends it), and the answer to its end may take
    // the mail's time.
    CURLcode converse(CurlThread& thread, const MailMessage& m, const QString& authority,
                      const QList<MailRoute>& routes, const QString& caFile)
    {
        const ServerWait& wait = *wait_;  // what the question left of it
        for (const QByteArray& r : m.envelope)
            rcpt_ = curl_slist_append(rcpt_, r.constData());
        setSession(easy_, errorText_, wait.seconds(), caFile);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onReply);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy_, CURLOPT_MAIL_FROM, m.mailFrom.constData());
        curl_easy_setopt(easy_, CURLOPT_MAIL_RCPT, rcpt_);
        curl_easy_setopt(easy_, kAllowRecipientFailures, 1L);
        // The conversation as libcurl sees it, for the refused recipients.
        curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &Transfer::onTrace);
        curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &Transfer::onRead);
        curl_easy_setopt(easy_, CURLOPT_READDATA, this);
        curl_easy_setopt(easy_, CURLOPT_INFILESIZE_LARGE, curl_off_t(message_.size()));
        const auto left = [this, &wait] { return goAhead_ ? qint64(-1) : wait.leftMs(); };

        // Each way to the server in turn, as long as none connects: nothing
        // of the mail has gone before a connection is made.
        CURLcode rc = CURLE_COULDNT_CONNECT;
        for (const MailRoute& route : routes) {
            errorText_[0] = 0;
            read_ = 0;
            rc = performOver(thread, easy_, authority, route, resolve_, left);
            const bool unreached = replies_ == 0 && (rc == CURLE_COULDNT_CONNECT || rc == CURLE_OPERATION_TIMEDOUT);
            if (!unreached || thread.aborted())
                break;
        }
        return rc;
    }

    static size_t onRead(char* buffer, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const qsizetype n = std::min(qsizetype(size * count), self->message_.size() - self->read_);
        std::memcpy(buffer, self->message_.constData() + self->read_, size_t(n));
        self->read_ += n;
        return size_t(n);
    }

    void attach(const QString& path, qint64 maxBytes, Outcome& out, QList<MailAttachment>& attachments)
    {
        UploadSource source(path, maxBytes);
        bool read = false;
        const QByteArray data = source.ok() ? source.readAll(&read) : QByteArray();
        if (!source.ok() || !read) {
            out.skipped << path + QStringLiteral(": ")
                               + (source.ok() ? QStringLiteral("read error") : source.problem());
            return;
        }
        QString name = QFileInfo(path).fileName();
        for (QChar& c : name)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                c = QLatin1Char('_');
        const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
        attachments << MailAttachment{name, type.toLatin1(), data};
        out.attached << source.resolvedPath();
    }

    static size_t onReply(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        ++self->replies_;
        self->wait_->answered();
        if (!self->reply_.add(QByteArray(data, int(size * count)).trimmed()))
            return size * count;  // more lines of the reply to come
        const int code = self->reply_.code();
        const QString text = self->reply_.text();
        // Only the server's first answer to the message's end (the reply
        // after the go-ahead for its data, 354) says whether the mail went:
        // 250 is delivered, any other answer a refusal. The goodbye after it
        // never counts.
        if (code == 354) {
            self->dataStarted_ = true;
            self->goAhead_ = true;
        } else if (self->dataStarted_ && code > 0) {
            self->dataStarted_ = false;
            if (code == 250)
                self->accepted_.store(true);
            else
                self->dataAnswer_ = text;
        }
        // The refusal that ended the send, not the goodbye after it.
        if (code >= 400) {
            self->lastCode_ = code;
            self->lastReply_ = text;
        } else if (code > 0 && code != 221) {
            self->lastCode_ = 0;
        }
        return size * count;
    }

    // Each recipient the server refuses, with its reply: the RCPT command
    // sent, then every line of its reply.
    static int onTrace(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
            return 0;
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (type == CURLINFO_HEADER_OUT) {
            self->recipient_ = line.startsWith("RCPT TO:") ? commandAddress(line.mid(8)) : QString();
            return 0;
        }
        if (!self->traced_.add(line) || self->recipient_.isEmpty())
            return 0;
        if (self->traced_.code() >= 400)
            self->refused_ << self->recipient_ + QStringLiteral(": ") + self->traced_.text();
        self->recipient_.clear();
        return 0;
    }

    CURL* easy_;
    curl_slist* rcpt_ = nullptr;
    curl_slist* resolve_ = nullptr;
    QByteArray message_;  // what follows the DATA command
    qsizetype read_ = 0;  // of it, handed to libcurl in this try
    std::atomic<bool>& accepted_;
    std::optional<ServerWait> wait_;  // for the server's next answer
    int replies_ = 0;  // lines the server has answered
    bool dataStarted_ = false;
    bool goAhead_ = false;  // the server has asked for the message's data
    QString dataAnswer_;  // the server's refusal of the message, when it refused it
    QString recipient_;
    QStringList refused_;
    char errorText_[CURL_ERROR_SIZE] = {};
    int lastCode_ = 0;
    QString lastReply_;
    ReplyText reply_;   // the reply coming in, as the handle reports it
    ReplyText traced_;  // the same, as the trace shows it
};

}  // namespace

MailSender::MailSender(QObject* parent) : QObject(parent), thread_(std::make_unique<CurlThread>()) {}

MailSender::~MailSender()
{
    thread_.reset();
}

bool MailSender::StartSend()
{
    if (busy_)
        return false;
    busy_ = true;
    accepted_.store(false);
    const MailReading reading =
        readMail({FromAddress, FromName, Recipients, CC, BCC, Subject, Body, Attachments, Delimiter});
    const MailHost host = parseMailHost(SMTPHost);
    const QStringList addresses = ServerAddresses;
    const int timeout = Timeout;
    const QString caFile = CaFile;
    const qint64 maxAttachment = MaxAttachmentSize;
    CurlThread* th = thread_.get();
    th->post([this, th, reading, host, addresses, timeout, caFile, maxAttachment] {
        Transfer transfer(accepted_);
        const Outcome out = transfer.run(*th, reading, host, addresses, timeout, caFile, maxAttachment);
        QMetaObject::invokeMethod(this, [this, out] {
            busy_ = false;
            attached_ = out.attached;
            skipped_ = out.skipped;
            refused_ = out.refused;
            inNames_ = out.inNames;
            if (out.ok)
                emit SendSuccesful();
            else
                emit SendFailed(out.explanation);
        }, Qt::QueuedConnection);
    });
    return true;
}

void MailSender::CloseSession()
{
    if (busy_)
        thread_->abortPosted();
}

}  // namespace platform
