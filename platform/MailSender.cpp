#include "platform/MailSender.h"

#include "platform/CurlThread.h"
#include "platform/MailGreeting.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QUrl>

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
};

// The attachment's file name as its part gives it: quoted as it is when it
// is ASCII, else in the parameter's UTF-8 form (filename*=UTF-8''...), so
// the part's headers stay 7-bit.
QByteArray dispositionHeader(const QString& name)
{
    if (isAscii(name))
        return {};
    return "Content-Disposition: attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(name);
}

// One send on the worker thread: its handle, lists and the last reply seen.
class Transfer {
public:
    explicit Transfer(std::atomic<bool>& accepted) : easy_(curl_easy_init()), accepted_(accepted) {}
    ~Transfer()
    {
        curl_easy_cleanup(easy_);  // before the parts and lists it points at
        curl_mime_free(mime_);
        curl_slist_free_all(rcpt_);
        curl_slist_free_all(headers_);
        curl_slist_free_all(resolve_);
    }

    Outcome run(CurlThread& thread, const MailMessage& m, const MailHost& host, int timeout, const QString& caFile,
                qint64 maxAttachment)
    {
        Outcome out;
        const QString authority = host.ok ? urlAuthority(host.host, host.port) : QString();
        if (authority.isEmpty()) {
            out.explanation = QStringLiteral("Mail server not usable: \"%1\"").arg(host.host);
            return out;
        }
        if (m.envelope.isEmpty()) {
            out.explanation = QStringLiteral("No recipient");
            return out;
        }
        for (const QByteArray& r : m.envelope)
            rcpt_ = curl_slist_append(rcpt_, r.constData());
        const MailGreeting greeting = mailGreeting(host.host, host.port);
        if (!greeting.pinnedAddresses.isEmpty()) {
            resolve_ = curl_slist_append(resolve_, greeting.pinnedAddresses.constData());
            curl_easy_setopt(easy_, CURLOPT_RESOLVE, resolve_);
        }
        for (const QByteArray& h : m.headers)
            headers_ = curl_slist_append(headers_, h.constData());
        const QByteArray date = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
        headers_ = curl_slist_append(headers_, date.constData());
        const QString idHost = isFullyQualified(greeting.name) ? greeting.name : QSysInfo::machineHostName();
        const QByteArray id = "Message-ID: " + newMessageId(QString::fromUtf8(m.mailFrom), idHost);
        headers_ = curl_slist_append(headers_, id.constData());

        mime_ = curl_mime_init(easy_);
        curl_mimepart* text = curl_mime_addpart(mime_);
        curl_mime_data(text, m.body.constData(), size_t(m.body.size()));
        curl_mime_type(text, "text/plain; charset=UTF-8");
        curl_mime_encoder(text, "quoted-printable");
        for (const QString& path : m.attachmentPaths)
            attach(path, maxAttachment, out);

        // The URL's path is the name the greeting gives.
        const QByteArray url = "smtp://" + authority.toUtf8() + '/' + QUrl::toPercentEncoding(greeting.name);
        curl_easy_setopt(easy_, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "smtp");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onReply);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy_, CURLOPT_MAIL_FROM, m.mailFrom.constData());
        curl_easy_setopt(easy_, CURLOPT_MAIL_RCPT, rcpt_);
        curl_easy_setopt(easy_, kAllowRecipientFailures, 1L);
        // The conversation as libcurl sees it, for the refused recipients.
        curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &Transfer::onTrace);
        curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
        curl_easy_setopt(easy_, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        if (!caFile.isEmpty())
            curl_easy_setopt(easy_, CURLOPT_CAINFO, QFile::encodeName(caFile).constData());
        curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
        const long secs = std::max(1, timeout);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, secs);
        curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, secs);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, secs);

        const CURLcode rc = thread.perform(easy_);
        out.refused = refused_;
        if (accepted_.load()) {
            out.ok = true;  // only the goodbye was left
        } else if (thread.aborted()) {
            out.explanation = QStringLiteral("The send was cancelled");
        } else if (rc != CURLE_OK) {
            out.explanation = curlExplanation(rc, errorText_);
            if (lastCode_ >= 400)
                out.explanation += QStringLiteral(" (%1)").arg(lastReply_);
        } else {
            out.ok = true;
        }
        return out;
    }

private:
    void attach(const QString& path, qint64 maxBytes, Outcome& out)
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
            if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() < 0x20)
                c = QLatin1Char('_');
        curl_mimepart* part = curl_mime_addpart(mime_);
        curl_mime_data(part, data.constData(), size_t(data.size()));
        const QByteArray disposition = dispositionHeader(name);
        if (disposition.isEmpty())
            curl_mime_filename(part, name.toUtf8().constData());
        else
            curl_mime_headers(part, curl_slist_append(nullptr, disposition.constData()), 1);
        const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
        curl_mime_type(part, type.toUtf8().constData());
        curl_mime_encoder(part, "base64");
        out.attached << source.resolvedPath();
    }

    static size_t onReply(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const QByteArray line = QByteArray(data, int(size * count)).trimmed();
        const int code = line.size() >= 3 ? line.left(3).toInt() : 0;
        // The answer to the message's end: the first after the go-ahead for
        // its data (354).
        if (code == 354)
            self->dataStarted_ = true;
        else if (self->dataStarted_ && code >= 200 && code < 300)
            self->accepted_.store(true);
        // The refusal that ended the send, not the goodbye after it.
        if (code >= 400) {
            self->lastCode_ = code;
            self->lastReply_ = QString::fromUtf8(line.left(500));
        } else if (code > 0 && code != 221) {
            self->lastCode_ = 0;
        }
        return size * count;
    }

    // Each recipient the server refuses, with its reply: the RCPT command
    // sent, then the last line of its reply.
    static int onTrace(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
            return 0;
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (type == CURLINFO_HEADER_OUT) {
            self->recipient_ = line.startsWith("RCPT TO:") ? QString::fromUtf8(line.mid(8)) : QString();
            return 0;
        }
        const bool last = line.size() == 3 || (line.size() > 3 && line[3] == ' ');
        if (self->recipient_.isEmpty() || !last)
            return 0;
        if (line.left(3).toInt() >= 400)
            self->refused_ << envelopeAddress(self->recipient_) + QStringLiteral(": ")
                                  + QString::fromUtf8(line.left(500));
        self->recipient_.clear();
        return 0;
    }

    CURL* easy_;
    curl_mime* mime_ = nullptr;
    curl_slist* rcpt_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_slist* resolve_ = nullptr;
    std::atomic<bool>& accepted_;
    bool dataStarted_ = false;
    QString recipient_;
    QStringList refused_;
    char errorText_[CURL_ERROR_SIZE] = {};
    int lastCode_ = 0;
    QString lastReply_;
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
    MailFields fields{FromAddress, FromName, Recipients, CC, BCC, Subject, Body, Attachments, Delimiter};
    const MailMessage message = buildMailMessage(fields);
    const MailHost host = parseMailHost(SMTPHost);
    const int timeout = Timeout;
    const QString caFile = CaFile;
    const qint64 maxAttachment = MaxAttachmentSize;
    CurlThread* th = thread_.get();
    th->post([this, th, message, host, timeout, caFile, maxAttachment] {
        Transfer transfer(accepted_);
        const Outcome out = transfer.run(*th, message, host, timeout, caFile, maxAttachment);
        QMetaObject::invokeMethod(this, [this, out] {
            busy_ = false;
            attached_ = out.attached;
            skipped_ = out.skipped;
            refused_ = out.refused;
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
