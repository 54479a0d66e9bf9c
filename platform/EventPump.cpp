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

}  // namespace platform
