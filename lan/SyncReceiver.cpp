/*
 * Reads the client's side of the channel: file data goes to the receive file, and command words
 * become flags on LanSyncState and SyncExchangeState. feed appends each delivery to buf_ and runs
 * step until it needs more bytes. step works in one of three modes. While skipping_ is set, it
 * drops bytes up to the end marker. While a file is open, it writes bytes up to the end marker, or
 * takes an InvalidFile answer before any data. Otherwise takeCommand reads commands. File mode is
 * entered only through beginFile.
 */
#include "lan/SyncReceiver.h"

namespace lan {
namespace {

// Built once, so each step compares against the same bytes without rebuilding the message.
const QByteArray& endMarker()
{
    static const QByteArray m = message(Command::FileEnded);
    return m;
}

const QByteArray& invalidMarker()
{
    static const QByteArray m = message(Command::InvalidFile);
    return m;
}

}  // namespace

SyncReceiver::SyncReceiver(LanSyncState& lan, SyncExchangeState& ex, qint64 maxFileBytes)
    : lan_(lan), ex_(ex), max_(maxFileBytes)
{
}

bool SyncReceiver::beginFile(const QString& path)
{
    closeFile();
    error_.clear();
    // Reset per transfer, so the size cap and the InvalidFile check at the start apply to this
    // file alone.
    written_ = 0;
    started_ = false;
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

void SyncReceiver::closeFile()
{
    if (file_.isOpen())
        file_.close();
}

void SyncReceiver::abandonFile()
{
    // Only a started transfer is skipped up to its end marker; an unstarted one is just closed, so
    // the bytes that follow are read as commands.
    if (file_.isOpen() && started_) {
        ++counters_.abandoned;
        skipping_ = true;
    }
    closeFile();
}

void SyncReceiver::feed(const QByteArray& bytes)
{
    lan_.HandlingIPData = true;
    buf_ += bytes;
    while (step()) {
    }
    lan_.HandlingIPData = false;
}

// One piece of work on the buffered bytes; false when they must wait for more.
bool SyncReceiver::step()
{
    const QByteArray& end = endMarker();
    // In skip mode, everything through the next end marker is dropped; without a marker, all but a
    // possible start of one is dropped and the rest waits. For example, "xyzcmdfil" drops 3 bytes
    // and keeps "cmdfil".
    if (skipping_) {
        const qsizetype at = buf_.indexOf(end);
        if (at >= 0) {
            counters_.dropped += at + end.size();
            buf_.remove(0, at + end.size());
            skipping_ = false;
            return true;
        }
        const qsizetype keep = markerPrefixAtEnd(buf_, end);
        counters_.dropped += buf_.size() - keep;
        buf_.remove(0, buf_.size() - keep);
        return false;
    }
    if (file_.isOpen()) {
        if (!started_) {
            const QByteArray& invalid = invalidMarker();
            // The answer counts only before started_ is set; once data has been written, the same
            // bytes would be file content.
            if (buf_.startsWith(invalid)) {
                buf_.remove(0, invalid.size());
                ++counters_.commands;
                closeFile();
                lan_.IPInvalidFile = true;
                return true;
            }
            // An empty buffer, or one that is still a prefix of the InvalidFile message such as
            // "cmdInv", waits rather than being written as data.
            if (buf_.isEmpty() || invalid.startsWith(buf_))
                return false;  // may still become the "no such file" answer
        }
        const qsizetype at = buf_.indexOf(end);
        if (at >= 0) {
            // Called even for an empty part, so started_ marks the transfer as begun.
            write(buf_.left(at));
            buf_.remove(0, at + end.size());
            ++counters_.commands;
            // write may have switched to skip mode on this very part (oversize or failed write);
            // the marker just found ends that transfer, so skipping stops here instead of eating
            // the next file.
            if (skipping_) {
                skipping_ = false;  // the refused transfer ended right here
            } else if (file_.isOpen()) {
                closeFile();
                ex_.filedone = true;
            }
            return true;
        }
        // All but a possible marker start is written at once, so file data waits only as long as
        // the marker needs.
        const qsizetype n = buf_.size() - markerPrefixAtEnd(buf_, end);
        if (n > 0) {
            write(buf_.left(n));
            buf_.remove(0, n);
        }
        return false;
    }
    qint64 dropped = 0;
    const std::optional<QByteArray> w = takeCommand(buf_, dropped);
    counters_.dropped += dropped;
    if (!w)
        return false;
    command(*w);
    return true;
}

void SyncReceiver::write(const QByteArray& data)
{
    started_ = true;
    if (data.isEmpty() || !file_.isOpen())
        return;
    // The cap counts the whole transfer: for example, with max_ 100, 90 bytes written and a part
    // of 20 give 110 > 100, so the file is closed with its 90 bytes and the rest is skipped.
    if (written_ + data.size() > max_) {
        // Too big for any file of the exchange: drop it and skip the rest.
        file_.close();
        ++counters_.oversized;
        counters_.dropped += data.size();
        // Raises the same flag as a "no such file" answer.
        lan_.IPInvalidFile = true;
        skipping_ = true;
        return;
    }
    if (file_.write(data) != data.size()) {
        error_ = file_.errorString();
        file_.close();
        skipping_ = true;
        return;
    }
    written_ += data.size();
    counters_.fileBytes += data.size();
}

void SyncReceiver::command(const QByteArray& w)
{
    ++counters_.commands;
    switch (commandOf(w)) {
    case Command::AcceptCNX: lan_.syncIPcnx = true; break;
    case Command::ServerIsOK: ex_.ServerStatus = true; break;
    case Command::ServerIsBusy: ex_.ServerStatus = false; break;
    case Command::InvalidFile: lan_.IPInvalidFile = true; break;
    case Command::FileEnded: ex_.filedone = true; break;
    default: break;  // requests are the server's to answer, never the client's
    }
}

}  // namespace lan

