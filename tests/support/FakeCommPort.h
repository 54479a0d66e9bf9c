#pragma once
// A serial port for tests: opening can fail with scripted errors, and the
// bytes the test queues are what the link reads.
#include "platform/CommPort.h"

#include <QByteArray>
#include <QList>
#include <deque>

class FakeCommPort final : public platform::CommPort {
public:
    std::deque<int> openErrors;  // each open takes the next; 0 = success
    platform::CommError failure;  // what a failed open names beside its number
    QList<int> opened;           // port numbers opened, in order
    int closes = 0;
    QByteArray buffer;
    // Bytes that arrive while the link waits without events, chunk by chunk.
    std::deque<QByteArray> arriving;

    void open(int portNumber) override
    {
        if (!openErrors.empty()) {
            const int e = openErrors.front();
            openErrors.pop_front();
            if (e) {
                platform::CommError error = failure;
                error.number = e;
                error.description = QStringLiteral("scripted");
                throw error;
            }
        }
        opened << portNumber;
        open_ = true;
    }
    void close() override
    {
        if (open_)
            ++closes;
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    int bufferedCount() override { return int(buffer.size()); }
    QByteArray readAll() override
    {
        QByteArray out;
        out.swap(buffer);
        return out;
    }
    void discard() override { buffer.clear(); }
    bool waitForBuffered(int count, int) override
    {
        while (buffer.size() < count && !arriving.empty()) {
            buffer += arriving.front();
            arriving.pop_front();
        }
        return buffer.size() >= count;
    }
    // Bytes arrive and the port reports them.
    void receive(const QByteArray& bytes)
    {
        buffer += bytes;
        raise(comEvReceive);
    }
    void raiseEvent(int commEvent) { raise(commEvent); }

private:
    bool open_ = false;
};
