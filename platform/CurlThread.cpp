#include "platform/CurlThread.h"

#include <algorithm>
#include <iterator>

namespace platform {

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString curlExplanation(CURLcode rc, const char* errorBuffer)
{
    // The error buffer keeps the first complaint of a transfer. libcurl 7.88
    // writes one while it sets up an active FTP transfer whether or not
    // that set-up fails (its look at the local address), and the real
    // failure, the server's refusal, comes later: such a text is not shown.
    static const char* const wrong[] = {"sa_addr inet_ntop() failed"};
    const QString text = errorBuffer ? QString::fromUtf8(errorBuffer).trimmed() : QString();
    const bool misleading = std::any_of(std::begin(wrong), std::end(wrong),
                                        [&](const char* w) { return text.startsWith(QLatin1String(w)); });
    if (!text.isEmpty() && !misleading)
        return text;
    return QString::fromUtf8(curl_easy_strerror(rc));
}

QString urlAuthority(const QString& hostText, int port)
{
    const QString host = hostText.trimmed();
    if (host.isEmpty() || port <= 0 || port > 65535)
        return {};
    const bool v6 = host.contains(QLatin1Char(':'));
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')
                        || u == '.' || u == '-' || u == '_' || (v6 && u == ':');
        if (!ok)
            return {};
    }
    return (v6 ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':') + QString::number(port);
}

CurlThread::CurlThread() = default;

CurlThread::~CurlThread()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    abortPosted();
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (multi_)
        curl_multi_cleanup(multi_);
}

void CurlThread::post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(++lastPosted_, std::move(job));
        // The worker (and libcurl) start with the first job: a component
        // that never transfers costs no thread.
        if (!thread_.joinable()) {
            initCurl();
            multi_ = curl_multi_init();
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_all();
}

void CurlThread::abortPosted()
{
    std::lock_guard<std::mutex> lock(mutex_);
    abortUpTo_ = lastPosted_;
    if (multi_)
        curl_multi_wakeup(multi_);
}

bool CurlThread::aborted() const
{
    return current_.load() <= abortUpTo_.load();
}

void CurlThread::run()
{
    for (;;) {
        std::pair<quint64, Job> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty())
                return;  // stopping, and nothing left to report
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        current_ = next.first;
        next.second();
    }
}

CURLcode CurlThread::perform(CURL* easy, const std::function<qint64()>& timeLeft)
{
    if (aborted())
        return CURLE_ABORTED_BY_CALLBACK;
    if (timeLeft && timeLeft() == 0)
        return CURLE_OPERATION_TIMEDOUT;  // no connection is made
    timeLeft_ = timeLeft ? &timeLeft : nullptr;
    // libcurl waits for some answers without returning to the loop below
    // (the end of an FTP upload, of a mail's data); it asks this callback
    // at least once a second while it does.
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlThread::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_multi_add_handle(multi_, easy);
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        bool done = false;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                result = msg->data.result;
                done = true;
            }
        }
        if (done)
            break;
        if (aborted()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        const qint64 ms = timeLeft ? timeLeft() : -1;
        if (ms == 0) {
            result = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        if (running == 0) {
            result = CURLE_FAILED_INIT;  // ended without a result: not expected
            break;
        }
        curl_multi_poll(multi_, nullptr, 0, ms > 0 && ms < 1000 ? int(ms) : 1000, nullptr);
    }
    // Removing a handle in the middle of its transfer drops that connection.
    curl_multi_remove_handle(multi_, easy);
    timeLeft_ = nullptr;
    // The callback below ended it for its time, not for an abort.
    if (result == CURLE_ABORTED_BY_CALLBACK && !aborted() && timeLeft && timeLeft() == 0)
        result = CURLE_OPERATION_TIMEDOUT;
    return result;
}

int CurlThread::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* thread = static_cast<CurlThread*>(self);
    return thread->aborted() || (thread->timeLeft_ && (*thread->timeLeft_)() == 0) ? 1 : 0;
}

void CurlThread::dropConnections()
{
    CURLM* fresh = curl_multi_init();
    CURLM* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = multi_;
        multi_ = fresh;
    }
    curl_multi_cleanup(old);
}

}  // namespace platform
