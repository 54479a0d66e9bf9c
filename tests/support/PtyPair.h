#pragma once
// A pseudo-terminal pair from socat: the program opens portPath(), the test
// writes the station's bytes into the other end.
#include "support/Peers.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    bool ok() const { return ok_; }
    QString portPath() const;
    // The station's end, for a writer of its own (the station simulator).
    QString stationPath() const;
    // Writes bytes into the station end in one write.
    bool send(const QByteArray& bytes);
    // Reads what the program wrote to the port (non-blocking).
    QByteArray receive();
    // Ends both sides, as when a USB adapter is pulled: the program's end
    // hangs up and portPath() no longer exists.
    void hangUp();
    // A new pair linked at the same paths, as when the adapter comes back.
    bool reconnect();

private:
    bool start();
    QTemporaryDir dir_;
    std::unique_ptr<ScopedProcess> socat_;
    int stationFd_ = -1;
    bool ok_ = false;
};
