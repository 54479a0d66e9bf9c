#pragma once
// A flag held for a scope: set when made, cleared on every way out, so an
// early return or an error never leaves it set (the LAN client's mark that a
// received reading is being taken in).

class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};
