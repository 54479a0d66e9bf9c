#include "lan/SyncSender.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Services.h"
#include "platform/Winsock.h"

#include <QCoreApplication>

namespace lan {

void NetPause(int ms)
{
    platform::Clock& c = platform::clock();
    const quint32 start = c.tickCount();
    quint32 waited = 0;
    do {
        platform::waitForEvents(int(quint32(ms) + 1 - waited));
        waited = c.tickCount() - start;
    } while (waited <= quint32(ms));
}

SyncSender::SyncSender(SyncChannel& channel, SyncExchangeState& ex,
                       std::function<void(const QString&)> showStatus)
    : ch_(channel), ex_(ex), showStatus_(std::move(showStatus))
{
}

void SyncSender::SyncSendData(const QByteArray& message)
{
    ex_.sssc = false;
    try {
        ch_.send(message);
    } catch (const platform::WinsockError& e) {
        ++errors_;
        const int state = ch_.state();
        if (state == SyncChannel::Closed) {
            ex_.ssscnx = false;
            return;
        }
        if (showStatus_)
            showStatus_(e.description + QStringLiteral(" in SendData. Error # ") + QString::number(e.number)
                        + QStringLiteral(" Socket state ") + QString::number(state));
        if (ch_.state() != SyncChannel::Closed)
            ch_.close();
        return;
    }
    for (int i = 0; i < 101; ++i) {
        if (ex_.sssc)
            return;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        platform::clock().sleep(10);
    }
}

}  // namespace lan
