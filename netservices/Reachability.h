#pragma once
// The reachability test: one HTTP GET of the time service's test page,
// judged only on whether a reply came back with something in it.
#include "core/Job.h"

#include <QString>

namespace platform {
class Inet;
}

namespace netservices {

// The test page's path on the reachability host.
inline constexpr char kReachabilityPath[] = "/cgi-bin/timer.pl";

// The URL of the test page on host ("host" or "host:port", port 80 when none);
// empty when the host text would change what the URL names.
QString reachabilityUrl(const QString& host);

// The test as a job: it ends Done when the test page came back with a
// non-empty reply, whatever its status, and Failed otherwise; never before
// start() has returned. A job that awaits it while it runs joins it: one
// request serves every job that asked meanwhile. While the component serves
// another request, or with a host that names no test page, it fails.
class ReachabilityTest : public Job {
    Q_OBJECT
public:
    // host: the settings' value, read at each test.
    ReachabilityTest(platform::Inet& Inet2, const QString& host);

    // The first 50 characters of the last reply.
    QString RetString;

protected:
    void run() override;
    void ending(Outcome outcome) override;

private:
    platform::Inet& inet_;
    const QString& host_;
    bool asked_ = false;  // the component serves this test's request
};

}  // namespace netservices
