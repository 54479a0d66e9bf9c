#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// Keeps a second copy of the program from running in the same program folder.
// Copies in different folders run side by side.
class InstanceLock {
public:
    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    // True when this process now holds the folder's lock.
    bool acquire();
    // True while this process holds the lock.
    bool held() const;

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
