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
    // True when this process now holds the folder's lock.
    bool acquire();
    // True while this process holds the lock.
    bool held() const;

private:
    void writeOwner();

    QByteArray path_;
    int fd_ = -1;
};

}  // namespace platform
