#pragma once
// URLs of the network jobs' HTTP requests.
#include <QByteArray>
#include <QString>

namespace netservices {

// "http://" + the authority of server ("host" or "host:port", port 80 when
// none) + path; empty when the server text is not a plain host (an "@", a
// "/", blanks inside...) or its port is not a number from 1 to 65535, so a
// setting can never send the request somewhere its text does not name.
QString httpUrl(const QString& server, const QString& pathAndQuery);

// A query value percent-encoded (UTF-8; only letters, digits and "-._~" stay).
QByteArray queryValue(const QString& value);

}  // namespace netservices
