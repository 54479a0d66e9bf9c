/*
 * start posts one GET to the CurlThread; that work calls get and queues the reply back to this
 * object's thread, where running_ is cleared and finished is emitted. Cancel asks the thread to
 * abort, and get reports Cancelled whenever the thread says it aborted, whatever libcurl returned.
 */
#include "platform/Inet.h"

#include "platform/CurlThread.h"

namespace platform {

namespace {

struct Body {
    QByteArray data;
    qint64 cap = 0;

    // Returning less than size * count would make libcurl end the transfer with a write error, so
    // bytes beyond cap are counted as taken and dropped: a 1.5 MiB body with a 1 MiB cap comes
    // back Answered with its first 1 MiB.
    static size_t onData(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Body*>(user);
        const qint64 room = self->cap - self->data.size();
        if (room > 0)
            self->data.append(data, int(std::min<qint64>(room, qint64(size * count))));
        return size * count;
    }
};

InetReply get(CurlThread& thread, const QByteArray& url, int timeoutMs, qint64 cap)
{
    InetReply reply;
    Body body{{}, cap};
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    // A URL of any other scheme fails in libcurl and comes back Failed.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // libcurl then uses no signals for its time limits, which a thread other than the main one
    // needs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ostrel");
    // libcurl reads 0 as no limit, so the limit is at least 1 ms.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max(1, timeoutMs)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Body::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = thread.perform(easy);
    long status = 0;
    // Read before the cleanup frees the handle; it stays 0 when no reply came.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);

    // The texts are libcurl's general ones, never its error buffer: that
    // may quote the URL.
    if (thread.aborted()) {
        reply.outcome = InetReply::Cancelled;
        reply.errorText = QStringLiteral("Cancelled");
    } else if (rc == CURLE_OK) {
        reply.outcome = InetReply::Answered;
        reply.status = int(status);
        reply.body = body.data;
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        reply.outcome = InetReply::TimedOut;
        reply.errorNumber = Inet::TimedOutError;
        reply.errorText = QStringLiteral("Timed out");
    } else if (rc == CURLE_COULDNT_CONNECT) {
        reply.outcome = InetReply::ConnectFailed;
        reply.errorText = QString::fromUtf8(curl_easy_strerror(rc));
    } else if (rc == CURLE_COULDNT_RESOLVE_HOST) {
        reply.outcome = InetReply::HostNotFound;
        reply.errorText = QString::fromUtf8(curl_easy_strerror(rc));
    } else {
        reply.outcome = InetReply::Failed;
        reply.errorText = QString::fromUtf8(curl_easy_strerror(rc));
    }
    return reply;
}

}  // namespace

Inet::Inet(QObject* parent) : QObject(parent), thread_(std::make_unique<CurlThread>())
{
    qRegisterMetaType<platform::InetReply>();
}

Inet::~Inet()
{
    thread_.reset();
}

bool Inet::start(const QString& url)
{
    if (running_)
        return false;
    running_ = true;
    const QByteArray u = url.toUtf8();
    // Copies taken now, so the worker thread never reads the members and a change during a request
    // has no effect on it.
    const int timeout = RequestTimeout;
    const qint64 cap = MaxReplyBytes;
    CurlThread* th = thread_.get();
    th->post([this, th, u, timeout, cap] {
        const InetReply reply = get(*th, u, timeout, cap);
        QMetaObject::invokeMethod(this, [this, reply] {
            // Cleared before the signal, so a slot may start the next request at once.
            running_ = false;
            emit finished(reply);
        }, Qt::QueuedConnection);
    });
    return true;
}

void Inet::Cancel()
{
    // Without a running request there is nothing to abort.
    if (running_)
        thread_->abortPosted();
}

}  // namespace platform
