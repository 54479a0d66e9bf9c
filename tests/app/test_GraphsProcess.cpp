// The real program keeps its graphs across a restart: fed station blocks on
// a pseudo-terminal it takes a point a minute, writes them to grafdata.dat
// when a signal closes it, and the next run loads them with the minutes it
// was not running filled in.
#include "platform/Files.h"
#include "support/LanPorts.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "support/RelayPeer.h"
#include "tools/stationsim/Encoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The graph file's point count (line 2) and its time labels.
struct GraphFile {
    int count = -1;
    QStringList labels;
};
GraphFile graphFile(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    GraphFile f;
    if (lines.size() < 64)
        return f;
    f.count = lines[1].trimmed().toInt();
    for (int i = 63; i < lines.size(); i += 11)
        f.labels << QString::fromLatin1(lines[i]).trimmed();
    return f;
}

// The program relays every block it has handled to a peer of the test, so
// each block goes out once the one before has been taken (a block that comes
// while another is handled is dropped); a run is under way once its first
// block is relayed.
TEST(GraphsProcess, PointsSurviveARestartWithTheGapFilled)
{
    LanPortsLock lock;
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    RelayPeer peer(QStringLiteral("127.0.0.22"));
    ASSERT_TRUE(peer.ok());
    const QString address = QStringLiteral("127.0.0.21");
    QTemporaryDir home;
    writeProgramSettings(home.path(), peer.settings());
    // Station times near the computer's, so its clock check stays quiet.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime base(now.date(), QTime(now.time().hour(), now.time().minute()));
    const QDateTime start = base.addSecs(-15 * 60);
    auto send = [&](const QDateTime& t) {
        return sendHandled(pty, peer, stationsim::makeBlock(stationsim::readingAt(t)), HungMs);
    };

    {
        ProgramRun run(home.path());
        run.start(pty.portPath(), address);
        ASSERT_TRUE(run.started());
        // Points at 0:30 and 1:30; each minute's seconds 30..39 get a few.
        for (int s : {0, 5, 10, 15, 20, 30, 32, 34, 36, 50, 70, 90, 92, 94, 96})
            ASSERT_TRUE(send(start.addSecs(s))) << s;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(run.path("rnslm.dat")); }, HungMs));
        ASSERT_TRUE(run.stop());
    }
    const GraphFile first = graphFile(platform::readFile(home.filePath("grafdata.dat")));
    ASSERT_EQ(first.count, 2) << first.labels.join(" | ").toStdString();
    EXPECT_TRUE(first.labels[1].startsWith(start.addSecs(30).toString("HH:mm:ss"))) << first.labels[1].toStdString();
    EXPECT_TRUE(first.labels[2].startsWith(start.addSecs(90).toString("HH:mm:ss"))) << first.labels[2].toStdString();

    {
        ProgramRun run(home.path());
        run.start(pty.portPath(), address);
        ASSERT_TRUE(run.started());
        // Ten minutes on: the load fills the eight minutes after the newest
        // point and adds the current one.
        for (int s = 600; s <= 620; s += 4)
            ASSERT_TRUE(send(start.addSecs(s))) << s;
        ASSERT_TRUE(run.stop());
    }
    const GraphFile second = graphFile(platform::readFile(home.filePath("grafdata.dat")));
    ASSERT_EQ(second.count, 2 + 8 + 1) << second.labels.join(" | ").toStdString();
    EXPECT_EQ(second.labels[1], first.labels[1]);
    EXPECT_EQ(second.labels[2], first.labels[2]);
    for (int p = 3; p <= 10; ++p)
        EXPECT_EQ(second.labels[p], "??") << p;
    EXPECT_TRUE(second.labels[11].startsWith(start.addSecs(600).toString("HH:mm"))) << second.labels[11].toStdString();
}

}  // namespace
