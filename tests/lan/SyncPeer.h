#pragma once
// The scripted station PC of sync_peer.py on a free port of 127.0.0.1.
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
    };
    SyncPeer() : SyncPeer(Options{}) {}
    explicit SyncPeer(const Options& o);

    // The folder whose files the peer serves.
    QString served(const QString& name) const { return file(QStringLiteral("files/") + name); }
    void serve(const QString& name, const QByteArray& content) const;
    // Everything the peer received from its clients, in order.
    QByteArray received() const;
};
