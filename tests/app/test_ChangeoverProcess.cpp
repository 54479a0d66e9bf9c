// The real program against the station simulator across a changeover, in
// each of the three modes at once: the simulator's clock starts some minutes
// before the changeover instant and runs 30 times as fast, so the run takes
// seconds. Each program ends the day exactly once: one completion line, the
// yesterday file, one almanac record. So does a program whose station falls
// silent across the instant.
#include "support/LanPorts.h"
#include "support/Peers.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "support/RelayPeer.h"
#include "tools/stationsim/Encoder.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// One mode's program on a pseudo-terminal of its own, relaying what it
// handles to a peer of the test: the simulator starts on the line once the
// program has handled a first block of the test's, so however slowly the
// program starts, it reads the day from before the changeover.
struct ModeRun {
    ModeRun(const char* n, const char* s, QTime at, int index)
        : name(n), settings(s), instantTime(at),
          address(QStringLiteral("127.0.0.%1").arg(31 + 2 * index)),
          peer(QStringLiteral("127.0.0.%1").arg(32 + 2 * index))
    {
    }
    const char* name;
    const char* settings;  // [Main] lines of the mode
    QTime instantTime;     // the changeover instant's time of day
    QString address;       // the program's LAN address
    QTemporaryDir home;
    PtyPair pty;
    RelayPeer peer;
    ProgramRun program{home.path()};
    std::unique_ptr<ScopedProcess> sim;
    QDateTime instant;     // in the station's clock
    int lead = 120;        // console seconds from the simulator's start to the instant

    QString file(const QString& name) const { return home.filePath(name); }
    int changeovers() const
    {
        return int(readText(file("osrprog.log")).count(" Changeover process completed successfully"));
    }
};

// Console seconds per real second, and the blocks' pace in real time (one
// block every 10 console seconds, a wind record every 5).
constexpr int Rate = 30;
constexpr int BlockMs = 10000 / Rate;
// Blocks relayed after the changeover: the clock has run on past the
// catch-up minute and the re-arm.
constexpr int BlocksAfter = 12;

// Starts the program on its settings (not waiting for it).
void startProgram(ModeRun& r)
{
    ASSERT_TRUE(r.home.isValid() && r.pty.ok() && r.peer.ok());
    writeProgramSettings(r.home.path(), QByteArray(r.settings) + r.peer.settings());
    r.program.start(r.pty.portPath(), r.address);
}

// Once the program has handled the block before the simulator's first (with
// its readings), starts the simulator a lead before the instant, with extra
// options.
void startStation(ModeRun& r, const QStringList& simOptions = {})
{
    ASSERT_TRUE(r.program.started());
    stationsim::Reading first = stationsim::readingAt(r.instant.addSecs(-r.lead - 10));
    first.rainTotal = 120;
    first.rainSince = r.instant.addSecs(-r.lead);
    ASSERT_TRUE(sendHandled(r.pty, r.peer, stationsim::makeBlock(first), HungMs));
    r.sim = std::make_unique<ScopedProcess>(
        OSTREL_SIM_BINARY,
        QStringList{"--device", r.pty.stationPath(), "--start", r.instant.addSecs(-r.lead).toString("yyyy-MM-dd HH:mm:ss"),
                    "--clock-rate", QString::number(Rate), "--block-ms", QString::number(BlockMs), "--wind-ms",
                    QString::number(BlockMs / 2), "--rain-total", "120"}
            + simOptions);
    ASSERT_TRUE(r.sim->started());
}

QStringList almanacRecords(const ModeRun& r)
{
    QStringList records;
    for (const QString& l : readText(r.file("osextreme.log")).split("\r\n"))
        if (!l.isEmpty() && l[0].isDigit())
            records << l;
    return records;
}

TEST(ChangeoverProcess, TheDayEndsOnceInEachMode)
{
    LanPortsLock lock;
    const QDate today = QDate::currentDate();
    std::unique_ptr<ModeRun> runs[] = {
        std::make_unique<ModeRun>("midnight", "tmidnight=True\r\ntnineam=False\r\n", QTime(0, 0, 1), 0),
        std::make_unique<ModeRun>("9 am", "tmidnight=False\r\ntnineam=True\r\n", QTime(9, 0, 1), 1),
        std::make_unique<ModeRun>("10 am", "tmidnight=False\r\ntnineam=True\r\nAddOneHour=True\r\n",
                                  QTime(10, 0, 1), 2),
    };
    for (auto& r : runs) {
        // Midnight closes today at 00:00:01 of tomorrow; the morning modes
        // close today at their hour.
        r->instant = QDateTime(r->instantTime.hour() == 0 ? today.addDays(1) : today, r->instantTime);
        ASSERT_NO_FATAL_FAILURE(startProgram(*r));
    }
    for (auto& r : runs) {
        SCOPED_TRACE(r->name);
        ASSERT_NO_FATAL_FAILURE(startStation(*r));
    }

    // Every program runs its changeover; the relays of the blocks it handled
    // before are dropped until then.
    QElapsedTimer waited;
    waited.start();
    const bool all = QTest::qWaitFor([&] {
        bool done = true;
        for (auto& r : runs)
            if (r->changeovers() == 0) {
                r->peer.take();
                done = false;
            }
        return done;
    }, HungMs);
    ASSERT_TRUE(all) << "no changeover within " << waited.elapsed() << " ms";
    for (auto& r : runs)
        EXPECT_TRUE(r->peer.awaitBlocks(BlocksAfter, HungMs)) << r->name;
    for (auto& r : runs) {
        EXPECT_TRUE(r->program.stop()) << r->name;
        r->sim.reset();
    }

    for (auto& r : runs) {
        SCOPED_TRACE(r->name);
        EXPECT_EQ(r->changeovers(), 1) << readText(r->file("osrprog.log")).toStdString();
        // The yesterday file holds the ended day, stamped a minute before the
        // changeover. A loaded machine may hold the program past the catch-up
        // minute: the first block after it closes the day late, says so in
        // the log and stamps the file at that block; the almanac record is
        // dated by the ended day all the same.
        const QStringList yesterday = readText(r->file("ostreYDay.log")).split("\r\n");
        ASSERT_EQ(yesterday.size(), 33);
        const QDate ended = r->instant.addSecs(-71).date();
        const bool late = readText(r->file("osrprog.log")).contains(" Changeover ran late: ");
        const QDate stamped = late ? r->instant.date() : ended;
        EXPECT_TRUE(yesterday[0].startsWith(stamped.toString("dd "))) << yesterday[0].toStdString();
        EXPECT_EQ(yesterday[19], "120");  // the counter at the changeover
        // One almanac record, dated by the ended day, under the mode's header.
        const QStringList records = almanacRecords(*r);
        ASSERT_EQ(records.size(), 1) << readText(r->file("osextreme.log")).toStdString();
        EXPECT_TRUE(records[0].startsWith(QString::number(ended.day()) + ",")) << records[0].toStdString();
        // The today file of the new day.
        EXPECT_TRUE(QFile::exists(r->file("ostreTDay.log")));
    }
}

// The console goes on but nothing reaches the program from 30 s before the
// instant to 90 s after it: the first block after the silence closes the
// day once, dated by that day, and the log says the changeover ran late.
TEST(ChangeoverProcess, ASilentLinkAcrossTheInstantStillEndsTheDay)
{
    LanPortsLock lock;
    ModeRun r("9 am, silent link", "tmidnight=False\r\ntnineam=True\r\n", QTime(9, 0, 1), 3);
    r.instant = QDateTime(QDate::currentDate(), r.instantTime);
    ASSERT_NO_FATAL_FAILURE(startProgram(r));
    ASSERT_NO_FATAL_FAILURE(startStation(r, {"--silence-after-s", QString::number(r.lead - 31), "--silence-for-s", "120"}));

    QElapsedTimer waited;
    waited.start();
    const bool ended = QTest::qWaitFor([&] {
        r.peer.take();
        return r.changeovers() > 0;
    }, HungMs);
    // 30 console seconds more.
    EXPECT_TRUE(r.peer.awaitBlocks(3, HungMs));
    EXPECT_TRUE(r.program.stop());
    r.sim.reset();
    const QString log = readText(r.file("osrprog.log"));
    ASSERT_TRUE(ended) << "no changeover within " << waited.elapsed() << " ms\n" << log.toStdString();

    EXPECT_EQ(r.changeovers(), 1) << log.toStdString();
    EXPECT_EQ(log.count(" Changeover ran late: no station data was processed from "), 1) << log.toStdString();
    const QStringList records = almanacRecords(r);
    ASSERT_EQ(records.size(), 1) << readText(r.file("osextreme.log")).toStdString();
    EXPECT_TRUE(records[0].startsWith(QString::number(r.instant.date().day()) + ",")) << records[0].toStdString();
    const QStringList yesterday = readText(r.file("ostreYDay.log")).split("\r\n");
    ASSERT_EQ(yesterday.size(), 33);
    EXPECT_EQ(yesterday[19], "120");
}

}  // namespace
