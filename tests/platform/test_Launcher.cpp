// The desktop launcher opens a file with the desktop's opener found on PATH,
// and says so when there is none, or when the opener ends without opening it.
#include "platform/Launcher.h"
#include "support/StandInOpener.h"
#include "support/WaitLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

class PathScope {
public:
    explicit PathScope(const QByteArray& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path); }
    ~PathScope() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

TEST(DesktopLauncher, OpensAFileWithTheOpenerOnThePath)
{
    QTemporaryDir bin, files;
    const QString doc = files.filePath("plogtemp.log");
    QFile(doc).open(QIODevice::WriteOnly);
    platform::DesktopLauncher launcher;
    EXPECT_EQ(launcher.documentOpener(), "xdg-open");
    {
        PathScope path(bin.path().toLocal8Bit());  // no opener
        EXPECT_FALSE(launcher.openDocument(doc));
    }
    const QString opened = files.filePath("opened.txt");
    const QByteArray to = QFile::encodeName(opened);
    const StandInOpener opener("printf '%s' \"$1\" > '" + to + ".part'\nmv '" + to + ".part' '" + to + "'\n");
    ASSERT_TRUE(opener.valid());
    EXPECT_FALSE(launcher.openDocument(files.filePath("missing.log")));
    ASSERT_TRUE(launcher.openDocument(doc));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, HungMs));
    QFile got(opened);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(got.readAll()), doc);
}

QString emptyDocument(const QTemporaryDir& files)
{
    const QString doc = files.filePath(QStringLiteral("ostrel-help.html"));
    QFile(doc).open(QIODevice::WriteOnly);
    return doc;
}

// A file's path as a shell word.
QByteArray quoted(const QString& path)
{
    return "'" + QFile::encodeName(path) + "'";
}

pid_t pidIn(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toLongLong()) : 0;
}

// How the opener ends decides what the caller is told, once and only later:
// nothing for status 0, the status otherwise, a crash, or a start that failed
// (an interpreter that is not there).
TEST(DesktopLauncher, AnOpenerThatEndsBadlyIsToldAndOneThatOpensIsNot)
{
    struct Ending {
        const char* name;
        QByteArray script;
        QString why;  // empty: nothing told
        bool whyIsPrefix = false;
    };
    const Ending endings[] = {
        {"opened", "exit 0\n", {}},
        {"no browser", "exit 3\n", "xdg-open ended with status 3"},
        {"action failed", "exit 4\n", "xdg-open ended with status 4"},
        {"killed", "kill -9 $$\n", "xdg-open ended abnormally"},
        {"no interpreter", "#!/nonexistent/ostrel-shell\nexit 0\n", "xdg-open could not be started: ", true},
    };
    QTemporaryDir files;
    const QString doc = emptyDocument(files);
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        StandInOpener opener(e.script);
        ASSERT_TRUE(opener.valid());
        platform::DesktopLauncher launcher;
        QStringList told;
        ASSERT_TRUE(launcher.openDocument(doc, [&told](const QString& why) { told << why; }));
        EXPECT_TRUE(told.isEmpty());  // never from within openDocument
        ASSERT_TRUE(openersSettled(launcher));
        if (e.why.isEmpty()) {
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(told.size(), 1);
            if (e.whyIsPrefix)
                EXPECT_TRUE(told[0].startsWith(e.why)) << told[0].toStdString();
            else
                EXPECT_EQ(told[0], e.why);
        }
    }
}

// An opener that runs on (xdg-open waiting for the viewer it started) is not
// told as failed while it runs, and its end is still watched.
TEST(DesktopLauncher, AnOpenerStillRunningIsWatchedUntilItEnds)
{
    QTemporaryDir files;
    const QString doc = emptyDocument(files);
    const QString running = files.filePath(QStringLiteral("running"));
    const QString release = files.filePath(QStringLiteral("release"));
    StandInOpener opener("touch " + quoted(running) + "\nwhile [ ! -e " + quoted(release)
                         + " ]; do sleep 0.05; done\nexit 3\n");
    ASSERT_TRUE(opener.valid());
    platform::DesktopLauncher launcher;
    QStringList told;
    ASSERT_TRUE(launcher.openDocument(doc, [&told](const QString& why) { told << why; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(running); }, HungMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.openersRunning(), 1);
    EXPECT_TRUE(told.isEmpty());
    QFile(release).open(QIODevice::WriteOnly);
    ASSERT_TRUE(openersSettled(launcher));
    EXPECT_EQ(told, QStringList{QStringLiteral("xdg-open ended with status 3")});
}

// A launcher destroyed while its opener runs leaves the opener and the
// viewer it started (in a session of its own, away from the program's
// terminal) running; the opener's end is still collected, and told to nobody.
TEST(DesktopLauncher, AnOpenerOutlivesItsLauncherAndIsStillCollected)
{
    QTemporaryDir files;
    const QString doc = emptyDocument(files);
    const QString viewerPid = files.filePath(QStringLiteral("viewer.pid"));
    const QString openerPid = files.filePath(QStringLiteral("opener.pid"));
    const QString release = files.filePath(QStringLiteral("release"));
    StandInOpener opener("sleep 600 &\necho $! > " + quoted(viewerPid + ".part") + "\necho $$ > " + quoted(openerPid)
                         + "\nmv " + quoted(viewerPid + ".part") + " " + quoted(viewerPid) + "\nwhile [ ! -e "
                         + quoted(release) + " ]; do sleep 0.05; done\nexit 3\n");
    ASSERT_TRUE(opener.valid());
    auto launcher = std::make_unique<platform::DesktopLauncher>();
    QStringList told;
    ASSERT_TRUE(launcher->openDocument(doc, [&told](const QString& why) { told << why; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(viewerPid); }, HungMs));
    const pid_t viewer = pidIn(viewerPid), started = pidIn(openerPid);
    ASSERT_GT(viewer, 0);
    ASSERT_GT(started, 0);
    EXPECT_EQ(::getsid(viewer), started);
    EXPECT_NE(::getsid(viewer), ::getsid(0));
    launcher.reset();
    EXPECT_EQ(::kill(started, 0), 0);
    EXPECT_EQ(::kill(viewer, 0), 0);
    QFile(release).open(QIODevice::WriteOnly);
    // Ended and reaped: no zombie is left behind.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(started, 0) != 0; }, HungMs));
    EXPECT_EQ(::kill(viewer, 0), 0);
    ::kill(viewer, SIGKILL);
    bool passed = false;
    QObject marker;
    QMetaObject::invokeMethod(&marker, [&passed] { passed = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&passed] { return passed; }, HungMs));
    EXPECT_TRUE(told.isEmpty());
}

}  // namespace
