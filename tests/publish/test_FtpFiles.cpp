// The rules of what an FTP session sends and how its replies are logged:
// the pages' remote names, the age of a file, the additional files' turn,
// the names and paths of the user's lists, the connection results' texts
// and the reply log's columns.
#include "publish/FtpEvents.h"
#include "publish/FtpLog.h"
#include "publish/FtpFiles.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace publish;

namespace {

TEST(FtpFiles, PageRemoteNames)
{
    const struct {
        const char* remote;
        int page;
        const char* name;
    } cases[] = {
        {"index.html", 0, "index.html"},  {"index.html", 1, "index1.html"},   {"index.html", 99, "index99.html"},
        {" my.page.html ", 0, "my.page"}, {"my.page.html", 3, "my3.page"},    {"index", 0, ""},
        {"", 2, ""},                      {".html", 5, "5.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ftpPageName(c.remote, c.page), c.name) << c.remote << " " << c.page;
}

TEST(FtpFiles, AgeCountsMinuteBoundaries)
{
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 1, 0), Qt::UTC);
    EXPECT_EQ(ageInMinutes(now.addSecs(-1), now), 1);  // 10:00:59 is a minute old at 10:01:00
    EXPECT_EQ(ageInMinutes(now, now.addSecs(59)), 0);
    EXPECT_EQ(ageInMinutes(now.addSecs(-600), now), 10);
    EXPECT_EQ(ageInMinutes(now.addSecs(120), now), -2);  // a file from the future is young
}

TEST(FtpFiles, AdditionalFilesEveryNthSession)
{
    const struct {
        const char* setting;
        const char* sends;  // sessions 1..7
    } cases[] = {
        {"3", "X..X..X"}, {"3 uploads", "X..X..X"}, {"0", "XXXXXXX"}, {"1", "XXXXXXX"},
        {"", "XXXXXXX"},  {"2", "X.X.X.X"},         {"abc", "XXXXXXX"},
    };
    for (const auto& c : cases) {
        int addupcount = 1;  // as at start-up
        QString sends;
        for (int i = 0; i < 7; ++i)
            sends += additionalFilesDue(addupcount, c.setting) ? 'X' : '.';
        EXPECT_EQ(sends, c.sends) << c.setting;
    }
}

TEST(FtpFiles, ListedPathsAndTheirRemoteNames)
{
    EXPECT_EQ(additionalFilePaths("  /a/b.txt ,  /c d/e.dat ,, "), QStringList({"/a/b.txt", "/c d/e.dat"}));
    EXPECT_EQ(additionalFilePaths(" /one.txt "), QStringList{"/one.txt"});
    EXPECT_TRUE(additionalFilePaths("   ").isEmpty());
    EXPECT_EQ(uploadListPaths(" /a.txt \r\n\r\n/b c.txt\n  /d.txt"), QStringList({"/a.txt", "/b c.txt", "/d.txt"}));
    EXPECT_TRUE(uploadListPaths("").isEmpty());

    const struct {
        const char* path;
        const char* name;
    } names[] = {
        {"/home/u/cam/shot.jpg", "shot.jpg"}, {"C:\\Web\\Cam\\shot.jpg", "shot.jpg"}, {"/x/y\\z.txt", "z.txt"},
        {"plain.txt", "plain.txt"},           {"/home/u/", ""},                       {"/home/..", ""},
        {"/tmp/a\tb", ""},
    };
    for (const auto& n : names)
        EXPECT_EQ(listedRemoteName(n.path), n.name) << n.path;
}

TEST(FtpEvents, ConnectResultTexts)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {{4009, "Login Refused"},    {5001, "Unknown Host"},     {5002, "No Reply"},
                 {5004, "Connect Rejected"}, {5007, "Timed out"},        {6001, "Unexpected Answer"},
                 {1234, "1234"},             {3000, "3000"}};
    for (const auto& c : cases)
        EXPECT_EQ(connectResultText(c.code), c.text);
}

TEST(FtpEvents, ReplyLogLinesInPrintZones)
{
    // The number from column 1 with a blank for its sign, the texts at the
    // zone boundaries (columns 15, 29, ...).
    EXPECT_EQ(replyLogLine(220, "OK", "ready"), QByteArray(" 220          OK            ready\r\n"));
    // An empty second text still moves to its zone.
    EXPECT_EQ(replyLogLine(226, "226 Transfer complete.", ""),
              QByteArray(" 226          226 Transfer complete.").leftJustified(42, ' ') + "\r\n");
    EXPECT_EQ(replyLogLine(-5, "a", "b"), QByteArray("-5            a             b\r\n"));
    // A first text that reaches a boundary pushes the second to the next one.
    EXPECT_EQ(replyLogLine(1, "12345678901234", "x").indexOf('x'), 42);
}

}  // namespace
