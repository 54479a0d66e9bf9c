/*
 * Starts the python FTP, SMTP and HTTP servers as child processes and reads back what they leave
 * in their own temporary folders. Each constructor turns its Options into command-line flags, and
 * PythonPeer::start runs the script and takes the port from its first output line. The query
 * methods then read the record, message and marker files the server writes, so they show only what
 * has been written at the moment of the call.
 */
#include "support/TransportPeers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

QString script(const char* name)
{
    return QStringLiteral(OSTREL_SOURCE_DIR "/tests/support/") + QLatin1String(name);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

QString unresolvableHost()
{
    // Sixty-four letters form one label, one more than the 63 characters a DNS label may hold.
    return QString(64, QLatin1Char('a')) + QStringLiteral(".invalid");
}

void PythonPeer::start(const QString& scriptPath, QStringList args)
{
    // The peer listens on a port the system gives it and prints it once it
    // listens: a port chosen here and handed over could be taken meanwhile
    // by a server another test starts.
    args.prepend(scriptPath);
    proc_ = std::make_unique<ScopedProcess>(QStringLiteral(SYSTEM_PYTHON), args);
    QProcess& p = proc_->process();
    // Waits until a whole line is buffered; a 60-second timeout or a process that ends stops the
    // loop with no line.
    while (!p.canReadLine() && p.waitForReadyRead(60000)) {
    }
    // No line, or a line that is not a number, gives port 0, and ok() is then false.
    port_ = p.canReadLine() ? p.readLine().trimmed().toUShort() : 0;
    ok_ = port_ != 0;
}

FtpPeer::FtpPeer(const Options& o)
{
    // The served root is created inside the peer's folder before the server is started on it.
    QDir(dir()).mkpath(QStringLiteral("root"));
    QStringList args{QStringLiteral("--root"), root(), QStringLiteral("--record"), file(QStringLiteral("received.txt"))};
    if (!o.user.isEmpty())
        args << QStringLiteral("--user") << o.user << QStringLiteral("--password") << o.password;
    if (o.readOnly)
        args << QStringLiteral("--read-only");
    if (o.throttle > 0)
        args << QStringLiteral("--throttle") << QString::number(o.throttle);
    // With tls the peer's own folder is passed, the folder certFile() looks in.
    if (o.tls)
        args << QStringLiteral("--tls") << dir();
    if (o.tls13Only)
        args << QStringLiteral("--tls13-only");
    args << QStringLiteral("--commands") << file(QStringLiteral("commands.txt"));
    if (o.noRenameOver)
        args << QStringLiteral("--no-rename-over");
    if (o.noRenames)
        args << QStringLiteral("--no-renames");
    if (o.refuseStore)
        args << QStringLiteral("--refuse-store");
    if (o.dropAfter > 0)
        args << QStringLiteral("--drop-after") << QString::number(o.dropAfter);
    start(script("ftp_peer.py"), args);
}

QStringList FtpPeer::commands() const
{
    return QString::fromUtf8(readAll(file(QStringLiteral("commands.txt")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList FtpPeer::files(const QString& folder) const
{
    return QDir(root() + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name);
}

QList<FtpPeer::Received> FtpPeer::received() const
{
    QList<Received> out;
    for (const QByteArray& line : readAll(file(QStringLiteral("received.txt"))).split('\n')) {
        // Each line holds name, size, tls flag and protected-data flag, tab-separated, with "1"
        // meaning true; a line without exactly four fields, such as the empty one after the last
        // newline, is skipped.
        const QList<QByteArray> f = line.split('\t');
        if (f.size() == 4)
            out.append({QString::fromUtf8(f[0]), f[1].toLongLong(), f[2] == "1", f[3] == "1"});
    }
    return out;
}

QList<FtpPeer::Received> FtpPeer::received(int count) const
{
    (void)QTest::qWaitFor([&] { return received().size() >= count; }, 60000);
    return received();
}

QByteArray FtpPeer::data(const QString& name) const
{
    return readAll(root() + QLatin1Char('/') + name);
}

SmtpPeer::SmtpPeer(const Options& o)
{
    QStringList args{QStringLiteral("--dir"), dir()};
    if (!o.reject.isEmpty())
        args << QStringLiteral("--reject") << o.reject;
    if (o.tls)
        args << QStringLiteral("--tls") << dir();
    if (o.delay > 0)
        args << QStringLiteral("--delay") << QString::number(o.delay);
    if (o.replyDelay > 0)
        args << QStringLiteral("--reply-delay") << QString::number(o.replyDelay);
    if (o.quitDelay > 0)
        args << QStringLiteral("--quit-delay") << QString::number(o.quitDelay);
    if (!o.dataReply.isEmpty())
        args << QStringLiteral("--data-reply") << o.dataReply;
    if (o.smtpUtf8)
        args << QStringLiteral("--smtputf8");
    if (o.dropFirst)
        args << QStringLiteral("--drop-first");
    if (o.holdFirst > 0)
        args << QStringLiteral("--hold-first") << QString::number(o.holdFirst);
    start(script("smtp_peer.py"), args);
}

int SmtpPeer::messageCount() const
{
    // Counts the .eml files in the folder, one per message the server kept.
    return int(QDir(dir()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
}

bool SmtpPeer::dataReceived() const
{
    return QFile::exists(file(QStringLiteral("data-received")));
}

bool SmtpPeer::quitReceived() const
{
    return QFile::exists(file(QStringLiteral("quit")));
}

bool SmtpPeer::connected() const
{
    return QFile::exists(file(QStringLiteral("connected")));
}

QByteArray SmtpPeer::message(int n) const
{
    // n counts from 1, matching the file names the server uses.
    return readAll(file(QStringLiteral("%1.eml").arg(n)));
}

QJsonObject SmtpPeer::record(int n) const
{
    // A missing or unparsable file gives an empty object.
    return QJsonDocument::fromJson(readAll(file(QStringLiteral("%1.json").arg(n)))).object();
}

QStringList recipients(const QJsonObject& record)
{
    QStringList out;
    // A record without "rcpt" gives an empty list.
    for (const QJsonValue& v : record.value(QStringLiteral("rcpt")).toArray())
        out << v.toString();
    return out;
}

HttpPeer::HttpPeer()
{
    start(script("http_peer.py"), {QStringLiteral("--record"), file(QStringLiteral("requests.txt"))});
}

QString HttpPeer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QStringList HttpPeer::requests() const
{
    // Empty lines are dropped.
    return QString::fromUtf8(readAll(file(QStringLiteral("requests.txt")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
