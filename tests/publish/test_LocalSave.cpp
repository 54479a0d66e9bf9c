// The local-save copy: the pages under their web names and the data files
// into the Local Save folder, a file held by another program skipped, and a
// folder that cannot be used or a page name that cannot be made reported
// once, with nothing more copied.
#include "support/ProgramFixture.h"

#include "publish/LocalSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Each test starts with local save on, padded page and folder names, and a set of page, data and
// template files in the program's folder.
class LocalSave : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        FtpSettings& f = p->settings.internet.ftp;
        f.LocalSave = true;
        f.FTPRemoteFile = QStringLiteral(" index.html ");
        // The surrounding spaces in both settings show that they are trimmed before use.
        f.LocalPath = " " + target.path() + " ";
        // myhtml.html is a template, so it is never among the copied files.
        for (const char* name : {"osrxauto.html", "osrxauto1.html", "index150.html", "wx.wml", "ostrelraw.txt",
                                 "OstrelData.csv", "myhtml.html"})
            write(name, QByteArray("content of ") + name);
    }

    // Names are sorted, which lets the tests compare with a fixed list.
    QStringList copied() const { return QDir(target.path()).entryList(QDir::Files, QDir::Name); }
    QStringList notices() const
    {
        QStringList out;
        for (const BalloonNotice& n : raised)
            out << n.title + ": " + n.text;
        return out;
    }

    QTemporaryDir target;
};

// osrxauto.html and osrxauto1.html arrive as index.html and index1.html, while index150.html and
// the data files keep their names.
TEST_F(LocalSave, PagesUnderTheirWebNamesAndTheDataFiles)
{
    LocalSaveCopy(p->publish);
    EXPECT_EQ(copied(), QStringList({"OstrelData.csv", "index.html", "index1.html", "index150.html", "ostrelraw.txt",
                                     "wx.wml"}));
    QFile page(target.filePath("index1.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), "content of osrxauto1.html");
    EXPECT_TRUE(notices().isEmpty());
    // A run without errors writes no program log.
    EXPECT_FALSE(QFile::exists(file("osrprog.log")));
    EXPECT_TRUE(p->publishing.upload.LocalWritten);
}

TEST_F(LocalSave, AFileHeldByAnotherProgramIsSkippedSilently)
{
    // The old wx.wml is locked, so a copy that overwrote it would show as changed content.
    QFile old(target.filePath("wx.wml"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const int fd = ::open(QFile::encodeName(target.filePath("wx.wml")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    LocalSaveCopy(p->publish);
    ::close(fd);
    QFile kept(target.filePath("wx.wml"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    EXPECT_TRUE(copied().contains("ostrelraw.txt"));
    EXPECT_TRUE(notices().isEmpty());
}

TEST_F(LocalSave, AFolderThatCannotBeUsedStopsTheRunWithOneReport)
{
    // A missing subfolder, "C:\\" and an empty path each give the same single notice and "Path not
    // found" log line.
    for (const QString& folder : {target.filePath("missing"), QStringLiteral("C:\\"), QString()}) {
        SCOPED_TRACE(folder.toStdString());
        // The log and the notices are cleared on every pass, so each folder is held to exactly one
        // report.
        QFile::remove(file("osrprog.log"));
        raised.clear();
        p->settings.internet.ftp.LocalPath = folder;
        LocalSaveCopy(p->publish);
        EXPECT_TRUE(copied().isEmpty());
        EXPECT_EQ(notices(),
                  QStringList{"Local Save Error: Error saving files locally .... check the program log for details"});
        const QStringList log = logLines();
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains(" Local file save error: Path not found")) << log[0].toStdString();
        // LocalWritten is set even when the run stops on the folder error.
        EXPECT_TRUE(p->publishing.upload.LocalWritten);
    }
}

TEST_F(LocalSave, APageNameWithoutADotIsAnError)
{
    // A remote name without a dot makes the page name fail with error 9 before anything is copied.
    p->settings.internet.ftp.FTPRemoteFile = QStringLiteral("index");
    LocalSaveCopy(p->publish);
    EXPECT_TRUE(copied().isEmpty());
    const QStringList shown = notices();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Ostrel Error: Error 9 Subscript out of range")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("\r\n Writing files locally."));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].contains(" Local file save error: 9 Subscript out of range"));
}

}  // namespace
