#pragma once
// The reachability test: one HTTP GET of the time service's test page,
// judged only on whether a reply came back with something in it.
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {
class Inet;
}

namespace netservices {

// The test page's path on the reachability host.
inline constexpr char kReachabilityPath[] = "/cgi-bin/timer.pl";

// The URL of the test page on host ("host" or "host:port", port 80 when none);
// empty when the host text would change what the URL names.
QString reachabilityUrl(const QString& host);

// The test as a job: check() starts it and returns at once; the answer
// (true when the test page came back with a non-empty reply, whatever its
// status) comes to the callback, never before check() has returned. A job
// that asks while a test runs joins it and gets its answer: one request
// serves every job that asked meanwhile. While the component serves another
// request, or with a host that names no test page, the answer is no.
class ReachabilityTest : public QObject {
public:
    // host: the settings' value, read at each test.
    ReachabilityTest(platform::Inet& Inet2, const QString& host);

    void check(std::function<void(bool)> done);
    bool running() const { return !waiting_.isEmpty(); }
    // The first 50 characters of the last reply.
    QString RetString;

private:
    void answer(bool reached);

    platform::Inet& inet_;
    const QString& host_;
    QList<std::function<void(bool)>> waiting_;
};

}  // namespace netservices
