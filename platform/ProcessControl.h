#pragma once

namespace platform {

// Ends the process at once, the way the program's Exit sequence finishes:
// every file is already closed, nothing after the call runs. Tests install a
// double that records the call and returns.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    virtual void endProcess(int code) = 0;
};

class RealProcessControl final : public ProcessControl {
public:
    [[noreturn]] void endProcess(int code) override;
};

}  // namespace platform
