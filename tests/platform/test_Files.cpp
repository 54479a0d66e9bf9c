#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

unsigned modeOf(const QString& path)
{
    struct stat st{};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

TEST(Files, ReplaceWritesWholeFilesAndKeepsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    ASSERT_TRUE(platform::replaceFile(path, "one", 0600));
    EXPECT_EQ(modeOf(path), 0600u);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    ASSERT_TRUE(platform::replaceFile(path, "two"));
    EXPECT_EQ(platform::readFile(path), "two");
    EXPECT_EQ(modeOf(path), 0604u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.html"});

    EXPECT_FALSE(platform::replaceFile(dir.filePath("no/such/folder/x"), "x"));
}

// The minute's outputs are replaced the same way: whole, keeping their mode,
// nothing left beside them.
TEST(Files, OutputsAreReplacedWholeAndKeepTheirPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OstrelData.txt");
    ASSERT_TRUE(platform::replaceOutputFile(path, "one\r\n"));
    EXPECT_EQ(modeOf(path), 0644u);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(platform::replaceOutputFile(path, "two\r\n"));
    EXPECT_EQ(platform::readFile(path), "two\r\n");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"OstrelData.txt"});
    EXPECT_FALSE(platform::replaceOutputFile(dir.filePath("no/such/folder/x"), "x"));
}

TEST(Files, CopyAndAppend)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    EXPECT_FALSE(platform::copyFile(a, b));
    ASSERT_TRUE(platform::appendLines(a, "1\r\n").ok);
    ASSERT_TRUE(platform::appendLines(a, "2\r\n").ok);
    ASSERT_TRUE(platform::copyFile(a, b));
    bool ok = false;
    EXPECT_EQ(platform::readFile(b, &ok), "1\r\n2\r\n");
    EXPECT_TRUE(ok);
    platform::readFile(dir.filePath("missing"), &ok);
    EXPECT_FALSE(ok);
}

// A full disk stops a write part-way: the part written is cut back, so the
// log holds whole lines only; a line a kill left unfinished is ended before
// the next one, which then starts a line of its own.
TEST(Files, AppendsWriteWholeLinesOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("osrprog.log");
    const QByteArray first = "30 Jan 2027 10:14:00 Program started\r\n";
    ASSERT_TRUE(platform::appendLines(path, first).ok);

    // A file size limit stands in for the full disk: the write stops after
    // 10 bytes of the line.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = old;
    full.rlim_cur = rlim_t(first.size() + 10);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const platform::AppendResult r = platform::appendLines(path, "30 Jan 2027 10:14:30 Station data received\r\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(platform::readFile(path), first);

    // Room again: the next line follows the last whole one.
    ASSERT_TRUE(platform::appendLines(path, "30 Jan 2027 14:20:00 Program stopped\r\n").ok);
    EXPECT_EQ(platform::readFile(path), first + "30 Jan 2027 14:20:00 Program stopped\r\n");

    // A line broken off by a kill is ended first.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("30 Jan 2027 14:2");
    }
    const platform::AppendResult mended = platform::appendLines(path, "30 Jan 2027 14:30:00 Program started\r\n");
    EXPECT_TRUE(mended.ok && mended.mendedLastLine);
    EXPECT_EQ(platform::readFile(path), first + "30 Jan 2027 14:20:00 Program stopped\r\n30 Jan 2027 14:2\r\n"
                                                "30 Jan 2027 14:30:00 Program started\r\n");
}

// What the program reads is a regular file of a bounded size: a device or a
// pipe is refused at once, without waiting on it; so is a file beyond the
// limit. The kernel's files (of size 0) read to their end.
TEST(Files, ReadsAreOfRegularFilesOfABoundedSize)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("ostreTDay.log");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = dir.filePath("Ostrel.ini");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(platform::kMaxReadBytes + 1));
    }
    const QString limit = dir.filePath("limit");
    {
        QFile f(limit);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(platform::kMaxReadBytes));
    }
    const struct {
        QString path;
        bool ok;
        QString problem;
    } cases[] = {
        {"/dev/zero", false, "not a regular file"},
        {pipe, false, "not a regular file"},
        {dir.path(), false, "not a regular file"},
        {huge, false, QStringLiteral("larger than %1 bytes").arg(platform::kMaxReadBytes)},
        {dir.filePath("missing"), false, "No such file or directory"},
        {limit, true, {}},
        {"/proc/self/status", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        bool ok = !c.ok;
        QString problem = QStringLiteral("unchanged");
        const QByteArray data = platform::readFile(c.path, &ok, &problem);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(problem, c.problem);
        if (!ok) {
            EXPECT_TRUE(data.isEmpty());
        }
    }
    EXPECT_EQ(platform::readFile(limit).size(), platform::kMaxReadBytes);
    EXPECT_TRUE(platform::readFile("/proc/self/status").startsWith("Name:"));
    EXPECT_FALSE(platform::isFileInUse(pipe));  // no wait on the pipe here either
}

// Only the temporaries of the files named go, in the exact form a
// replacement makes them; everything else in the folder stays.
TEST(Files, StaleTemporariesOfTheNamedFilesAreRemoved)
{
    QTemporaryDir dir;
    auto make = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    };
    const QStringList stale{"Ostrel.ini.ZZZZZZ", "Ostrel.ini.a1B2c3", "sync.cfg.q9W8e7"};  // in name order
    const QStringList kept{"Ostrel.ini", "sync.cfg", "Ostrel.ini.a1B2c", "Ostrel.ini.a1B2c3d", "Ostrel.ini.a1-2c3",
                           "OSTREL.INI.a1B2c3", "notes.txt.backup", "xOstrel.ini.a1B2c3", "Ostrel.ini.a1B2c3.txt"};
    for (const QString& n : stale + kept)
        make(n);
    QDir(dir.path()).mkdir("sync.cfg.folder");
    ASSERT_TRUE(QFile::link(dir.filePath("Ostrel.ini"), dir.filePath("Ostrel.ini.linked")));

    // A replacement's own temporary name has the form looked for.
    ASSERT_TRUE(platform::replaceFile(dir.filePath("sync.cfg"), "new"));

    EXPECT_EQ(platform::removeStaleTemporaries(dir.path(), {"Ostrel.ini", "sync.cfg"}), stale);
    QStringList left = kept;
    left << "sync.cfg.folder" << "Ostrel.ini.linked";
    left.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), left);
    EXPECT_EQ(platform::removeStaleTemporaries(dir.path(), {"Ostrel.ini", "sync.cfg"}), QStringList());
}

}  // namespace
