#include "platform/MailSender.h"

#include "platform/CurlThread.h"
#include "platform/MailGreeting.h"
#include "platform/MailMime.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cstring>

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

// What every conversation with the server sets: its protocol, TLS when the
// server offers it, the time a connection, an answer or a stalled transfer
// may take.
void setSession(CURL* easy, char* errorText, long secs, const QString& caFile)
{
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!caFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(caFile).constData());
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, secs);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, secs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, secs);
}

// A connection over one way to the server: the URL's path is the name the
// greeting gives; the resolve list holds the connection to the route's
// address.
CURLcode performOver(CurlThread& thread, CURL* easy, const QString& authority, const MailRoute& route,
                     curl_slist*& resolve)
{
    const QByteArray url = "smtp://" + authority.toUtf8() + '/' + QUrl::toPercentEncoding(route.greeting);
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_slist_free_all(resolve);
    resolve = nullptr;
    for (const QByteArray& entry : route.pin)
        resolve = curl_slist_append(resolve, entry.constData());
    curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    return thread.perform(easy);
}

// Asks the server, in a session that sends nothing (a NOOP), whether it
// offers SMTPUTF8: the answer to the last greeting counts (after STARTTLS,
// the one over TLS). Only a mail with an address that needs it asks. A
// server that could not be asked (no connection, the connection dropped, no
// answer within the mail's time) has said neither yes nor no.
class Utf8Probe {
public:
    Utf8Probe() : easy_(curl_easy_init()) {}
    ~Utf8Probe()
    {
        curl_easy_cleanup(easy_);
        curl_slist_free_all(resolve_);
    }

    Utf8Answer ask(CurlThread& thread, const QString& authority, const QList<MailRoute>& routes, long secs,
                   const QString& caFile)
    {
        setSession(easy_, errorText_, secs, caFile);
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "NOOP");
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &Utf8Probe::onTrace);
        curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
        // The whole question, over every way to the server, takes no longer
        // than the mail's own time.
        QElapsedTimer clock;
        clock.start();
        CURLcode rc = CURLE_COULDNT_CONNECT;
        for (const MailRoute& route : routes) {
            const qint64 left = secs * 1000 - clock.elapsed();
            if (left <= 0) {
                rc = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, long(left));
            rc = performOver(thread, easy_, authority, route, resolve_);
            if (greeted_ || thread.aborted())
                break;
        }
        if (answered_)
            return {true, offered_, {}};
        if (rc == CURLE_OPERATION_TIMEDOUT)
            return {false, false, QStringLiteral("no answer in %1 s").arg(secs)};
        if (lastCode_ >= 400)
            return {false, false, QStringLiteral("the server answered \"%1\"").arg(lastReply_)};
        if (greeted_)
            return {false, false, QStringLiteral("the server dropped the connection")};
        if (rc == CURLE_COULDNT_CONNECT)
            return {false, false, QStringLiteral("the connection was refused")};
        return {false, false, curlExplanation(rc, errorText_)};
    }

private:
    static int onTrace(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        auto* self = static_cast<Utf8Probe*>(user);
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (type == CURLINFO_HEADER_OUT) {
            // A new greeting (or TLS, after which one comes): its answer counts.
            if (line.startsWith("EHLO") || line.startsWith("HELO") || line.startsWith("STARTTLS")) {
                self->offered_ = false;
                self->answered_ = false;
                self->greeting_ = !line.startsWith("STARTTLS");
            }
        } else if (type == CURLINFO_HEADER_IN) {
            self->greeted_ = true;
            const bool last = line.size() == 3 || (line.size() > 3 && line[3] == ' ');
            if (line.size() > 4 && line.startsWith("250") && line.mid(4).trimmed().toUpper() == "SMTPUTF8")
                self->offered_ = true;
            if (last && self->greeting_ && line.startsWith("250"))
                self->answered_ = true;
            if (last && line.left(3).toInt() >= 400) {
                self->lastCode_ = line.left(3).toInt();
                self->lastReply_ = QString::fromUtf8(line.left(500));
            }
        }
        return 0;
    }

    CURL* easy_;
    curl_slist* resolve_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
    bool greeted_ = false;   // the server has said something
    bool greeting_ = false;  // a greeting (EHLO, HELO) awaits its answer
    bool answered_ = false;  // the last greeting was answered whole
    bool offered_ = false;
    int lastCode_ = 0;
    QString lastReply_;
};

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
        const long secs = std::max(1, timeout);
        const QList<MailRoute> routes = mailRoutes(host.host, host.port, addresses);
        const Utf8Answer utf8 =
            needsSmtpUtf8(reading) ? Utf8Probe().ask(thread, authority, routes, secs, caFile) : Utf8Answer{};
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
        for (const QByteArray& r : m.envelope)
            rcpt_ = curl_slist_append(rcpt_, r.constData());
        QList<QByteArray> headers = m.headers;
        headers << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
        const QString& name = routes.first().greeting;
        const QString idHost = isFullyQualified(name) ? name : QSysInfo::machineHostName();
        headers << "Message-ID: " + newMessageId(QString::fromUtf8(m.mailFrom), idHost);
        QList<MailAttachment> attachments;
        for (const QString& path : m.attachmentPaths)
            attach(path, maxAttachment, out, attachments);
        message_ = composeMessage(headers, m.body, attachments);

        setSession(easy_, errorText_, secs, caFile);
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

        // Each way to the server in turn, as long as none connects: nothing
        // of the mail has gone before a connection is made.
        CURLcode rc = CURLE_COULDNT_CONNECT;
        for (const MailRoute& route : routes) {
            errorText_[0] = 0;
            read_ = 0;
            rc = performOver(thread, easy_, authority, route, resolve_);
            const bool unreached = replies_ == 0 && (rc == CURLE_COULDNT_CONNECT || rc == CURLE_OPERATION_TIMEDOUT);
            if (!unreached || thread.aborted())
                break;
        }
        out.refused += refused_;
        if (accepted_.load()) {
            out.ok = true;  // whatever became of the goodbye after it
        } else if (thread.aborted()) {
            out.explanation = QStringLiteral("The send was cancelled");
        } else if (!dataAnswer_.isEmpty()) {
            out.explanation = QStringLiteral("The server refused the message (%1)").arg(dataAnswer_);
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
    int replies_ = 0;  // lines the server has answered
    bool dataStarted_ = false;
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
