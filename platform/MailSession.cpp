/*
 * ServerWait holds one deadline for a whole send, which each answer of the server pushes forward;
 * setSession sets the options every conversation shares; performOver points the handle at one
 * route and runs it on the worker thread. setSession is called on a handle before performOver, and
 * the caller keeps the resolve list alive until the handle is cleaned up.
 */
#include "platform/MailSession.h"

#include <QFile>
#include <QUrl>

#include <algorithm>

namespace platform {

// A time of zero or below becomes one second, so Timeout 0 still waits 1 s.
ServerWait::ServerWait(int seconds) : seconds_(std::max(1, seconds))
{
    // The clock starts when the send creates its wait.
    answered();
}

void ServerWait::answered()
{
    end_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
}

qint64 ServerWait::leftMs() const
{
    using namespace std::chrono;
    return std::max<qint64>(0, duration_cast<milliseconds>(end_ - steady_clock::now()).count());
}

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
    // Less than one byte a second for the mail's time counts as a stall and ends the transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, secs);
}

CURLcode performOver(CurlThread& thread, CURL* easy, const QString& authority, const MailRoute& route,
                     curl_slist*& resolve, const std::function<qint64()>& timeLeft)
{
    // The greeting goes as the URL's path, percent-encoded, which libcurl uses as the name it
    // gives the server.
    const QByteArray url = "smtp://" + authority.toUtf8() + '/' + QUrl::toPercentEncoding(route.greeting);
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    // The previous route's list is freed only here, after the handle has stopped using it.
    curl_slist_free_all(resolve);
    resolve = nullptr;
    for (const QByteArray& entry : route.pin)
        resolve = curl_slist_append(resolve, entry.constData());
    curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    return thread.perform(easy, timeLeft);
}

}  // namespace platform
