// The desktop launcher opens a file with the desktop's opener found on PATH,
// and says so when there is none.
#include "platform/Launcher.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.toLocal8Bit() + ".part'\nmv '" + opened.toLocal8Bit()
                 + ".part' '" + opened.toLocal8Bit() + "'\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    PathScope path(bin.path().toLocal8Bit() + ":/usr/bin:/bin");
    EXPECT_FALSE(launcher.openDocument(files.filePath("missing.log")));
    ASSERT_TRUE(launcher.openDocument(doc));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, HungMs));
    QFile got(opened);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(got.readAll()), doc);
}

}  // namespace
