#pragma once
// Stand-ins for the program's jobs in the tests of what works beside them.
#include "core/Job.h"

#include <functional>

// A job that does what the test says and ends at once.
class StandInJob final : public Job {
public:
    std::function<void()> onRun;
    int runs = 0;

protected:
    void run() override
    {
        ++runs;
        if (onRun)
            onRun();
        finish(Outcome::Done);
    }
};

// A job that runs from hold() until the test ends it with release(): "an
// upload runs" for the work that looks at it.
class HeldJob final : public Job {
public:
    void hold() { start(); }
    void release() { finish(Outcome::Done); }

protected:
    void run() override {}
};
