#pragma once
// A test's clock installed as the program's clock (and no other platform
// double) while it lives: the jobs' timers run when the test moves it on.
#include "support/Fakes.h"

#include "platform/Services.h"

struct InstalledClock {
    FakeClock clock;
    platform::ServicesOverride services{[this] {
        platform::Services s;
        s.clock = &clock;
        return s;
    }()};
};
