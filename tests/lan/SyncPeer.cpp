/*
 * Launches sync_peer.py with flags built from the options and works on the peer's folder. serve()
 * places a file for the peer to hand out, and received() reads back what the peer recorded.
 */
#include "SyncPeer.h"

#include <QDir>
#include <QFile>

SyncPeer::SyncPeer(const Options& o)
{
    // The files folder must exist before serve() writes into it, because QFile does not create
    // folders.
    QDir(dir()).mkpath(QStringLiteral("files"));
    QStringList args{QStringLiteral("--dir"), file(QStringLiteral("files")), QStringLiteral("--mode"), o.mode,
                     QStringLiteral("--record"), file(QStringLiteral("received.bin"))};
    if (o.splitMarker)
        args << QStringLiteral("--split-marker");
    if (o.paced)
        args << QStringLiteral("--paced");
    // Host, port and stall are passed only when they differ from their defaults.
    if (o.host != QLatin1String("127.0.0.1"))
        args << QStringLiteral("--host") << o.host;
    if (o.port > 0)
        args << QStringLiteral("--port") << QString::number(o.port);
    if (o.stall > 0)
        args << QStringLiteral("--stall") << QString::number(o.stall);
    start(QStringLiteral(OSTREL_SOURCE_DIR "/tests/lan/sync_peer.py"), args);
}

void SyncPeer::serve(const QString& name, const QByteArray& content) const
{
    QFile f(served(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

QByteArray SyncPeer::received() const
{
    QFile f(file(QStringLiteral("received.bin")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
