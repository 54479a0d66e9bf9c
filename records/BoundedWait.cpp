#include "records/BoundedWait.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Files.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace boundedwait {
namespace {

// A flag changes only in an event handler, so its wait sleeps until the next
// event; a file held by another program changes without one and is looked at
// every millisecond.
bool waitWhile(const std::function<bool()>& busy, bool eventDriven, int limitMs, const QString& what,
               const std::function<void(const QString&)>& log)
{
    const quint32 start = platform::clock().tickCount();
    while (busy()) {
        // Unsigned difference: right across a wrap of the tick count.
        const quint32 waited = platform::clock().tickCount() - start;
        if (waited >= quint32(limitMs)) {
            if (log)
                log(QLatin1Char(' ') + what + QStringLiteral(": still busy after ")
                    + QString::number(limitMs / 1000.0) + QStringLiteral(" s, skipped"));
            return false;
        }
        platform::waitForEvents(eventDriven ? int(quint32(limitMs) - waited) : 1);
    }
    return true;
}

}  // namespace

bool whileSet(const bool& flag, int limitMs, const QString& what, const std::function<void(const QString&)>& log)
{
    return waitWhile([&flag] { return flag; }, true, limitMs, what, log);
}

bool whileFileInUse(const QString& path, int limitMs, const std::function<void(const QString&)>& log)
{
    return waitWhile([&path] { return platform::isFileInUse(path); }, false, limitMs,
                     QFileInfo(path).fileName() + QStringLiteral(" is open in another program"), log);
}

}  // namespace boundedwait
