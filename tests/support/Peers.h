#pragma once
// Helpers for tests that talk to real peers on loopback.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// A free TCP port on 127.0.0.1 (bound, read and released), for a server
// the test starts on it at once.
quint16 freePort();
// A TCP port on 127.0.0.1 that refuses connections for as long as the test
// process runs: it stays bound, never listening, so no server another test
// starts meanwhile can take it.
quint16 closedPort();
// Polls until the path exists; false after timeoutMs.
bool waitForFile(const QString& path, int timeoutMs = 60000);

// Makes the process, once started, end when the test process ends (killed
// or crashed included).
void endWithTheTest(QProcess& process);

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
