/*
 * Checks the record-file helpers. Appending writes the header only when it creates the file, and
 * ends a broken last line before adding a record. Moving a file into an archive picks a numbered
 * name rather than replace a file already there. A writer killed mid-append never leaves part of a
 * record. For the last check the test binary starts itself as a child running the writer entry
 * point, kills it at random moments, and then reads back the file all runs appended to.
 */
#include "records/RecordFiles.h"

#include "platform/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Written once, when the file is created; every line after it must be a whole record.
const QByteArray KillHeader = "This is a header line\r\n\r\nDATE,MONTH,VALUES\r\n";

// The same 40-field record every time, so each line read back can be compared byte for byte.
QByteArray killRecord()
{
    QByteArray line = "31,January";
    for (int i = 0; i < 40; ++i)
        line += ",+" + QByteArray::number(i) + ".5";
    return line + "\r\n";
}

TEST(RecordFiles, AppendPutsTheHeaderFirstAndEndsABrokenLastLine)
{
    using Append = records::AppendResult (*)(const QString&, const QByteArray&, const QByteArray&);
    // Both append functions must keep the same behaviour for header, creation flag and mending.
    for (Append append : {&platform::appendLines, &records::appendRecordWhole}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("almanac");
        auto r = append(path, "1,a\r\n", "head\r\n");
        EXPECT_TRUE(r.ok && r.created && !r.mendedLastLine);
        r = append(path, "2,b\r\n", "head\r\n");
        EXPECT_TRUE(r.ok && !r.created);
        EXPECT_EQ(platform::readFile(path), "head\r\n1,a\r\n2,b\r\n");

        // A line with no CRLF, as a write cut short would leave.
        platform::appendLines(path, "3,partial");
        r = append(path, "4,d\r\n", "head\r\n");
        // The next append first ends the broken line, then adds its own record on a line of its
        // own.
        EXPECT_TRUE(r.ok && r.mendedLastLine);
        EXPECT_EQ(platform::readFile(path), "head\r\n1,a\r\n2,b\r\n3,partial\r\n4,d\r\n");
        // The append leaves no other file behind in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"almanac"});

        // Missing folders make the append fail with an error text.
        r = append(dir.filePath("no/such/folder/file"), "x\r\n", {});
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(RecordFiles, MovingToAnArchiveNeverReplacesOne)
{
    QTemporaryDir dir;
    auto put = [&](const QString& name, const QByteArray& data) { platform::replaceFile(dir.filePath(name), data); };
    put("osextreme.log", "march");
    auto r = records::moveWithoutReplacing(dir.filePath("osextreme.log"), dir.path(), "alMarch26.csv");
    EXPECT_TRUE(r.ok && !r.suffixed);
    EXPECT_EQ(r.fileName, "alMarch26.csv");

    put("osextreme.log", "second march");
    put("alMarch26-2.csv", "older copy");
    // alMarch26.csv and alMarch26-2.csv both exist, so the move takes -3 and leaves both
    // untouched.
    r = records::moveWithoutReplacing(dir.filePath("osextreme.log"), dir.path(), "alMarch26.csv");
    EXPECT_TRUE(r.ok && r.suffixed);
    EXPECT_EQ(r.fileName, "alMarch26-3.csv");
    EXPECT_EQ(platform::readFile(dir.filePath("alMarch26.csv")), "march");
    EXPECT_EQ(platform::readFile(dir.filePath("alMarch26-2.csv")), "older copy");
    EXPECT_EQ(platform::readFile(dir.filePath("alMarch26-3.csv")), "second march");
    EXPECT_FALSE(QFile::exists(dir.filePath("osextreme.log")));

    // The source was moved away above, so a second move has nothing to move and fails.
    r = records::moveWithoutReplacing(dir.filePath("osextreme.log"), dir.path(), "alApril26.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

// The writer of the kill test: started by the test below as a process of its
// own, it appends records as the almanac does until it is killed. In a normal
// run it does nothing.
TEST(RecordFilesKillWriter, EntryPoint)
{
    // Only the kill test sets this variable; without it the entry point returns at once.
    const QByteArray path = qgetenv("OSTREL_KILL_TEST_FILE");
    if (path.isEmpty())
        return;
    const QByteArray record = killRecord();
    const QString file = QString::fromLocal8Bit(path);
    // Appends without end; only the kill stops it.
    for (;;)
        records::appendRecordWhole(file, record, KillHeader);
}

TEST(RecordFiles, AKilledWriterNeverLeavesAPartialRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("osextreme.log");
    auto* rng = QRandomGenerator::global();
    for (int run = 0; run < 12; ++run) {
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OSTREL_KILL_TEST_FILE", path);
        // The offscreen platform lets the child start without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        writer.setProcessEnvironment(env);
        // The child is this same test binary, filtered to the writer entry point.
        writer.setProgram(QCoreApplication::applicationFilePath());
        writer.setArguments({"--gtest_filter=RecordFilesKillWriter.EntryPoint"});
        writer.setStandardOutputFile(QProcess::nullDevice());
        writer.setStandardErrorFile(QProcess::nullDevice());
        writer.start();
        ASSERT_TRUE(writer.waitForStarted(10000));
        const qint64 before = QFileInfo(path).size();
        // Waits, up to about ten seconds, until the file grows, so the kill comes while the child
        // is writing.
        for (int i = 0; i < 10000 && QFileInfo(path).size() <= before; ++i)
            QThread::msleep(1);
        // A random delay of up to 3 ms varies where in an append the kill lands.
        QThread::usleep(rng->bounded(3000));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
    }
    const QByteArray data = platform::readFile(path);
    ASSERT_TRUE(data.startsWith(KillHeader));
    ASSERT_TRUE(data.endsWith("\r\n"));
    // The last element after the split is the empty text after the final '\n', so the loop below
    // stops short of it.
    const QList<QByteArray> lines = data.mid(KillHeader.size()).split('\n');
    const QByteArray record = killRecord();
    int whole = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_EQ(lines[i] + '\n', record) << "line " << i;
        ++whole;
    }
    // Each run waited for the file to grow, so twelve runs leave at least twelve records.
    EXPECT_GE(whole, 12);
}

}  // namespace
