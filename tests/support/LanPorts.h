#pragma once
// Tests that bind the fixed LAN ports (60131, 60135, 60137) hold this lock for
// their whole run, so ctest -j never runs two of them at once.
class LanPortsLock {
public:
    LanPortsLock();
    ~LanPortsLock();
    LanPortsLock(const LanPortsLock&) = delete;
    LanPortsLock& operator=(const LanPortsLock&) = delete;

private:
    int fd_ = -1;
};
