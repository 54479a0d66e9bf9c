#include "publish/StatusWait.h"

namespace publish {

void whenStatusWindowClosed(StatusWindow& s, QObject* context, std::function<void()> then)
{
    if (!s.windows.isVisible(Form::OstrelDisplay) || !s.TimDisplay.isActive()) {
        then();
        return;
    }
    // After TimDisplay's own handler has closed the window; a message shown
    // again meanwhile is waited for in turn.
    QObject::connect(
        &s.TimDisplay, &platform::Timer::tick, context,
        [&s, context, then = std::move(then)]() mutable { whenStatusWindowClosed(s, context, std::move(then)); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

}  // namespace publish
