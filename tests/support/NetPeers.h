#pragma once
// Loopback peers of the network-job tests: an HTTP server answering every
// request one way, and an APRS-IS server.
#include "support/TransportPeers.h"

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
