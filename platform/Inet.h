#pragma once
// The Internet-transfer component (instances Inet1, Inet2 of the program):
// one HTTP GET at a time over libcurl on a thread of its own.
//
// start() returns at once; the reply arrives as finished() on the caller's
// thread, after the time limit (RequestTimeout) at the latest, or Cancelled
// after Cancel(). The reply keeps the
// status and the body whatever the status is (a 404 page comes back whole),
// so callers judge it on the status; a time-out (error number 35761), a
// connection that could not be made and a host that could not be found are
// told apart. Texts of the reply never hold the URL, which may carry a
// password. Redirections are not followed; only http and https are spoken.
#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {

class CurlThread;

struct InetReply {
    enum Outcome {
        Answered,       // the server replied: see status and body
        TimedOut,       // no complete reply within the time limit
        ConnectFailed,  // refused or unreachable
        HostNotFound,
        Failed,         // any other failure (an empty reply, a broken one)
        Cancelled,
        StillBusy,      // an earlier request was still executing
    };
    Outcome outcome = Failed;
    int status = 0;
    QByteArray body;
    int errorNumber = 0;  // 35761 on a time-out
    QString errorText;

    bool success() const { return outcome == Answered && status >= 200 && status < 300; }
};

class Inet : public QObject {
    Q_OBJECT
public:
    static constexpr int TimedOutError = 35761;

    explicit Inet(QObject* parent = nullptr);
    ~Inet() override;

    // Milliseconds a request may take, from the connection to the last byte.
    int RequestTimeout = 10000;
    // Bytes of the body kept; the rest is read and dropped.
    qint64 MaxReplyBytes = 1024 * 1024;

    // Starts a request and returns at once; false while one still executes.
    // The reply arrives as finished().
    bool start(const QString& url);
    bool StillExecuting() const { return running_; }
    // Ends the running request; its reply is Cancelled.
    void Cancel();

signals:
    void finished(const platform::InetReply& reply);

private:
    bool running_ = false;
    std::unique_ptr<CurlThread> thread_;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::InetReply)
