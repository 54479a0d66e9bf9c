#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Keeps a second copy of the program from running in the same program folder.
// Copies in different folders run side by side.
class InstanceLock {
public:
    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True when this process now holds the folder's lock. When false,
    // error() is empty if another copy holds it, otherwise the system's
    // reason the lock could not be taken (a read-only folder, one of another
    // user ...).
    bool acquire();
    QString error() const { return error_; }
    // True while this process holds the lock.
    bool held() const;
    // True when a copy holds the lock of the folder, by the same kernel lock
    // acquire() takes; the folder is left as it is (no file made or written).
    static bool heldInFolder(const QString& folder);

private:
    void writeOwner();

    QByteArray path_;
    int fd_ = -1;
    QString error_;
};

}  // namespace platform
