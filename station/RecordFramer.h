#pragma once
// Cuts the station's byte stream into reads: a 27-byte wind record (0xCF...)
// or a 141-byte block (0x8F...). Bytes are appended as the port delivers
// them, and the line's silences are marked as the port reports them; next()
// hands out each read as soon as it is known, never waiting itself.
//
// - A whole record (its id, its length, its checksums; a block's four later
//   group ids in place too) is a read at once, also when noise came before
//   it: the noise is dropped. A wind record after noise (one checksum byte
//   could match by chance) waits for the silence after it or the start of
//   the next record.
// - Bytes between two silences that hold no whole record are one read when
//   there are exactly 27 or 141 of them (the station sent a record of that
//   length, damaged; the decoders drop it, the relay still sends it);
//   otherwise they are dropped (noise, a record cut short).
// - A block's own wind group is never taken for a lone wind record, and a
//   block whose checksums fail is dropped as a whole when more bytes follow
//   it without a silence.
// The counts make the line's faults visible.
#include <QByteArray>

#include <deque>
#include <optional>

class RecordFramer {
public:
    struct Counts {
        quint64 recordsAccepted = 0;   // whole records handed out
        quint64 checksumFailures = 0;  // reads of a record's length that fail their checks
        quint64 bytesDropped = 0;      // noise, records cut short, input thrown away
    };

    // Bytes as the port delivered them.
    void append(const QByteArray& bytes);
    // The line has been silent since the last byte appended.
    void lineQuiet();
    // The next read, or none until more bytes or a silence come.
    std::optional<QByteArray> next();
    // Throws away every byte waiting (counted as dropped).
    void clear();

    int waiting() const { return int(pending_.size()); }
    const Counts& counts() const { return counts_; }

private:
    // What the first stretch of bytes (up to the first silence, or all of
    // them) holds.
    struct Scan {
        enum Kind { Wait, Record, BadBlock, Nothing } kind = Nothing;
        int at = 0;  // where the record or the bad block starts
    };
    Scan scan(int end, bool closed) const;
    QByteArray take(int count);
    void drop(int count);

    QByteArray pending_;
    std::deque<int> silences_;  // offsets into pending_ after which the line was silent
    bool fresh_ = true;         // pending_ starts where a read or a silence ended
    Counts counts_;
};
