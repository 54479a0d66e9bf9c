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
}  // namespace

void yieldOnce()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    clock().sleep(1);
}

void yieldUntil(const std::function<bool()>& done)
{
    while (!done())
        yieldOnce();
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
