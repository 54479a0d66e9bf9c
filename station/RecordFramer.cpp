#include "station/RecordFramer.h"

#include "station/WireFormat.h"

#include <algorithm>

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

// Marks a silence after the byte at offset (none before the first byte).
void mark(std::deque<int>& marks, int offset)
{
    if (offset > 0 && (marks.empty() || marks.back() != offset))
        marks.push_back(offset);
}

// The marks once count bytes are gone from the front.
void shift(std::deque<int>& marks, int count)
{
    for (int& m : marks)
        m -= count;
    while (!marks.empty() && marks.front() <= 0)
        marks.pop_front();
}

}  // namespace

void RecordFramer::append(const QByteArray& bytes)
{
    pending_ += bytes;
    received_ += quint64(bytes.size());
}

void RecordFramer::lineQuiet()
{
    mark(pauses_, int(pending_.size()));
}

void RecordFramer::lineSilent()
{
    mark(ends_, int(pending_.size()));
}

void RecordFramer::clear()
{
    counts_.bytesDropped += quint64(pending_.size());
    pending_.clear();
    pauses_.clear();
    ends_.clear();
    fresh_ = true;
}

int RecordFramer::firstPause(int from, Line line) const
{
    for (int p : pauses_) {
        if (p > line.end)
            break;
        if (p > from)
            return p;
    }
    return -1;
}

bool RecordFramer::pausedAt(int offset) const
{
    return std::find(pauses_.begin(), pauses_.end(), offset) != pauses_.end();
}

RecordFramer::Scan RecordFramer::scan(int from, bool fresh, Line line) const
{
    const int pause = firstPause(from, line);
    const Scan s = scanStretch(from, fresh, pause < 0 ? line.end : pause, line);
    if (pause < 0 || (s.kind != Scan::Damaged && s.kind != Scan::Nothing))
        return s;
    return scanAcrossPause(from, fresh, pause, line, s);
}

RecordFramer::Scan RecordFramer::scanStretch(int from, bool fresh, int stop, Line line) const
{
    const bool stopClosed = line.closed || pausedAt(stop);
    for (int k = from; k < stop; ++k) {
        const int length = recordLength(at(pending_, k));
        if (length == 0)
            continue;
        const int last = k + length;
        if (last > stop) {
            if (stopClosed)
                continue;  // cut short by the silence, or left to scanAcrossPause
            return {Scan::Wait, k};
        }
        if (wholeRecord(pending_, k, length)) {
            if (length == wire::BlockLength || (k == from && fresh))
                return {Scan::Record, k};
            const Verdict v = afterNoise(k, last, line);
            if (v == Verdict::NotYet)
                return {Scan::Wait, k};
            if (v == Verdict::Yes)
                return {Scan::Record, k};
            continue;
        }
        // A damaged record on its own: the silence after it makes it a read.
        if (k == from && last == stop && fresh)
            return {stopClosed ? Scan::Damaged : Scan::Wait, k};
        if (length == wire::BlockLength && blockShape(pending_, k))
            return {Scan::BadBlock, k};
    }
    return {};
}

RecordFramer::Scan RecordFramer::scanAcrossPause(int from, bool fresh, int stop, Line line, Scan inStretch) const
{
    std::optional<int> wait;
    const auto waitAt = [&wait](int k) {
        if (!wait)
            wait = k;
    };
    const auto silence = [&](int offset) { return (line.closed && offset == line.end) || pausedAt(offset); };
    for (int k = from; k < stop; ++k) {
        const int length = recordLength(at(pending_, k));
        const int last = k + length;
        if (length == 0 || last <= stop)
            continue;
        if (last > line.end) {
            // Its rest may still come, unless the line has ended.
            if (!line.closed)
                waitAt(k);
            continue;
        }
        if (wholeRecord(pending_, k, length)) {
            // Noise before the pause may reach into the record after it: a
            // wind record across a pause counts as one after noise does.
            const Verdict v = length == wire::BlockLength ? Verdict::Yes : afterNoise(k, last, line);
            if (v == Verdict::Yes)
                return {Scan::Record, k};
            if (v == Verdict::NotYet)
                waitAt(k);
            continue;
        }
        // A damaged record in pieces: the silence after it makes it a read,
        // unless a record starting inside it may be whole.
        if (k == from && fresh && inStretch.kind == Scan::Nothing) {
            const Scan r = rival(k + 1, last, line, true);
            if (r.kind == Scan::Wait)
                waitAt(k);
            if (r.kind != Scan::Nothing)
                continue;
            if (silence(last)) {
                inStretch = {Scan::Damaged, k};
                continue;
            }
            if (last == line.end) {
                waitAt(k);  // the silence after it may still come
                continue;
            }
        }
        if (length == wire::BlockLength && blockShape(pending_, k))
            return {Scan::BadBlock, k};
    }
    return wait ? Scan{Scan::Wait, *wait} : inStretch;
}

RecordFramer::Verdict RecordFramer::afterNoise(int start, int last, Line line) const
{
    // A wind record after noise has one checksum byte only: it counts once
    // the line ends after it, or pauses after it while no record starting
    // inside it runs on across the pause, or the next record starts.
    if (line.closed && last == line.end)
        return Verdict::Yes;
    if (pausedAt(last)) {
        const Scan running = rival(start + 1, last, line, false);
        return running.kind == Scan::Wait ? Verdict::NotYet
               : running.kind == Scan::Record ? Verdict::No
                                              : Verdict::Yes;
    }
    if (last == line.end)
        return Verdict::NotYet;
    return recordLength(at(pending_, last)) != 0 ? Verdict::Yes : Verdict::No;
}

// A record that starts in [from, last) and runs on past last (with
// atPauses, also one that starts right after a pause there): its rest still
// to come (Wait), whole (Record), or none.
RecordFramer::Scan RecordFramer::rival(int from, int last, Line line, bool atPauses) const
{
    for (int k = from; k < last; ++k) {
        const int length = recordLength(at(pending_, k));
        if (length == 0 || (k + length <= last && !(atPauses && pausedAt(k))))
            continue;
        if (k + length > line.end) {
            if (!line.closed)
                return {Scan::Wait, k};
        } else if (wholeRecord(pending_, k, length)) {
            return {Scan::Record, k};
        }
    }
    return {};
}

// A whole record, counting as a read, somewhere after a pause: the line
// went on there.
bool RecordFramer::recordAfterPause(Line line) const
{
    for (int p : pauses_) {
        if (p >= line.end)
            break;
        if (scan(p, true, line).kind == Scan::Record)
            return true;
    }
    return false;
}

std::optional<QByteArray> RecordFramer::endStretch(int stop)
{
    if (fresh_ && (stop == wire::WindRecordLength || stop == wire::BlockLength)) {
        QByteArray r = take(stop);
        ++(readGood(r) ? counts_.recordsAccepted : counts_.checksumFailures);
        return r;
    }
    drop(stop);
    fresh_ = true;
    return std::nullopt;
}

std::optional<QByteArray> RecordFramer::next()
{
    for (;;) {
        if (pending_.isEmpty()) {
            pauses_.clear();
            ends_.clear();
            fresh_ = true;
            return std::nullopt;
        }
        const Line line = ends_.empty() ? Line{int(pending_.size()), false} : Line{ends_.front(), true};
        const int pause = firstPause(0, line);
        Scan s = scan(0, fresh_, line);
        // A record the pause cut may still go on after it, unless a whole
        // record after the pause shows the line went on: the stretch ends
        // at the pause then, as at the line's end.
        if (s.kind == Scan::Wait && pause >= 0 && recordAfterPause(line))
            s = scanStretch(0, fresh_, pause, {pause, true});
        switch (s.kind) {
        case Scan::Record:
            drop(s.at);
            ++counts_.recordsAccepted;
            return take(recordLength(at(pending_, 0)));
        case Scan::Damaged: {
            QByteArray r = take(recordLength(at(pending_, 0)));
            ++(readGood(r) ? counts_.recordsAccepted : counts_.checksumFailures);
            return r;
        }
        case Scan::BadBlock:
            ++counts_.checksumFailures;
            drop(s.at + wire::BlockLength);
            fresh_ = true;
            continue;
        case Scan::Wait:
            // What stands before the record still coming can only be a read
            // of its own while the stretch is no longer than a block.
            if (pause < 0 && line.end > wire::BlockLength)
                drop(s.at);
            return std::nullopt;
        case Scan::Nothing:
            if (pause < 0 && !line.closed) {
                if (line.end > wire::BlockLength)
                    drop(line.end);
                return std::nullopt;
            }
            if (std::optional<QByteArray> r = endStretch(pause < 0 ? line.end : pause))
                return r;
            continue;
        }
    }
}

QByteArray RecordFramer::take(int count)
{
    QByteArray r = pending_.left(count);
    pending_.remove(0, count);
    shift(pauses_, count);
    shift(ends_, count);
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
