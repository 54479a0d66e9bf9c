// The framing of the station's byte stream, as a table: what the port
// delivers (runs of bytes, the line's pauses and silences) and the reads
// that come out, with the framing's counts.
#include "station/RecordFramer.h"
#include "station/StationRecords.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRandomGenerator>

#include <algorithm>

using stationtest::Block;

namespace {

// One delivery: bytes, a pause of the line (the next bytes come within
// RecordPauseMs) or a silence (the line pauses and then ends).
struct Delivery {
    enum Kind { Bytes, Pause, Silence };
    Delivery(const QByteArray& b) : bytes(b) {}
    explicit Delivery(Kind k) : kind(k) {}
    Kind kind = Bytes;
    QByteArray bytes;
};
const Delivery Pause(Delivery::Pause);
const Delivery Silence(Delivery::Silence);

QByteArray damaged(QByteArray r, int at)
{
    r[at] = char(quint8(r[at]) ^ 0x01);
    return r;
}

QList<QByteArray> frame(RecordFramer& f, const QList<Delivery>& deliveries)
{
    QList<QByteArray> reads;
    auto drain = [&] {
        while (std::optional<QByteArray> r = f.next())
            reads << *r;
    };
    for (const Delivery& d : deliveries) {
        if (d.kind == Delivery::Bytes) {
            f.append(d.bytes);
        } else {
            f.lineQuiet();
            if (d.kind == Delivery::Silence) {
                drain();
                f.lineSilent();
            }
        }
        drain();
    }
    return reads;
}

struct Case {
    const char* name;
    QList<Delivery> deliveries;
    QList<QByteArray> reads;
    RecordFramer::Counts counts;
};

TEST(RecordFramer, ReadsFromRunsOfBytesAndSilences)
{
    const QByteArray b1 = Block().outTemp(1).bytes();
    const QByteArray b2 = Block().outTemp(2).bytes();
    const QByteArray w1 = Block().gust(3, 90).windRecord();
    const QByteArray w2 = Block().gust(4, 180).windRecord();
    const QByteArray noise = QByteArray::fromHex("00ff1234");
    const QByteArray idNoise = QByteArray::fromHex("8f11cf22cf");  // record ids in the noise
    QByteArray badB = damaged(b1, 50);  // a data byte of the 0x9F group
    QByteArray cfFirst = b1;
    cfFirst[0] = char(0xCF);
    const QByteArray foreign(141, char(0x55));

    const Case cases[] = {
        {"a block, then silence", {b1, Silence}, {b1}, {1, 0, 0}},
        {"a block in pieces", {b1.left(5), b1.mid(5, 100), b1.mid(105), Silence}, {b1}, {1, 0, 0}},
        {"a wind record, whole before the silence", {w1}, {w1}, {1, 0, 0}},
        {"a block joined by a wind record", {b1 + w1, Silence}, {b1, w1}, {2, 0, 0}},
        {"noise before a block", {noise + b1, Silence}, {b1}, {1, 0, 4}},
        {"noise with ids before a block", {idNoise + b1, Silence}, {b1}, {1, 0, 5}},
        {"noise with ids before a wind record", {idNoise + w1, Silence}, {w1}, {1, 0, 5}},
        {"noise in its own run, then a wind record", {idNoise, w1, Silence}, {w1}, {1, 0, 5}},
        {"noise, silence, a block", {noise, Silence, b1, Silence}, {b1}, {1, 0, 4}},
        {"a block cut short, silence, a block", {b1.left(100), Silence, b2, Silence}, {b2}, {1, 0, 100}},
        {"a block cut short, at once a wind record", {b1.left(100) + w1, Silence}, {w1}, {1, 0, 100}},
        {"a wind record cut short, at once a block", {w1.left(20) + b2, Silence}, {b2}, {1, 0, 20}},
        {"a damaged block, silence: one read", {badB, Silence}, {badB}, {0, 1, 0}},
        {"a damaged wind record, silence: one read", {damaged(w1, 10), Silence}, {damaged(w1, 10)}, {0, 1, 0}},
        {"a damaged block joined by a wind record", {badB + w2, Silence}, {w2}, {1, 1, 141}},
        {"27 bytes starting 0x8F, silence: one read", {b1.left(27), Silence}, {b1.left(27)}, {0, 1, 0}},
        {"141 bytes starting 0xCF, silence: one read", {cfFirst, Silence}, {cfFirst}, {0, 1, 0}},
        {"141 foreign bytes, silence: one read", {foreign, Silence}, {foreign}, {0, 1, 0}},
        {"10 bytes, silence", {QByteArray(10, char(0xCF)), Silence}, {}, {0, 0, 10}},
        {"a block and more bytes than a block of noise", {b1 + QByteArray(150, '\x11'), Silence}, {b1}, {1, 0, 150}},
        // Records in pieces, the line pausing between them.
        {"a block in two, a pause between", {b1.left(70), Pause, b1.mid(70), Silence}, {b1}, {1, 0, 0}},
        {"a wind record in two, a pause between", {w1.left(13), Pause, w1.mid(13), Silence}, {w1}, {1, 0, 0}},
        {"a block in three, pauses between", {b1.left(40), Pause, b1.mid(40, 60), Pause, b1.mid(100), Silence}, {b1}, {1, 0, 0}},
        {"a block cut at a wind record's length", {b1.left(27), Pause, b1.mid(27), Silence}, {b1}, {1, 0, 0}},
        {"a block cut before its wind group", {b1.left(114), Pause, b1.mid(114), Silence}, {b1}, {1, 0, 0}},
        {"records in pieces, one after the other",
         {b1.left(70), Pause, b1.mid(70) + w1.left(10), Pause, w1.mid(10), Pause, b2.left(100), Pause, b2.mid(100), Silence},
         {b1, w1, b2}, {3, 0, 0}},
        {"noise, a pause, a block", {noise, Pause, b1, Silence}, {b1}, {1, 0, 4}},
        {"noise with ids, a pause, a wind record", {idNoise, Pause, w1, Silence}, {w1}, {1, 0, 5}},
        {"noise with ids, a pause, a block in two", {idNoise, Pause, b1.left(70), Pause, b1.mid(70), Silence}, {b1}, {1, 0, 5}},
        {"10 bytes, a pause, a block", {QByteArray(10, char(0xCF)), Pause, b1, Silence}, {b1}, {1, 0, 10}},
        {"a block cut short, a pause, a block", {b1.left(100), Pause, b2, Silence}, {b2}, {1, 0, 100}},
        {"a damaged block in two, a pause between: one read", {badB.left(70), Pause, badB.mid(70), Silence}, {badB}, {0, 1, 0}},
        {"noise, a damaged block in two, a pause between: dropped as a whole",
         {noise + badB.left(70), Pause, badB.mid(70) + w2, Silence}, {w2}, {1, 1, 145}},
        {"a damaged wind record, a pause: one read", {damaged(w1, 10), Pause, w2, Silence}, {damaged(w1, 10), w2}, {1, 1, 0}},
        {"27 bytes starting 0x8F, a pause, a wind record", {b1.left(27), Pause, w1, Silence}, {b1.left(27), w1}, {1, 1, 0}},
        {"141 foreign bytes, a pause, a block", {foreign, Pause, b1, Silence}, {foreign, b1}, {1, 1, 0}},
        // The line ends inside a record: its pieces are dropped; a block's
        // wind group whole in its second piece is the wind reading it holds.
        {"a block in two, the line silent between", {b1.left(120), Silence, b1.mid(120), Silence}, {}, {0, 0, 141}},
        {"a block in two before its wind group, the line silent between", {b1.left(70), Silence, b1.mid(70), Silence},
         {b1.mid(114)}, {1, 0, 114}},
        {"a wind record in two, the line silent between", {w1.left(13), Silence, w1.mid(13), Silence}, {}, {0, 0, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFramer f;
        EXPECT_EQ(frame(f, c.deliveries), c.reads);
        EXPECT_EQ(f.counts().recordsAccepted, c.counts.recordsAccepted);
        EXPECT_EQ(f.counts().checksumFailures, c.counts.checksumFailures);
        EXPECT_EQ(f.counts().bytesDropped, c.counts.bytesDropped);
        EXPECT_EQ(f.waiting(), 0);
    }
}

// A record is handed out with its last byte, before any silence; a damaged
// one of the right length waits for the silence that makes it a read.
TEST(RecordFramer, WholeRecordsComeAtOnceDamagedOnesAtTheSilence)
{
    RecordFramer f;
    const QByteArray b = Block().bytes();
    f.append(b.left(140));
    EXPECT_FALSE(f.next());
    f.append(b.mid(140));
    EXPECT_EQ(f.next(), b);

    const QByteArray bad = damaged(Block().windRecord(), 5);
    f.append(bad);
    EXPECT_FALSE(f.next());
    f.lineQuiet();
    EXPECT_EQ(f.next(), bad);
    EXPECT_FALSE(f.next());

    // Thrown away: counted.
    f.append("abc");
    f.clear();
    EXPECT_EQ(f.waiting(), 0);
    EXPECT_EQ(f.counts().bytesDropped, 3u);
}

// A record's first piece waits across a pause and the record is handed out
// with its last byte; the line's end drops a piece still waiting. A whole
// record right after a pause ends what came before it at once.
TEST(RecordFramer, PiecesWaitAcrossPausesTheLinesEndDropsThem)
{
    RecordFramer f;
    const QByteArray b = Block().outTemp(5).bytes();
    f.append(b.left(70));
    f.lineQuiet();
    EXPECT_FALSE(f.next());
    EXPECT_EQ(f.waiting(), 70);
    f.append(b.mid(70));
    EXPECT_EQ(f.next(), b);

    f.append(b.left(70));
    f.lineQuiet();
    EXPECT_FALSE(f.next());
    f.lineSilent();
    EXPECT_FALSE(f.next());
    EXPECT_EQ(f.waiting(), 0);
    EXPECT_EQ(f.counts().bytesDropped, 70u);

    const QByteArray w = Block().gust(6, 270).windRecord();
    f.append(QByteArray::fromHex("8f11cf22cf"));
    f.lineQuiet();
    EXPECT_FALSE(f.next());
    f.append(w);
    EXPECT_EQ(f.next(), w);
    EXPECT_EQ(f.counts().recordsAccepted, 2u);
    EXPECT_EQ(f.counts().bytesDropped, 75u);
    EXPECT_EQ(f.received(), quint64(70 + 71 + 70 + 5 + 27));
}

// Random noise of any length before every record, delivered in random
// pieces together with the record, each record followed by the station's
// pause: every record comes out, in order, and only the noise is dropped.
TEST(RecordFramer, RandomNoiseBeforeEveryRecordHidesNone)
{
    QRandomGenerator rng(20261216);
    RecordFramer f;
    QList<QByteArray> sent;
    QList<QByteArray> reads;
    quint64 noiseBytes = 0;
    for (int i = 0; i < 400; ++i) {
        const QByteArray record = i % 2 ? Block().gust(i % 50 * 0.1, i % 360).windRecord()
                                         : Block().outTemp(i % 40 - 10).rainCounter(i).bytes();
        QByteArray noise;
        const int n = rng.bounded(1, 40);
        for (int k = 0; k < n; ++k)
            noise += char(rng.bounded(256));
        noiseBytes += quint64(n);
        QByteArray stream = noise + record;
        while (!stream.isEmpty()) {
            const int piece = rng.bounded(1, 60);
            f.append(stream.left(piece));
            stream.remove(0, piece);
            while (std::optional<QByteArray> r = f.next())
                reads << *r;
        }
        f.lineQuiet();
        while (std::optional<QByteArray> r = f.next())
            reads << *r;
        sent << record;
    }
    f.lineQuiet();
    while (std::optional<QByteArray> r = f.next())
        reads << *r;
    EXPECT_EQ(reads, sent);
    EXPECT_EQ(f.counts().recordsAccepted, 400u);
    EXPECT_EQ(f.counts().bytesDropped, noiseBytes);
}

// Random noise before every record and pauses at random places in the
// noise and the record, a damaged record now and then, the line's end now
// and then between records: every good record comes out once, in order;
// the other reads are stretches of a record's length that fail their
// checks (the damaged records, noise between two pauses).
TEST(RecordFramer, RandomPiecesWithPausesHideNone)
{
    QRandomGenerator rng(20261217);
    RecordFramer f;
    QList<QByteArray> sent;
    QList<QByteArray> reads;
    auto drain = [&] {
        while (std::optional<QByteArray> r = f.next())
            reads << *r;
    };
    for (int i = 0; i < 400; ++i) {
        const QByteArray record = i % 2 ? Block().gust(i % 50 * 0.1, i % 360).windRecord()
                                         : Block().outTemp(i % 40 - 10).rainCounter(i).bytes();
        const bool good = i % 7 != 3;
        QByteArray stream = good ? record : damaged(record, 10);
        for (int k = rng.bounded(0, 40); k > 0; --k)
            stream.prepend(char(rng.bounded(256)));
        QList<int> pauses;
        for (int c = rng.bounded(1, 5); c > 0; --c)
            pauses << rng.bounded(1, int(stream.size()));
        std::sort(pauses.begin(), pauses.end());
        pauses << int(stream.size());
        int at = 0;
        for (int pause : pauses) {
            f.append(stream.mid(at, pause - at));
            drain();
            f.lineQuiet();
            drain();
            at = pause;
        }
        if (i % 5 == 4) {
            f.lineSilent();
            drain();
        }
        if (good)
            sent << record;
    }
    f.lineSilent();
    drain();
    QList<QByteArray> goodReads;
    for (const QByteArray& r : reads) {
        if (sent.contains(r))
            goodReads << r;
    }
    EXPECT_EQ(goodReads, sent);
    EXPECT_EQ(f.counts().recordsAccepted, quint64(sent.size()));
    for (const QByteArray& r : reads)
        EXPECT_TRUE(sent.contains(r) || r.size() == 27 || r.size() == 141) << r.toHex().toStdString();
    EXPECT_EQ(f.waiting(), 0);
}

}  // namespace
