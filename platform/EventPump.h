#pragma once
#include <functional>

// Waiting the way the program's jobs wait: each pass processes every pending
// event, then sleeps 1 ms. Other events therefore run inside such waits.
namespace platform {

// One pass: process pending events, sleep 1 ms.
void yieldOnce();

// Yields until done() holds.
void yieldUntil(const std::function<bool()>& done);

// Called after every event that the platform layer dispatches (timer ticks,
// serial and socket events), so the windows can show what the handler changed.
void setAfterEventHook(std::function<void()> hook);
void afterEvent();

}  // namespace platform
