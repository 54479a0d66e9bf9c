#include "platform/Clock.h"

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

void SystemClock::after(int ms, QObject* context, std::function<void()> f)
{
    QTimer::singleShot(ms, context, std::move(f));
}

}  // namespace platform
