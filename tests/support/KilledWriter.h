#pragma once
// A writer process killed at a chosen moment among its writes: the forked
// child runs write(0), write(1), ... for ever and reports through a pipe when
// write(0) is complete; only then does the delay before SIGKILL start, so a
// child slow to get going on a loaded machine is never killed before it
// wrote anything.
#include <functional>

// False when the child ended before its first write was complete.
bool killWriterAfterFirstWrite(const std::function<void(unsigned)>& write, unsigned delayUs);
