#pragma once
// Loopback servers for the transport tests: the python peers of this folder
// (FTP, SMTP, HTTP), each on a free port of 127.0.0.1 with a folder of its own.
#include "support/Peers.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A host name that fails to resolve without any query leaving the machine:
// its first label is longer than a DNS label may be, so the resolver refuses
// it itself (a name like "x.invalid" would be sent to the configured server).
QString unresolvableHost();

class PythonPeer {
public:
    quint16 port() const { return port_; }
    bool ok() const { return ok_; }
    QString dir() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

protected:
    void start(const QString& script, QStringList args);

private:
    QTemporaryDir dir_;
    quint16 port_ = 0;
    bool ok_ = false;
    std::unique_ptr<ScopedProcess> proc_;
};

class FtpPeer : public PythonPeer {
public:
    struct Options {
        QString user;
        QString password;
        bool readOnly = false;
        int throttle = 0;  // bytes per second the server reads
        bool tls = false;  // TLS offered, data connections resuming the session required
        bool tls13Only = false;     // with tls: nothing older than TLS 1.3 taken
        bool noRenameOver = false;  // a rename onto an existing name is refused
        bool noRenames = false;     // every rename is refused
        bool refuseStore = false;   // every store gets "553 Could not create file."
        int dropAfter = 0;          // the session ends once a store has brought this many bytes
    };
    struct Received {
        QString name;
        qint64 size = 0;
        bool tls = false;            // its session ran over TLS
        bool protectedData = false;  // and its data connections too
    };
    FtpPeer() : FtpPeer(Options{}) {}
    explicit FtpPeer(const Options& o);

    QString root() const { return file(QStringLiteral("root")); }
    QString certFile() const { return file(QStringLiteral("cert.pem")); }
    // The files received so far, in order.
    QList<Received> received() const;
    // The same once at least count are recorded: the server records a file
    // just after its answer to the store, so a client that has its answer
    // may be ahead of the record. Bounded by a limit only a hung server
    // reaches.
    QList<Received> received(int count) const;
    QByteArray data(const QString& name) const;
    // The commands received so far, in order (the password masked).
    QStringList commands() const;
    // The files in the server's folder (relative to the root), sorted.
    QStringList files(const QString& folder = QString()) const;
};

class SmtpPeer : public PythonPeer {
public:
    struct Options {
        QString reject{};    // recipients containing this text get a 550
        bool tls = false;    // offer STARTTLS
        double delay = 0;    // seconds before the data is answered
        double replyDelay = 0;  // seconds before every reply, the greeting too
        double quitDelay = 0;   // seconds before the answer to the goodbye
        QString dataReply{};    // the answer to the message's end instead of
                                // its acceptance (the message is not kept);
                                // "\n" between the lines of a longer one
        bool smtpUtf8 = false;  // offer SMTPUTF8
        bool dropFirst = false;  // the first client's connection closed at its greeting (EHLO)
        double holdFirst = 0;    // seconds before every reply to the first client
    };
    SmtpPeer() : SmtpPeer(Options{}) {}
    explicit SmtpPeer(const Options& o);

    QString certFile() const { return file(QStringLiteral("cert.pem")); }
    int messageCount() const;
    // A message's data has come in (its answer may still be held).
    bool dataReceived() const;
    // A client has connected.
    bool connected() const;
    // A client has ended its session (QUIT).
    bool quitReceived() const;
    // Message n (from 1) as received, and what the server made of it:
    // "from", "rcpt", "tls", "headers" ([name, value] pairs) and "parts"
    // ({"type", "filename", "data" in base64}).
    QByteArray message(int n) const;
    QJsonObject record(int n) const;
};

// The recipients of a message record ("rcpt"), in order.
QStringList recipients(const QJsonObject& record);

class HttpPeer : public PythonPeer {
public:
    HttpPeer();
    QString url(const QString& path) const;
    // The request lines received so far.
    QStringList requests() const;
};
