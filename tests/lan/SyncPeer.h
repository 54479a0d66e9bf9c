#pragma once
// The scripted station PC of sync_peer.py, on a free port of 127.0.0.1 unless
// the options name another address and port.
#include "support/TransportPeers.h"

#include <QByteArray>
#include <QString>

class SyncPeer : public PythonPeer {
public:
    struct Options {
        QString mode = QStringLiteral("normal");
        bool splitMarker = false;
        bool paced = false;  // the station PC's pacing between chunks
        double stall = 0;    // seconds the stall-mid-file mode stops for
        QString host = QStringLiteral("127.0.0.1");
        int port = 0;        // 0: a free port
    };
    SyncPeer() : SyncPeer(Options{}) {}
    explicit SyncPeer(const Options& o);

    // The folder whose files the peer serves.
    QString served(const QString& name) const { return file(QStringLiteral("files/") + name); }
    void serve(const QString& name, const QByteArray& content) const;
    // Everything the peer received from its clients, in order.
    QByteArray received() const;
};
