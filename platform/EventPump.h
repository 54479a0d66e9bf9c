#pragma once
#include <functional>

// Waiting the way the program's jobs wait: events are served during the wait,
// so other handlers run inside it. On the computer's clock the thread sleeps
// in the event loop until the next event or the deadline; on a test's clock
// (which cannot wake on events) each pass processes the pending events and
// sleeps 1 ms on that clock, which moves its time on.
namespace platform {

// How long a wait on a condition that only events change sleeps at most
// before it looks again. Only a safety net: every change comes with an event,
// and a shorter one would wake an idle program for nothing.
constexpr int EventConditionWaitMs = 60000;

// Serves events for at most ms milliseconds: returns once the pending events,
// or the first to arrive, have been processed, or at the deadline.
void waitForEvents(int ms);

// The same, except that a test's clock only processes the pending events and
// is not moved on (the waits that do not sleep while an FTP upload runs).
void serveEvents(int ms);

// One pass of a polling wait: events served, at most 1 ms spent.
void yieldOnce();

// Polls done() at least every millisecond, serving events meanwhile: for a
// condition that can change without an event (another program's file lock).
void yieldUntil(const std::function<bool()>& done);

// Serves events until done() holds: for a condition that only an event
// handler changes (a flag, a window shown or hidden, a reply come in).
void waitUntil(const std::function<bool()>& done);

// Called after every event that the platform layer dispatches (timer ticks,
// serial and socket events), so the windows can show what the handler changed.
void setAfterEventHook(std::function<void()> hook);
void afterEvent();

// Runs the handler of an event, then afterEvent, unless the handler said
// nothingShownChanged: an event that dropped its input or only moved a count
// on leaves the windows alone.
void dispatchEvent(const std::function<void()>& handler);
// Said by a handler run through dispatchEvent, as its last step.
void nothingShownChanged();

}  // namespace platform
