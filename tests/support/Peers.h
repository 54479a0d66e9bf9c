#pragma once
// Helpers for tests that talk to real peers on loopback.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// A free TCP port on 127.0.0.1 (bound, read and released).
quint16 freePort();
// Polls until something listens on 127.0.0.1:port; false after timeoutMs.
bool waitForPort(quint16 port, int timeoutMs = 60000);
// Polls until the path exists; false after timeoutMs.
bool waitForFile(const QString& path, int timeoutMs = 60000);

// A helper process that dies with the test process and is stopped when the
// object goes.
class ScopedProcess {
public:
    ScopedProcess(const QString& program, const QStringList& args);
    ~ScopedProcess();
    bool started() const;
    QProcess& process() { return *proc_; }

private:
    std::unique_ptr<QProcess> proc_;
};
