#pragma once
// Tests that bind the fixed LAN ports (60131, 60135, 60137) hold this lock for
// their whole run. It is a file lock, so it also keeps them apart from the
// same tests of another checkout running on the machine. Within one ctest run
// their suites share a resource lock as well (tests/CMakeLists.txt names them
// in LAN_PORT_SUITES), so ctest never starts a second one to wait here with
// its time-out running; a test that takes this lock from a suite not named
// there fails.
class LanPortsLock {
public:
    LanPortsLock();
    ~LanPortsLock();
    LanPortsLock(const LanPortsLock&) = delete;
    LanPortsLock& operator=(const LanPortsLock&) = delete;

private:
    int fd_ = -1;
};
