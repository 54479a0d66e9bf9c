#pragma once
#include <functional>

// What runs after each event the platform layer dispatches (timer ticks,
// serial and socket events): the windows show what the handler changed.
namespace platform {

void setAfterEventHook(std::function<void()> hook);
void afterEvent();

// Runs the handler of an event, then afterEvent, unless the handler said
// nothingShownChanged: an event that dropped its input or only moved a count
// on leaves the windows alone.
void dispatchEvent(const std::function<void()>& handler);
// Said by a handler run through dispatchEvent, as its last step.
void nothingShownChanged();

}  // namespace platform
