#pragma once
// Cuts the station's byte stream into reads: a 27-byte wind record (0xCF...)
// or a 141-byte block (0x8F...). Bytes are appended as the port delivers
// them, and the line's silences are marked as they come: a pause (the port's
// quiet, a few tens of milliseconds without a byte) and the line's end
// (RecordPauseMs without a byte; the link times it). next() hands out each
// read as soon as it is known, never waiting itself.
//
// - A whole record (its id, its length, its checksums; a block's four later
//   group ids in place too) is a read at once, also when noise came before
//   it: the noise is dropped. A wind record after noise (one checksum byte
//   could match by chance) waits for a silence after it or the start of
//   the next record; at a pause, also for any record starting inside it
//   that may run on across the pause (whole, that one is the read).
// - A record keeps its bytes across pauses: a console behind a network or
//   Bluetooth link, or a USB adapter on a busy computer, delivers a record
//   in pieces. A block is a read once whole; a wind record in pieces counts
//   as one after noise does. Only the line's end cuts a record short.
// - The bytes up to a silence (a stretch) that hold no whole record are one
//   read when there are exactly 27 or 141 of them, and so are a record's
//   length of bytes from its id to a silence across pauses (the station
//   sent a record of that length, damaged; the decoders drop it, the relay
//   still sends it); otherwise they are dropped (noise, a record cut short).
// - At a pause that judgement waits while a record starting before the
//   pause may still go on after it: until that record's bytes are all there
//   (whole, it is the read), a whole record comes after the pause (the line
//   went on: the stretch ends at the pause, as at the line's end), or the
//   line ends. A record's length of bytes across pauses is no read either
//   while a record starting inside it may be whole.
// - A block's own wind group is never taken for a lone wind record (once
//   the line's end has dropped a block's first piece, a wind group whole in
//   the rest is the wind reading it carries), and a block whose checksums
//   fail is dropped as a whole when more bytes follow it without a silence,
//   or when a pause falls inside it.
// The counts make the line's faults visible.
#include <QByteArray>

#include <deque>
#include <optional>

class RecordFramer {
public:
    // The longest pause inside a record that keeps its bytes.
    static constexpr int RecordPauseMs = 2000;

    struct Counts {
        quint64 recordsAccepted = 0;   // whole records handed out
        quint64 checksumFailures = 0;  // reads of a record's length that fail their checks
        quint64 bytesDropped = 0;      // noise, records cut short, input thrown away
    };

    // Bytes as the port delivered them.
    void append(const QByteArray& bytes);
    // The line has paused since the last byte appended.
    void lineQuiet();
    // The line has stayed silent for RecordPauseMs since the last byte
    // appended: it has ended whatever came before.
    void lineSilent();
    // The next read, or none until more bytes or a silence come.
    std::optional<QByteArray> next();
    // Throws away every byte waiting (counted as dropped).
    void clear();

    int waiting() const { return int(pending_.size()); }
    // Bytes appended since the framer was made.
    quint64 received() const { return received_; }
    const Counts& counts() const { return counts_; }

private:
    // The bytes up to end, and whether the line ended there.
    struct Line {
        int end = 0;
        bool closed = false;
    };
    // What the first stretch of bytes from `from` holds: up to the first
    // pause or the line's end, and the records that run on across that
    // pause.
    struct Scan {
        enum Kind { Wait, Record, Damaged, BadBlock, Nothing } kind = Nothing;
        int at = 0;  // where the record or the bad block starts
    };
    enum class Verdict { Yes, No, NotYet };
    Scan scan(int from, bool fresh, Line line) const;
    Scan scanStretch(int from, bool fresh, int stop, Line line) const;
    Scan scanAcrossPause(int from, bool fresh, int stop, Line line, Scan inStretch) const;
    Verdict afterNoise(int start, int last, Line line) const;
    Scan rival(int from, int last, Line line, bool atPauses) const;
    bool recordAfterPause(Line line) const;
    bool pausedAt(int offset) const;
    int firstPause(int from, Line line) const;
    std::optional<QByteArray> endStretch(int stop);
    QByteArray take(int count);
    void drop(int count);

    QByteArray pending_;
    std::deque<int> pauses_;  // offsets into pending_ after which the line paused
    std::deque<int> ends_;    // offsets into pending_ after which the line ended
    bool fresh_ = true;       // pending_ starts where a read or a silence ended
    quint64 received_ = 0;
    Counts counts_;
};
