#pragma once
// A thread of its own for libcurl transfers. libcurl blocks while it waits on
// a server; running it here keeps the window and the station link going, and
// lets the owner abort a transfer from the window's thread at any moment.
#include <QString>

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// libcurl's process-wide set-up, done once before the first handle.
void initCurl();

// libcurl's explanation of a failure: the error buffer's text when it holds
// one, else the general text of the code.
QString curlExplanation(CURLcode rc, const char* errorBuffer);

// "host:port" for a URL ("[::1]:port" for an IPv6 address); empty when the
// host holds characters that would change what the URL names (an "@", a
// "/", blanks...) or the port is out of range. Blanks around the host go.
QString urlAuthority(const QString& host, int port);

// Runs posted jobs one after another on a worker thread, the same thread for
// every job (started with the first). A job performs its transfers through
// perform(); connections stay cached from one job to the next (one FTP login
// serves every file of a session) until dropConnections().
class CurlThread {
public:
    using Job = std::function<void()>;

    CurlThread();
    // Aborts the running and the waiting jobs, lets them finish and joins.
    ~CurlThread();
    CurlThread(const CurlThread&) = delete;
    CurlThread& operator=(const CurlThread&) = delete;

    // Queues a job (any thread).
    void post(Job job);
    // Aborts the job running now and every job posted so far (any thread):
    // their perform() returns CURLE_ABORTED_BY_CALLBACK at once and aborted()
    // holds for them. Jobs posted afterwards run normally.
    void abortPosted();

    // On the worker thread, inside a job:
    // Runs the transfer of an easy handle to its end (or until aborted).
    // timeLeft, when given, tells the milliseconds the transfer may still
    // take (below 0: no limit); once it says 0, the transfer ends as timed
    // out (CURLE_OPERATION_TIMEDOUT).
    CURLcode perform(CURL* easy, const std::function<qint64()>& timeLeft = {});
    // True when the running job was aborted.
    bool aborted() const;
    // Closes every cached connection (an FTP connection says QUIT first).
    void dropConnections();

private:
    void run();
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<quint64, Job>> queue_;
    bool stop_ = false;
    quint64 lastPosted_ = 0;
    std::atomic<quint64> current_{0};
    std::atomic<quint64> abortUpTo_{0};
    CURLM* multi_ = nullptr;  // replaced under mutex_, used by the worker
    const std::function<qint64()>* timeLeft_ = nullptr;  // of the transfer under way (worker only)
};

}  // namespace platform
