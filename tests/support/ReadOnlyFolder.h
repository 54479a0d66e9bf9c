#pragma once
// A folder the program cannot write for the length of a test: a read-only
// bind mount of it, seen by the test's own thread and the processes it
// starts (a mount namespace of their own), when the test runs as root, who
// writes anywhere; otherwise the folder's permissions.
#include <QString>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }
    // The system's text for a file created there.
    QString reason() const { return reason_; }

private:
    QString path_;
    bool mounted_ = false;
    bool ok_ = false;
    QString reason_;
};
