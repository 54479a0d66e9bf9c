#include "platform/EventPump.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <QCoreApplication>

namespace platform {
namespace {
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}

bool unchanged = false;

void processPending()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
}  // namespace

void waitForEvents(int ms)
{
    Clock& c = clock();
    if (c.waitForEvents(ms))
        return;
    processPending();
    c.sleep(1);
}

void serveEvents(int ms)
{
    if (!clock().waitForEvents(ms))
        processPending();
}

void yieldOnce()
{
    waitForEvents(1);
}

void yieldUntil(const std::function<bool()>& done)
{
    while (!done())
        yieldOnce();
}

void waitUntil(const std::function<bool()>& done)
{
    while (!done())
        waitForEvents(EventConditionWaitMs);
}

void setAfterEventHook(std::function<void()> h)
{
    hook() = std::move(h);
}

void afterEvent()
{
    if (hook())
        hook()();
}

void dispatchEvent(const std::function<void()>& handler)
{
    // Events that the handler serves while it waits are dispatched inside it:
    // each judges its own handler's word.
    const bool outer = unchanged;
    unchanged = false;
    handler();
    const bool shown = !unchanged;
    unchanged = outer;
    if (shown)
        afterEvent();
}

void nothingShownChanged()
{
    unchanged = true;
}

}  // namespace platform
