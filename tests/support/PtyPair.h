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
    // Writes bytes into the station end in one write.
    bool send(const QByteArray& bytes);
    // Reads what the program wrote to the port (non-blocking).
    QByteArray receive();

private:
    QTemporaryDir dir_;
    std::unique_ptr<ScopedProcess> socat_;
    int stationFd_ = -1;
    bool ok_ = false;
};
