#include "platform/EventPump.h"

namespace platform {
namespace {
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}

bool unchanged = false;
}  // namespace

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
    // An event dispatched from inside another handler judges its own
    // handler's word.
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
