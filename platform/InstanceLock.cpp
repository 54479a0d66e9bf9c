#include "platform/InstanceLock.h"

#include <QLockFile>

namespace platform {

InstanceLock::InstanceLock(const QString& folder)
    : lock_(std::make_unique<QLockFile>(folder + QLatin1String("/Ostrel.lock")))
{
    lock_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire()
{
    return lock_->tryLock(0);
}

bool InstanceLock::held() const
{
    return lock_->isLocked();
}

}  // namespace platform
