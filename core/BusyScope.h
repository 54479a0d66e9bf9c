#pragma once
// A busy flag held for a scope: set when made, cleared on every way out.
// The busy flags are re-entry locks for work that runs nested event loops;
// a lock left set by an early return would stop its job for good.
// release() clears it early where the work after it must already see the
// job as done (the follow-up of a sent mail).

class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag_(&flag) { *flag_ = true; }
    ~BusyScope() { release(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    void release()
    {
        if (flag_)
            *flag_ = false;
        flag_ = nullptr;
    }

private:
    bool* flag_;
};

// A flag that another step sets (a requester, or a step inside the work)
// and this scope's work must leave clear however it ends.
class ClearOnExit {
public:
    explicit ClearOnExit(bool& flag) : flag_(flag) {}
    ~ClearOnExit() { flag_ = false; }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    bool& flag_;
};
