#include "platform/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <time.h>

namespace platform {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

quint32 SystemClock::tickCount() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return quint32(quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u);
}

void SystemClock::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

bool SystemClock::waitForEvents(int ms)
{
    // Only the thread of the windows waits in its event loop.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return true;
    }
    // The deadline is an event too: the thread sleeps until the first event
    // (this timer's at the latest) and returns once it has been served.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return true;
}

}  // namespace platform
