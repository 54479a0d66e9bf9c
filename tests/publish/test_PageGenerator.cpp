// A page run: the raw data file, pages 0 to 199, the WML page, the guard.
#include "PublishWorld.h"

#include "publish/PageGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

using namespace publish;

namespace {

// Each test gets a fresh folder, a London time zone, a fixed clock time and an error policy that
// has already met a first error.
class PageGenerator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        world.folder = dir.path();
        world.clock.dtvar = QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9));
    }

    // Every line the run logs is collected in logged, so tests can count lines and check their
    // text.
    PageRunResult run(const QString& remote = QStringLiteral("index.html"))
    {
        const TagContext tags = world.context();
        return genhtml(PageRun{dir.path(), remote, true, tags, world.state, world.cc, policy,
                               [this](const QString& line) { logged << line; }});
    }

    void write(const QString& name, const QByteArray& data) const
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& name) const { return QFile::exists(dir.filePath(name)); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    PublishLocale locale;
    // London's offset at the fixed time is zero, so the local 18:05:09 appears as "18:05:09 UTC"
    // in the raw line.
    TimeZoneScope tz{"Europe/London"};
    QTemporaryDir dir;
    PublishWorld world;
    // Because a first error has already been met, a clean run must not leave DuplicateError set.
    ErrorPolicyHost policy = [] {
        ErrorPolicyHost h;
        h.firstErrorMet();  // a first error met before the run
        return h;
    }();
    QStringList logged;
};

TEST_F(PageGenerator, PagesZeroTo99ReplaceTheirOutputsAndLeaveNoWorkFiles)
{
    write("myhtml.html", "<p>Temp ~~WEBOUTTEMP~~ now</p>\r\n");
    // A tag opened with three tildes is left as written, and "~X0123456789~~" comes out empty.
    write("myhtml7.html", "~~WEBTIMENOW~~|~~~WEBOUTTEMP~~|/~user/pics/a.jpg|~X0123456789~~|end~");
    write("myhtml99.html", "");
    write("osrxauto7.html", "old page 7");
    const PageRunResult r = run();
    EXPECT_EQ(r.pages, 3);
    EXPECT_EQ(r.failures, 0);
    EXPECT_EQ(read("osrxauto.html"), "<p>Temp +12.3 \xB0" "C now</p>\r\n");
    EXPECT_EQ(read("osrxauto7.html"), "18:05:09|~~~WEBOUTTEMP~~|/~user/pics/a.jpg||end~");
    EXPECT_EQ(read("osrxauto99.html"), "");
    // The listing holds no temphtml work files but does hold the raw file that the run also
    // writes.
    EXPECT_EQ(files(), QStringList({"myhtml.html", "myhtml7.html", "myhtml99.html", "osrxauto.html",
                                    "osrxauto7.html", "osrxauto99.html", "ostrelraw.txt"}));
    EXPECT_FALSE(policy.DuplicateError());
    EXPECT_TRUE(logged.isEmpty()) << logged.join("|").toStdString();
}

// A template in UTF-8 (or declaring it) makes a UTF-8 page, its values in
// UTF-8 too; a Windows-1252 one in the same run stays 8-bit.
TEST_F(PageGenerator, EachPageIsWrittenInItsTemplatesCharset)
{
    write("myhtml.html", "<p>Caf\xC3\xA9 ~~WEBOUTTEMP~~</p>\r\n");
    // \xE9 alone is Windows-1252, so this page stays 8-bit while the UTF-8 page beside it does
    // not.
    write("myhtml1.html", "<p>Caf\xE9 ~~WEBOUTTEMP~~</p>\r\n");
    write("myhtml2.html", "<meta charset=\"utf-8\"><p>~~WEBOUTTEMP~~</p>");
    write("myhtml3.html", "<p>~~WEBOUTTEMP~~</p>");
    // The XML declaration makes the WML page UTF-8; the degree of the temperature is still written
    // as "Deg.".
    write("ostrelwap.wml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p>~~WEBOUTTEMP~~ \xC2\xB0</p>");
    const PageRunResult r = run();
    EXPECT_EQ(r.pages, 4);
    EXPECT_EQ(read("osrxauto.html"), "<p>Caf\xC3\xA9 +12.3 \xC2\xB0" "C</p>\r\n");
    EXPECT_EQ(read("osrxauto1.html"), "<p>Caf\xE9 +12.3 \xB0" "C</p>\r\n");
    EXPECT_EQ(read("osrxauto2.html"), "<meta charset=\"utf-8\"><p>+12.3 \xC2\xB0" "C</p>");
    EXPECT_EQ(read("osrxauto3.html"), "<p>+12.3 \xB0" "C</p>");
    EXPECT_EQ(read("wx.wml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p>+12.3 Deg.C \xC2\xB0</p>");
}

TEST_F(PageGenerator, ARemovedTemplateTakesItsPageAndWorkFileAlong)
{
    write("myhtml3.html", "three");
    run();
    EXPECT_EQ(read("osrxauto3.html"), "three");
    QFile::remove(dir.filePath("myhtml3.html"));
    // Leftover work files for page 3, page 150 and the unnumbered page are all removed by the next
    // run.
    write("temphtml3.html", "left over");
    write("temphtml150.html", "left over");
    write("temphtml.html", "left over");
    run();
    EXPECT_FALSE(exists("osrxauto3.html"));
    EXPECT_FALSE(exists("temphtml3.html"));
    EXPECT_FALSE(exists("temphtml150.html"));
    EXPECT_FALSE(exists("temphtml.html"));
}

TEST_F(PageGenerator, Pages100To199TakeTheRemoteFileName)
{
    write("myhtml150.html", "page ~~WEBDATENOW~~");
    write("myhtml100.html", "hundred");
    // "index" gets ".html" appended, the number goes before the first dot ("my.page.html" becomes
    // "my150.page"), padding is trimmed and an empty extension is kept ("weather.").
    const struct {
        const char* remote;
        const char* page150;
    } names[] = {
        {"index.html", "index150.html"},
        {"  index.htm  ", "index150.htm"},
        {"my.page.html", "my150.page"},
        {"index", "index150.html"},
        {"weather.", "weather150."},
    };
    for (const auto& n : names) {
        const PageRunResult r = run(QString::fromLatin1(n.remote));
        // Two pages are built from the templates numbered 100 and 150.
        EXPECT_EQ(r.pages, 2) << n.remote;
        EXPECT_EQ(read(n.page150), "page 13") << n.remote;
        EXPECT_FALSE(exists("temphtml150.html"));
        EXPECT_EQ(remotePageName(QString::fromLatin1(n.remote), 150), n.page150);
    }
    EXPECT_EQ(read("index100.html"), "hundred");
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(PageGenerator, AnUnsafeRemoteFileNameBuildsNoPageAndLogsOneLine)
{
    write("myhtml150.html", "page");
    write("myhtml151.html", "page");
    write("myhtml5.html", "five");
    // Separators, "..", control characters, line breaks, empty or blank names, and the names of
    // the program's own templates and work files are all refused.
    const QString unsafe[] = {
        "../index.html", "web/index.html", "web\\index.html", "in..dex.html", QString::fromLatin1("ind\x01" "ex.html"),
        "index.html\r\nx", "", "   ", "myhtml.html", "temphtml.html",
    };
    // A first run creates osrxauto5.html and the raw file, so the listing taken before each pass
    // in the loop is already steady.
    run("../first.html");
    for (const QString& remote : unsafe) {
        logged.clear();
        const QStringList before = files();
        const PageRunResult r = run(remote);
        // Only page 5 is built; pages 100 to 199 are skipped.
        EXPECT_EQ(r.pages, 1) << remote.toStdString();
        EXPECT_EQ(logged.size(), 1) << remote.toStdString();
        EXPECT_EQ(files(), before) << remote.toStdString();
        for (const QString& line : logged) {
            EXPECT_TRUE(line.startsWith(" Web pages 100 to 199 not generated"));
            // The rejected name's line breaks and control characters never reach the log line.
            EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')) || line.contains(QChar(1)));
        }
        EXPECT_TRUE(remotePageName(remote, 150).isEmpty()) << remote.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({"*150*"}, QDir::Files) == QStringList({"myhtml150.html"}));
    EXPECT_EQ(read("myhtml150.html"), "page");
    // Without a template in 100..199 a bad name is no news.
    QFile::remove(dir.filePath("myhtml150.html"));
    QFile::remove(dir.filePath("myhtml151.html"));
    logged.clear();
    // With no template numbered 100 to 199, a bad remote name is logged by nobody.
    run("../x.html");
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(PageGenerator, WmlPageWritesDegreesAsTextAndStaysWhenItsTemplateGoes)
{
    write("ostrelwap.wml", "<p>T ~~WEBOUTTEMP~~ D ~~WEBWINDGSD~~ 5\xB0 text</p>\r\n");
    PageRunResult r = run();
    EXPECT_TRUE(r.wmlWritten);
    EXPECT_EQ(r.pages, 0);
    // The wind tag gives "225 Deg. (SW)", and the 0xB0 byte written in the template itself is
    // kept.
    EXPECT_EQ(read("wx.wml"), "<p>T +12.3 Deg.C D 225 Deg. (SW) 5\xB0 text</p>\r\n");
    EXPECT_FALSE(exists("tempwap.wml"));
    // Without its template the page keeps the previous wx.wml rather than deleting it.
    QFile::remove(dir.filePath("ostrelwap.wml"));
    r = run();
    EXPECT_FALSE(r.wmlWritten);
    EXPECT_EQ(read("wx.wml"), "<p>T +12.3 Deg.C D 225 Deg. (SW) 5\xB0 text</p>\r\n");
}

TEST_F(PageGenerator, RawDataLineAndThePeakGustsSinceThePreviousRun)
{
    run();
    expectGolden("ostrelraw-metric.txt", read("ostrelraw.txt"));
    const QList<QByteArray> fields = read("ostrelraw.txt").chopped(2).split('|');
    // The line is split on '|' after its CRLF is dropped, and it must hold 39 fields.
    ASSERT_EQ(fields.size(), 39);
    EXPECT_EQ(fields[14], "6.2");
    EXPECT_EQ(fields[27], "98");  // from the box "98% at 05:12"
    EXPECT_EQ(fields[37], "18:05:09 UTC");
    // The run resets both peak gusts to zero, so the next raw line reports a gust of 0.
    EXPECT_EQ(world.cc.rawpeakgust, 0);
    EXPECT_EQ(world.cc.webpeakgust, 0);
    run();
    EXPECT_EQ(read("ostrelraw.txt").split('|')[14], "0");
}

TEST_F(PageGenerator, RawFileHeldByAnotherProgramKeepsItsLineAndThePagesStillGo)
{
    write("ostrelraw.txt", "old line\r\n");
    write("myhtml.html", "page");
    // The raw file is locked, so the run must leave the old line alone, still write the page and
    // log nothing.
    const int fd = ::open(QFile::encodeName(dir.filePath("ostrelraw.txt")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const PageRunResult r = run();
    ::close(fd);
    EXPECT_FALSE(r.rawWritten);
    EXPECT_EQ(read("ostrelraw.txt"), "old line\r\n");
    EXPECT_EQ(read("osrxauto.html"), "page");
    EXPECT_TRUE(logged.isEmpty());
}

}  // namespace
