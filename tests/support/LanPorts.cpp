#include "support/LanPorts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

LanPortsLock::LanPortsLock()
{
    fd_ = ::open("/tmp/ostrel-tests-lanports.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0)
        ::flock(fd_, LOCK_EX);
}

LanPortsLock::~LanPortsLock()
{
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}
