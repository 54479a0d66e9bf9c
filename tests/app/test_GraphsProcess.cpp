// The real program keeps its graphs across a restart: fed station blocks on
// a pseudo-terminal it takes a point a minute, writes them to grafdata.dat
// when a signal closes it, and the next run loads them with the minutes it
// was not running filled in.
#include "support/PtyPair.h"
#include "tools/stationsim/Encoder.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProgramRun {
public:
    ProgramRun(const QTemporaryDir& home, const PtyPair& pty)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OSTREL_HOME", home.path());
        env.insert("OSTREL_COM1", pty.portPath());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        log = home.filePath("osrprog.log");
        startsBefore = readFile(log).count("Program started");
        program.start(OSTREL_BINARY, {});
    }
    // Started and, after its splash window's 5 s, reading the port.
    bool ready()
    {
        if (!program.waitForStarted(5000)
            || !QTest::qWaitFor([&] { return readFile(log).count("Program started") > startsBefore; }, 15000))
            return false;
        QTest::qWait(6500);
        return true;
    }
    bool stop()
    {
        program.terminate();  // SIGTERM: the program closes in order
        return program.waitForFinished(15000) && program.exitStatus() == QProcess::NormalExit;
    }
    QProcess program;
    QString log;
    qsizetype startsBefore = 0;
};

// The graph file's point count (line 2) and its time labels.
struct GraphFile {
    int count = -1;
    QStringList labels;
};
GraphFile graphFile(const QString& path)
{
    const QList<QByteArray> lines = readFile(path).split('\n');
    GraphFile f;
    if (lines.size() < 64)
        return f;
    f.count = lines[1].trimmed().toInt();
    for (int i = 63; i < lines.size(); i += 11)
        f.labels << QString::fromLatin1(lines[i]).trimmed();
    return f;
}

TEST(GraphsProcess, PointsSurviveARestartWithTheGapFilled)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir home;
    QFile ini(home.filePath("Ostrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nHasRun=True\r\n");
    ini.close();
    // Station times near the computer's, so its clock check stays quiet.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime base(now.date(), QTime(now.time().hour(), now.time().minute()));
    const QDateTime start = base.addSecs(-15 * 60);
    auto send = [&](const QDateTime& t) {
        pty.send(stationsim::makeBlock(stationsim::readingAt(t)));
        QTest::qWait(400);
    };

    {
        ProgramRun run(home, pty);
        ASSERT_TRUE(run.ready());
        // Points at 0:30 and 1:30; a block that comes while another is
        // being handled is dropped, so each minute's seconds 30..39 get a few.
        for (int s : {0, 5, 10, 15, 20, 30, 32, 34, 36, 50, 70, 90, 92, 94, 96})
            send(start.addSecs(s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(home.filePath("rnslm.dat")); }, 5000));
        ASSERT_TRUE(run.stop());
    }
    const GraphFile first = graphFile(home.filePath("grafdata.dat"));
    ASSERT_EQ(first.count, 2) << first.labels.join(" | ").toStdString();
    EXPECT_TRUE(first.labels[1].startsWith(start.addSecs(30).toString("HH:mm:ss"))) << first.labels[1].toStdString();
    EXPECT_TRUE(first.labels[2].startsWith(start.addSecs(90).toString("HH:mm:ss"))) << first.labels[2].toStdString();

    {
        ProgramRun run(home, pty);
        ASSERT_TRUE(run.ready());
        // Ten minutes on: the load fills the eight minutes after the newest
        // point and adds the current one.
        for (int s = 600; s <= 620; s += 4)
            send(start.addSecs(s));
        ASSERT_TRUE(run.stop());
    }
    const GraphFile second = graphFile(home.filePath("grafdata.dat"));
    ASSERT_EQ(second.count, 2 + 8 + 1) << second.labels.join(" | ").toStdString();
    EXPECT_EQ(second.labels[1], first.labels[1]);
    EXPECT_EQ(second.labels[2], first.labels[2]);
    for (int p = 3; p <= 10; ++p)
        EXPECT_EQ(second.labels[p], "??") << p;
    EXPECT_TRUE(second.labels[11].startsWith(start.addSecs(600).toString("HH:mm"))) << second.labels[11].toStdString();
}

}  // namespace
