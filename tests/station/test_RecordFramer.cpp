// The framing of the station's byte stream, as a table: what the port
// delivers (runs of bytes and the line's silences) and the reads that come
// out, with the framing's counts.
#include "station/RecordFramer.h"
#include "station/StationRecords.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRandomGenerator>

using stationtest::Block;

namespace {

// One delivery: bytes, or (empty) a silence of the line.
using Delivery = QByteArray;
const QByteArray Silence;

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
        if (d.isEmpty())
            f.lineQuiet();
        else
            f.append(d);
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

}  // namespace
