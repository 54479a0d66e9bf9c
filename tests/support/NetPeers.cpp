/*
 * Loopback test servers. WeatherNetPeer runs a Python HTTP script with a chosen status, body and
 * optional stall, and reads back the request lines the script recorded to a file.
 * ReachabilityPeers pairs two such servers with a refused port to give three cases. AprsIsPeer is
 * an in-process TCP server: it greets each connection, records its bytes per connection, and
 * answers the first complete login line as its options say.
 */
#include "support/NetPeers.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

std::array<ReachabilityCase, 3> ReachabilityPeers::cases() const
{
    // The middle case uses a port from closedPort(), which stays bound but never listens, so a
    // connection there is refused; it has no server.
    return {{
        {"an empty page", empty_.host(), &empty_, false},
        {"no server", QStringLiteral("127.0.0.1:%1").arg(closedPort()), nullptr, false},
        {"a page", page_.host(), &page_, true},
    }};
}

WeatherNetPeer::WeatherNetPeer(const Options& o)
{
    // The script records requests to this file, and requests() reads the same file back.
    QStringList args{QStringLiteral("--record"), file(QStringLiteral("requests.txt")), QStringLiteral("--status"),
                     QString::number(o.status), QStringLiteral("--body"), o.body};
    if (o.stall)
        args << QStringLiteral("--stall");
    start(QStringLiteral(OSTREL_SOURCE_DIR "/tests/support/http_peer.py"), args);
}

QStringList WeatherNetPeer::requests() const
{
    QFile f(file(QStringLiteral("requests.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file not made yet (no request recorded) gives an empty list; blank lines are dropped, so a
    // trailing newline adds no entry.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

AprsIsPeer::AprsIsPeer(const Options& o) : o_(o), server_(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which port() then reports.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            // Each accepted connection gets the next slot of received_, and its readyRead handler
            // keeps that index, so bytes of different connections never mix.
            const int index = int(received_.size());
            received_.append(QByteArray());
            s->setParent(this);
            s->write("# aprsc 2.1 test\r\n");
            connect(s, &QTcpSocket::readyRead, this, [this, s, index] { onData(s, index); });
        }
    });
}

AprsIsPeer::~AprsIsPeer() = default;

quint16 AprsIsPeer::port() const
{
    return server_->serverPort();
}

void AprsIsPeer::onData(QTcpSocket* s, int index)
{
    // first is true only while no CR LF had arrived before this read, so the login is answered
    // once, on the read that completes it; later reads are only recorded.
    const bool first = !received_[index].contains("\r\n");
    received_[index] += s->readAll();
    if (!first || !received_[index].contains("\r\n"))
        return;
    // The login line is complete: answer it.
    const QByteArray login = received_[index].left(received_[index].indexOf("\r\n"));
    // The call sign is the second space-separated word of the login line; value(1) gives an empty
    // array when there is no second word.
    const QByteArray call = login.split(' ').value(1);
    if (o_.closeAfterLogin) {
        s->disconnectFromHost();
        return;
    }
    if (!o_.echo)
        return;
    const QByteArray answer = "# logresp " + call + " unverified, server T2TEST\r\n";
    if (!o_.splitEcho) {
        s->write(answer);
        return;
    }
    // The answer begins with "# logresp " (10 characters), so the call starts at index 10 and cut
    // is 12: the first piece ends two characters into the call sign.
    const int cut = int(answer.indexOf(call)) + 2;
    s->write(answer.left(cut));
    // Flushing sends the first piece before the timer fires, so the client gets the two pieces as
    // separate arrivals.
    s->flush();
    QTimer::singleShot(20, s, [s, answer, cut] { s->write(answer.mid(cut)); });
}
