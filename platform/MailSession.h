#pragma once
// What every conversation of one send with the mail server shares: the
// mail's time, as one wait for the server's answers over all of them, and
// the options each connection sets. Runs on the send's worker thread.
#include "platform/CurlThread.h"
#include "platform/MailGreeting.h"

#include <QString>
#include <QtGlobal>

#include <curl/curl.h>

#include <chrono>
#include <functional>

namespace platform {

// The mail's time as the longest the server may keep one send waiting for
// its next answer. The question whether it offers SMTPUTF8 and the send
// itself wait on this one clock, from the start of the send, and each
// answer of the server starts it again: a server that never answers holds
// a mail no longer than the mail's time however many conversations wait on
// it, while a slow one that answers every step in time still takes it.
class ServerWait {
public:
    explicit ServerWait(int seconds);
    // The mail's time (at least a second).
    int seconds() const { return seconds_; }
    // The server said something: the wait starts again.
    void answered();
    // What remains of the wait; never below 0.
    qint64 leftMs() const;
    bool passed() const { return leftMs() == 0; }

private:
    int seconds_;
    std::chrono::steady_clock::time_point end_;
};

// What every conversation with the server sets: its protocol, TLS when the
// server offers it, the time a connection, an answer or a stalled transfer
// may take (the mail's time).
void setSession(CURL* easy, char* errorText, long secs, const QString& caFile);

// A connection over one way to the server: the URL's path is the name the
// greeting gives; the resolve list holds the connection to the route's
// address. timeLeft as for CurlThread::perform.
CURLcode performOver(CurlThread& thread, CURL* easy, const QString& authority, const MailRoute& route,
                     curl_slist*& resolve, const std::function<qint64()>& timeLeft = {});

}  // namespace platform
