// The real program against the station simulator across a changeover, in
// each of the three modes at once: the simulator's clock starts some minutes
// before the changeover instant and runs 30 times as fast, so the run takes
// seconds. Each program ends the day exactly once: one completion line, the
// yesterday file, one almanac record. So does a program whose station falls
// silent across the instant.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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

struct ModeRun {
    const char* name = "";
    const char* settings = "";  // [Main] lines of the mode
    QTime instantTime;     // the changeover instant's time of day
    QTemporaryDir home;
    QProcess sim, program;
    QDateTime instant;     // in the station's clock
    int lead = 600;        // console seconds from the simulator's start to the instant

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

// Starts the simulator a lead before the run's instant (room for the
// program's start, whose splash waits 5 s, on a slow machine) (with extra options)
// and the program on it.
void launch(ModeRun& r, const QStringList& simOptions = {})
{
    ASSERT_TRUE(r.home.isValid());
    QFile ini(r.file("Ostrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[Main]\r\nHasRun=True\r\n") + r.settings);
    ini.close();

    const QString link = r.file("station");
    r.sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    r.sim.start(OSTREL_SIM_BINARY,
                QStringList{"--link", link, "--start", r.instant.addSecs(-r.lead).toString("yyyy-MM-dd HH:mm:ss"),
                            "--clock-rate", QString::number(Rate), "--block-ms", QString::number(BlockMs),
                            "--wind-ms", QString::number(BlockMs / 2), "--rain-total", "120"}
                    + simOptions);
    ASSERT_TRUE(r.sim.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(link); }, 10000));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OSTREL_HOME", r.home.path());
    env.insert("OSTREL_COM1", link);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    r.program.setProcessEnvironment(env);
    r.program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    r.program.start(OSTREL_BINARY, {});
    ASSERT_TRUE(r.program.waitForStarted(5000));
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
    const QDate today = QDate::currentDate();
    auto mode = [](const char* name, const char* settings, QTime at) {
        auto r = std::make_unique<ModeRun>();
        r->name = name;
        r->settings = settings;
        r->instantTime = at;
        return r;
    };
    std::unique_ptr<ModeRun> runs[] = {
        mode("midnight", "tmidnight=True\r\ntnineam=False\r\n", QTime(0, 0, 1)),
        mode("9 am", "tmidnight=False\r\ntnineam=True\r\n", QTime(9, 0, 1)),
        mode("10 am", "tmidnight=False\r\ntnineam=True\r\nAddOneHour=True\r\n", QTime(10, 0, 1)),
    };
    for (auto& r : runs) {
        // Midnight closes today at 00:00:01 of tomorrow; the morning modes
        // close today at their hour.
        r->instant = QDateTime(r->instantTime.hour() == 0 ? today.addDays(1) : today, r->instantTime);
        ASSERT_NO_FATAL_FAILURE(launch(*r));
    }

    // Every program runs its changeover; the clocks then run on past the
    // catch-up minute and the re-arm.
    QElapsedTimer waited;
    waited.start();
    const bool all = QTest::qWaitFor([&] {
        for (auto& r : runs)
            if (r->changeovers() == 0)
                return false;
        return true;
    }, 60000);
    QTest::qWait(3500);  // 105 console seconds
    for (auto& r : runs) {
        r->program.terminate();
        r->sim.terminate();
    }
    for (auto& r : runs) {
        EXPECT_TRUE(r->program.waitForFinished(10000));
        EXPECT_TRUE(r->sim.waitForFinished(5000));
    }
    ASSERT_TRUE(all) << "no changeover within " << waited.elapsed() << " ms";

    for (auto& r : runs) {
        SCOPED_TRACE(r->name);
        EXPECT_EQ(r->changeovers(), 1) << readText(r->file("osrprog.log")).toStdString();
        // The yesterday file holds the ended day, stamped a minute before the changeover.
        const QStringList yesterday = readText(r->file("ostreYDay.log")).split("\r\n");
        ASSERT_EQ(yesterday.size(), 33);
        const QDate ended = r->instant.addSecs(-71).date();
        EXPECT_TRUE(yesterday[0].startsWith(ended.toString("dd "))) << yesterday[0].toStdString();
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
    ModeRun r;
    r.name = "9 am, silent link";
    r.settings = "tmidnight=False\r\ntnineam=True\r\n";
    r.instant = QDateTime(QDate::currentDate(), QTime(9, 0, 1));
    r.lead = 900;  // the program must be running well before the silence
    ASSERT_NO_FATAL_FAILURE(
        launch(r, {"--silence-after-s", QString::number(r.lead - 31), "--silence-for-s", "120"}));

    QElapsedTimer waited;
    waited.start();
    const bool ended = QTest::qWaitFor([&] { return r.changeovers() > 0; }, 60000);
    QTest::qWait(1000);  // 30 console seconds more
    r.program.terminate();
    r.sim.terminate();
    EXPECT_TRUE(r.program.waitForFinished(10000));
    EXPECT_TRUE(r.sim.waitForFinished(5000));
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
