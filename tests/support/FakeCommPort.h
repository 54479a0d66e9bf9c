#pragma once
// A serial port for tests: opening can fail with scripted errors, and the
// bytes the test delivers are what the link reads. receive() is a run of
// bytes followed by the line's silence; receivePart() a run the next one
// follows closely.
#include "platform/CommPort.h"

#include <QByteArray>
#include <QList>
#include <deque>
#include <functional>

class FakeCommPort final : public platform::CommPort {
public:
    std::deque<int> openErrors;  // each open takes the next; 0 = success
    platform::CommError failure;  // what a failed open names beside its number
    QList<int> opened;           // port numbers opened, in order
    int closes = 0;
    QByteArray buffer;
    // Runs inside discard() (a port whose flush fails again).
    std::function<void()> onDiscard;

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
    void discard() override
    {
        buffer.clear();
        if (onDiscard)
            onDiscard();
    }
    // Bytes arrive and the port reports them; the line then falls silent.
    void receive(const QByteArray& bytes)
    {
        receivePart(bytes);
        fallQuiet();
    }
    // Bytes arrive and the port reports them; more follow at once.
    void receivePart(const QByteArray& bytes)
    {
        buffer += bytes;
        raise(comEvReceive);
    }
    void fallQuiet() { raiseQuiet(); }
    void raiseEvent(int commEvent) { raise(commEvent); }

private:
    bool open_ = false;
};
