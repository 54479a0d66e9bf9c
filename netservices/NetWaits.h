#pragma once
// The waits of the network jobs, measured on the platform's tick count and
// yielding to the event loop (each pass processes pending events, then
// sleeps 1 ms), so sockets, timers and the station link run meanwhile.
#include <functional>

namespace netservices {

// Yields until done() holds or more than ms milliseconds have passed; true
// when done() held.
bool waitFor(const std::function<bool()>& done, int ms);

// Yields until more than ms milliseconds have passed.
void pauseFor(int ms);

}  // namespace netservices
