/*
 * Network waits that poll a condition and yield to the event loop until it holds or the time has
 * run out.
 */
#include "netservices/NetWaits.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Services.h"

namespace netservices {

bool waitFor(const std::function<bool()>& done, int ms)
{
    platform::Clock& c = platform::clock();
    quint32 start = c.tickCount();
    const quint32 span = ms > 0 ? quint32(ms) : 0;
    for (;;) {
        if (done && done())
            return true;
        // Unsigned subtraction keeps the elapsed time right across a tick-count wrap. With ms 100
        // and 40 already waited, the next sleep is up to 61.
        const quint32 waited = c.tickCount() - start;
        if (waited > span)
            return false;
        platform::waitForEvents(int(span + 1 - waited));
    }
}

void pauseFor(int ms)
{
    waitFor({}, ms);
}

}  // namespace netservices
