#include "station/RecordFramer.h"

#include "station/WireFormat.h"

namespace {

constexpr quint8 BlockId = 0x8F;
constexpr quint8 WindId = 0xCF;

quint8 at(const QByteArray& b, int i)
{
    return quint8(b[i]);
}

// The length of the record a byte starts, 0 for a byte that starts none.
int recordLength(quint8 id)
{
    return id == WindId ? wire::WindRecordLength : id == BlockId ? wire::BlockLength : 0;
}

// The four later group ids of a block starting at i are where they belong.
bool blockShape(const QByteArray& b, int i)
{
    return at(b, i + wire::Off9F) == 0x9F && at(b, i + wire::OffAF) == 0xAF && at(b, i + wire::OffBF) == 0xBF
           && at(b, i + wire::OffCF) == WindId;
}

bool blockChecksumsOk(const QByteArray& b, int i)
{
    return wire::checksumOk(b, i + wire::Off8F, wire::Len8F, at(b, i))
           && wire::checksumOk(b, i + wire::Off9F, wire::Len9F, at(b, i + wire::Off9F))
           && wire::checksumOk(b, i + wire::OffAF, wire::LenAF, at(b, i + wire::OffAF))
           && wire::checksumOk(b, i + wire::OffBF, wire::LenBF, at(b, i + wire::OffBF))
           && wire::checksumOk(b, i + wire::OffCF, wire::LenCF, at(b, i + wire::OffCF));
}

// A 0xCF group at i that is the wind group of a block (whose first bytes
// were damaged): two of the block's other later ids stand before it.
bool insideBlock(const QByteArray& b, int i)
{
    const int start = i - wire::OffCF;
    if (start < 0)
        return false;
    const int found = (at(b, start + wire::Off9F) == 0x9F) + (at(b, start + wire::OffAF) == 0xAF)
                      + (at(b, start + wire::OffBF) == 0xBF);
    return found >= 2;
}

// A whole record starts at i (its bytes are all there).
bool wholeRecord(const QByteArray& b, int i, int length)
{
    if (length == wire::BlockLength)
        return blockShape(b, i) && blockChecksumsOk(b, i);
    return wire::checksumOk(b, i, wire::WindRecordLength, at(b, i)) && !insideBlock(b, i);
}

// A read passes the decoders' length and checksum tests.
bool readGood(const QByteArray& r)
{
    if (r.size() == wire::WindRecordLength && at(r, 0) == WindId)
        return wire::checksumOk(r, 0, wire::WindRecordLength, WindId);
    return r.size() == wire::BlockLength && at(r, 0) == BlockId && blockChecksumsOk(r, 0);
}

}  // namespace

void RecordFramer::append(const QByteArray& bytes)
{
    pending_ += bytes;
}

void RecordFramer::lineQuiet()
{
    const int size = int(pending_.size());
    if (size > 0 && (silences_.empty() || silences_.back() != size))
        silences_.push_back(size);
}

void RecordFramer::clear()
{
    counts_.bytesDropped += quint64(pending_.size());
    pending_.clear();
    silences_.clear();
    fresh_ = true;
}

RecordFramer::Scan RecordFramer::scan(int end, bool closed) const
{
    for (int k = 0; k < end; ++k) {
        const int length = recordLength(at(pending_, k));
        if (length == 0)
            continue;
        if (k + length > end) {
            if (closed)
                continue;  // cut short by the silence: noise
            return {Scan::Wait, k};
        }
        if (wholeRecord(pending_, k, length)) {
            if (length == wire::BlockLength || (k == 0 && fresh_))
                return {Scan::Record, k};
            // A wind record after noise has one checksum byte only: it counts
            // once the line falls silent after it or the next record starts.
            if (k + length == end) {
                if (closed)
                    return {Scan::Record, k};
                return {Scan::Wait, k};
            }
            if (recordLength(at(pending_, k + length)) != 0)
                return {Scan::Record, k};
            continue;
        }
        // A damaged record on its own: the silence after it makes it a read.
        if (k == 0 && length == end && fresh_)
            return {closed ? Scan::Nothing : Scan::Wait, 0};
        if (length == wire::BlockLength && blockShape(pending_, k))
            return {Scan::BadBlock, k};
    }
    return {};
}

std::optional<QByteArray> RecordFramer::next()
{
    for (;;) {
        if (pending_.isEmpty()) {
            silences_.clear();
            fresh_ = true;
            return std::nullopt;
        }
        const bool closed = !silences_.empty();
        const int end = closed ? silences_.front() : int(pending_.size());
        const Scan s = scan(end, closed);
        switch (s.kind) {
        case Scan::Record: {
            drop(s.at);
            ++counts_.recordsAccepted;
            return take(recordLength(at(pending_, 0)));
        }
        case Scan::BadBlock:
            ++counts_.checksumFailures;
            drop(s.at + wire::BlockLength);
            fresh_ = true;
            continue;
        case Scan::Wait:
            // What stands before the record still coming can only be a read
            // of its own while the stretch is no longer than a block.
            if (end > wire::BlockLength)
                drop(s.at);
            return std::nullopt;
        case Scan::Nothing:
            if (!closed) {
                if (end > wire::BlockLength)
                    drop(end);
                return std::nullopt;
            }
            if (fresh_ && (end == wire::WindRecordLength || end == wire::BlockLength)) {
                QByteArray r = take(end);
                ++(readGood(r) ? counts_.recordsAccepted : counts_.checksumFailures);
                return r;
            }
            drop(end);
            fresh_ = true;
            continue;
        }
    }
}

QByteArray RecordFramer::take(int count)
{
    QByteArray r = pending_.left(count);
    pending_.remove(0, count);
    for (int& s : silences_)
        s -= count;
    while (!silences_.empty() && silences_.front() <= 0)
        silences_.pop_front();
    fresh_ = true;
    return r;
}

void RecordFramer::drop(int count)
{
    if (count <= 0)
        return;
    counts_.bytesDropped += quint64(count);
    take(count);
    fresh_ = false;
}
