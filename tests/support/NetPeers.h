#pragma once
// Loopback peers of the network-job tests: an HTTP server answering every
// request one way, and an APRS-IS server.
#include "support/TransportPeers.h"

#include <array>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

class WeatherNetPeer : public PythonPeer {
public:
    struct Options {
        int status = 200;
        QString body = QStringLiteral("success");
        bool stall = false;
    };
    WeatherNetPeer() : WeatherNetPeer(Options{}) {}
    explicit WeatherNetPeer(const Options& o);
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    // The request lines received so far.
    QStringList requests() const;
};

// The reachability test's three answers, for jobs that run while the system
// says it is offline: an empty page and no server end the job, a page lets
// it go on.
struct ReachabilityCase {
    const char* name;
    QString host;
    const WeatherNetPeer* server;   // null where nothing listens
    bool goesOn;
};
class ReachabilityPeers {
public:
    bool ok() const { return empty_.ok() && page_.ok(); }
    std::array<ReachabilityCase, 3> cases() const;
private:
    WeatherNetPeer empty_{{200, QString()}};
    WeatherNetPeer page_{{200, QStringLiteral("Mon Dec 14 12:00:00 UTC 2026")}};
};

// An APRS-IS server in the test process (it runs while the session yields):
// it records what each connection sends and, unless told otherwise, answers
// the login line with "# logresp CALL unverified, server T2TEST".
class AprsIsPeer : public QObject {
public:
    struct Options {
        bool echo = true;
        bool splitEcho = false;   // the answer in two pieces, the call sign cut in two
        bool closeAfterLogin = false;
    };
    AprsIsPeer() : AprsIsPeer(Options{}) {}
    explicit AprsIsPeer(const Options& o);
    ~AprsIsPeer() override;
    quint16 port() const;
    // Bytes received, one entry per connection.
    QList<QByteArray> sessions() const { return received_; }
    int connections() const { return int(received_.size()); }

private:
    void onData(QTcpSocket* s, int index);

    Options o_;
    QTcpServer* server_;
    QList<QByteArray> received_;
};
