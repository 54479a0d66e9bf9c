#include "records/BoundedWait.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Files.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace boundedwait {
namespace {

bool waitWhile(const std::function<bool()>& busy, int limitMs, const QString& what,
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
        platform::waitForEvents(int(quint32(limitMs) - waited));
    }
    return true;
}

}  // namespace

bool whileSet(const bool& flag, int limitMs, const QString& what, const std::function<void(const QString&)>& log)
{
    return waitWhile([&flag] { return flag; }, limitMs, what, log);
}

bool whileFileInUse(const QString& path, int limitMs, const std::function<void(const QString&)>& log)
{
    return waitWhile([&path] { return platform::isFileInUse(path); }, limitMs,
                     QFileInfo(path).fileName() + QStringLiteral(" is open in another program"), log);
}

}  // namespace boundedwait
