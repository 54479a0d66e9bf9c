/*
 * Sends one file to a client as a paced job. run checks the connection and opens the file under
 * the size cap, answering InvalidFile when it cannot. Otherwise it schedules sendChunk. Each chunk
 * goes to SyncSendData with a continuation that runs after hand-over and schedules the next read.
 * A zero-byte read leads to sendEnd, which sends the end marker and ends Sent. Each step first
 * checks that the channel is still Connected.
 */
#include "lan/SyncFileSend.h"

#include "core/RoutineError.h"
#include "lan/SyncProtocol.h"
#include "platform/UploadSource.h"

#include <QByteArray>

namespace lan {

SyncFileSend::SyncFileSend(SyncSender& sender, QObject* parent) : Job(parent), sender_(sender) {}

SyncFileSend::~SyncFileSend()
{
    abandon();
}

bool SyncFileSend::start(const QString& path)
{
    // Refused while running, so path_ and src_ of the transfer in progress stay untouched.
    if (running())
        return false;
    path_ = path;
    return Job::start();
}

bool SyncFileSend::connectionLasts() const
{
    return sender_.channel().state() == SyncChannel::Connected;
}

void SyncFileSend::end(Result r)
{
    result_ = r;
    finish(Outcome::Done);
}

void SyncFileSend::run()
{
    if (!connectionLasts())
        return end(Result::ConnectionGone);
    setStep(QStringLiteral("sending ") + path_);
    src_ = std::make_unique<platform::UploadSource>(path_, kMaxFileBytes);
    if (!src_->ok()) {
        sender_.SyncSendData(message(Command::InvalidFile));
        return end(Result::Missing);
    }
    after(301, [this] { sendChunk(); });
}

void SyncFileSend::sendChunk()
{
    if (!connectionLasts())
        return end(Result::ConnectionGone);
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    const qint64 n = src_->read(chunk.data(), kChunkBytes);
    if (n < 0)
        throw RoutineError(errnum::DeviceIO, QStringLiteral("Device I/O error"));
    if (n == 0) {
        after(11, [this] { sendEnd(); });
        return;
    }
    chunk.truncate(n);
    emit traffic();
    // The continuation runs through runStep only after the sender reports hand-over or its wait
    // ends, so the next chunk is read only then.
    sender_.SyncSendData(chunk, [this] {
        runStep([this] {
            emit traffic();
            if (!connectionLasts())
                return end(Result::ConnectionGone);
            after(11, [this] { sendChunk(); });
        });
    });
}

void SyncFileSend::sendEnd()
{
    if (!connectionLasts())
        return end(Result::ConnectionGone);
    sender_.SyncSendData(message(Command::FileEnded));
    end(Result::Sent);
}

void SyncFileSend::ending(Outcome o)
{
    (void)o;
    sender_.cancel();  // a hand-over still awaited goes nowhere
    src_.reset();
}

}  // namespace lan
