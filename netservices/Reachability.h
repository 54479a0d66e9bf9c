#pragma once
// The reachability test: one HTTP GET of the time service's test page,
// judged only on whether a reply came back with something in it.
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

// True when the test page came back with a non-empty reply (whatever its
// status). A test asked for while an earlier one still runs cancels that one
// and gives false. RetString, when given, gets the reply's first 50
// characters. Inet2 is cancelled before the return in every case.
bool CheckInternet(platform::Inet& Inet2, const QString& host, QString* RetString = nullptr);

}  // namespace netservices
