// The real program against the station simulator across a changeover, in
// each of the three modes at once: the simulator's clock starts some minutes
// before the changeover instant and runs 30 times as fast, so the run takes
// seconds. Each program ends the day exactly once: one completion line, the
// yesterday file, one almanac record.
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
// The simulator starts this far before the instant: room for the program's
// start (its splash waits 5 s) on a slow machine.
constexpr int LeadSeconds = 600;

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
        ASSERT_TRUE(r->home.isValid());
        // Midnight closes today at 00:00:01 of tomorrow; the morning modes
        // close today at their hour.
        r->instant = QDateTime(r->instantTime.hour() == 0 ? today.addDays(1) : today, r->instantTime);
        QFile ini(r->file("Ostrel.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[Main]\r\nHasRun=True\r\n") + r->settings);
        ini.close();

        const QString link = r->file("station");
        r->sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        r->sim.start(OSTREL_SIM_BINARY,
                     {"--link", link, "--start",
                      r->instant.addSecs(-LeadSeconds).toString("yyyy-MM-dd HH:mm:ss"), "--clock-rate",
                      QString::number(Rate), "--block-ms", QString::number(BlockMs), "--wind-ms",
                      QString::number(BlockMs / 2), "--rain-total", "120"});
        ASSERT_TRUE(r->sim.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(link); }, 10000));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OSTREL_HOME", r->home.path());
        env.insert("OSTREL_COM1", link);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        r->program.setProcessEnvironment(env);
        r->program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        r->program.start(OSTREL_BINARY, {});
        ASSERT_TRUE(r->program.waitForStarted(5000));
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
        const QString almanac = readText(r->file("osextreme.log"));
        QStringList records;
        for (const QString& l : almanac.split("\r\n"))
            if (!l.isEmpty() && l[0].isDigit())
                records << l;
        ASSERT_EQ(records.size(), 1) << almanac.toStdString();
        EXPECT_TRUE(records[0].startsWith(QString::number(ended.day()) + ",")) << records[0].toStdString();
        // The today file of the new day.
        EXPECT_TRUE(QFile::exists(r->file("ostreTDay.log")));
    }
}

}  // namespace
