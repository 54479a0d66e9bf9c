// The real program behind a link that hands each record of the console on
// in two writes (a serial-over-network device, a Bluetooth adapter, a USB
// adapter on a busy computer), the writer pausing between them: with pauses
// of up to two seconds every record is processed once, in order; after a
// pause of three seconds the record's pieces are dropped. The program
// relays each record to a LAN peer of the test once it has processed it, so
// the test waits for the relays; only the writer keeps time.
#include "support/LanPorts.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "support/RelayPeer.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Reading.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(RecordsInPiecesProcess, PausesInsideRecordsLoseNothingAndTheLinesEndDropsThePieces)
{
    LanPortsLock lock;
    PtyPair pty;
    RelayPeer peer(QStringLiteral("127.0.0.72"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid() && pty.ok() && peer.ok());
    writeProgramSettings(home.path(), "fcom1=True\r\n" + peer.settings());
    ProgramRun program(home.path());
    program.start(pty.portPath(), QStringLiteral("127.0.0.71"));
    ASSERT_TRUE(program.started());

    // Distinct readings of the console, its clock beside the computer's.
    const QDateTime start = QDateTime::currentDateTime();
    int n = 0;
    auto reading = [&] {
        stationsim::Reading r = stationsim::readingAt(start.addSecs(++n));
        r.outTemp = 10 + n * 0.1;
        r.gust = n * 0.1;
        return r;
    };
    // The first block completes start-up; it goes out again until the
    // program, done starting, has processed it.
    const QByteArray first = stationsim::makeBlock(reading());
    ASSERT_TRUE(sendHandled(pty, peer, first, HungMs));

    QList<QByteArray> relayed;
    auto awaitRelay = [&](const QByteArray& record) {
        return QTest::qWaitFor([&] {
            relayed << peer.take();
            return relayed.contains(record);
        }, HungMs);
    };
    // The writer: the bytes given, pauseMs after the writes before them.
    QObject writer;
    int writeAt = 0;
    auto write = [&](const QByteArray& bytes, int pauseMs) {
        writeAt += pauseMs;
        QTimer::singleShot(writeAt, &writer, [&pty, bytes] { EXPECT_TRUE(pty.send(bytes)); });
    };

    QList<QByteArray> sent;
    for (int pauseMs : {40, 60, 150, 1500}) {
        for (bool block : {false, true}) {
            const stationsim::Reading r = reading();
            const QByteArray record = block ? stationsim::makeBlock(r) : stationsim::makeWindRecord(r);
            const int half = int(record.size()) / 2;
            writeAt = 0;
            write(record.left(half), 0);
            write(record.mid(half), pauseMs);
            sent << record;
            ASSERT_TRUE(awaitRelay(record)) << pauseMs;
        }
    }

    // Three seconds of silence inside a wind record and inside a block, then
    // a whole wind record: the pieces are dropped. The block's second half
    // holds its wind group whole, the wind reading it carries: that is read.
    const QByteArray lostWind = stationsim::makeWindRecord(reading());
    const stationsim::Reading lostBlockReading = reading();
    const QByteArray lostBlock = stationsim::makeBlock(lostBlockReading);
    const QByteArray next = stationsim::makeWindRecord(reading());
    writeAt = 0;
    write(lostWind.left(13), 0);
    write(lostWind.mid(13) + lostBlock.left(70), 3000);
    write(lostBlock.mid(70) + next, 3000);
    sent << stationsim::makeWindRecord(lostBlockReading) << next;
    ASSERT_TRUE(awaitRelay(next));

    relayed.removeAll(first);  // and any copy the start-up sent again
    EXPECT_EQ(relayed, sent);
    EXPECT_FALSE(relayed.contains(lostWind));
    EXPECT_FALSE(relayed.contains(lostBlock));
    EXPECT_TRUE(program.stop());
}

}  // namespace
