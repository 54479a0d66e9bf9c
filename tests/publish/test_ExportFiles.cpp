// The per-minute export: OstrelData.txt and .csv, wxtext.txt.
#include "PublishWorld.h"

#include "publish/ExportFiles.h"
#include "formatting/ReadingFormat.h"
#include "support/Fakes.h"

#include "platform/Services.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace publish;

namespace {

// Holds a file the way another program would (an exclusive lock) for its lifetime.
class HeldFile {
public:
    // The descriptor is opened read-only and then given an exclusive flock; if open fails, fd_
    // stays negative and no lock is taken, so the export sees an ordinary file.
    explicit HeldFile(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    // Closing the descriptor drops the flock, so the file can be written again as soon as the
    // HeldFile leaves its scope.
    ~HeldFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_;
};

// Each test gets a fresh temporary folder and a world filled with metric values.
class ExportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Tags that name files resolve inside the temporary folder.
        world.folder = dir.path();
        // The services are copied with only the clock replaced, and the override is held for the
        // fixture's lifetime, so times the export reads come from FakeClock and its ticks can be
        // checked.
        platform::Services s = platform::services();
        s.clock = &clock;
        services_ = std::make_unique<platform::ServicesOverride>(s);
    }

    // The TagContext is rebuilt from the world on every call, so changes made to the world between
    // runs reach the next export; state and upload are passed along so the run can update cotime
    // and FTPMinutes.
    ExportResult run()
    {
        const TagContext tags = world.context();
        return GenDataFiles(ExportRun{dir.path(), tags, world.state, world.upload});
    }

    void write(const QString& name, const QByteArray& data) const
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    // An absent file reads as "<missing>", so a comparison tells a missing file from an empty one.
    QByteArray read(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The locale is declared first, so US English number texts are in force before the world is
    // filled and for the whole test.
    PublishLocale locale;
    QTemporaryDir dir;
    PublishWorld world;
    FakeClock clock;
    std::unique_ptr<platform::ServicesOverride> services_;
};

TEST_F(ExportFiles, DataLinesInBothUnitSetsAndWithSensorErrors)
{
    const ExportResult r = run();
    EXPECT_TRUE(r.txtWritten && r.csvWritten);
    EXPECT_FALSE(r.wxtextWritten);
    expectGolden("OstrelData-metric.txt", read("OstrelData.txt"));
    EXPECT_EQ(read("OstrelData.csv"), read("OstrelData.txt"));
    // chopped(2) drops the closing CRLF, so the last field doesn't carry the line end into the
    // count.
    EXPECT_EQ(read("OstrelData.txt").chopped(2).split(',').size(), kExportFields);

    // The export writes into the same folder, so this run overwrites the metric files.
    world.fill(PublishWorld::Units::Imperial);
    run();
    expectGolden("OstrelData-imperial.txt", read("OstrelData.txt"));

    world.fill(PublishWorld::Units::Metric);
    world.sensorErrors();
    // Boxes that show no number: a day's value never made, a box emptied,
    // a calm gust.
    using records::Box;
    world.ext.today[Box::TempMax].shows = qty::Shows::NoValidData;
    world.ext.today[Box::HumMax].shows = qty::Shows::Nothing;
    // A gust of 0.02 is formatted as "Calm"; the ASSERT makes sure of that before the export is
    // checked.
    world.ext.today.set(Box::GustMax, 0.02, QStringLiteral("11:02"), world.units, world.ext.maxwindir);
    ASSERT_EQ(fmt::extreme(world.ext.today[Box::GustMax]), "Calm");
    run();
    expectGolden("OstrelData-errors.txt", read("OstrelData.txt"));
    const QList<QByteArray> f = read("OstrelData.txt").chopped(2).split(',');
    EXPECT_EQ(f[0], "+12.3") << "the export keeps the last reading through a sensor error";
    EXPECT_EQ(f[18], "0");  // "- No Valid Data -" in today's highest temperature box
    EXPECT_EQ(f[22], "0");  // an empty highest humidity box
    EXPECT_EQ(f[24], "0");  // "Calm" in the gust box
    EXPECT_EQ(f[9], "19.4") << "the gust's peak since the last graph point, kept through its sensor's error";
    EXPECT_EQ(f[19], "-5.5");
}

TEST_F(ExportFiles, RefreshesTheChangeoverWordAndTheFtpInterval)
{
    world.units.tmidnight = "True";
    world.settings.internet.ftp.FTPHours = "1";
    world.settings.internet.ftp.FTPMins = "30";
    run();
    // Hours 1 and minutes 30 give 1 * 60 + 30 = 90.
    EXPECT_EQ(world.state.cotime, "Midnight");
    EXPECT_EQ(world.upload.FTPMinutes, 90);
    world.units.tmidnight = "False";
    world.units.tnineam = "True";
    // With the nine o'clock changeover and one hour added, the word becomes "10.00 am".
    world.settings.changeover.AddOneHour = true;
    run();
    EXPECT_EQ(world.state.cotime, "10.00 am");
    world.units.tnineam = "False";
    run();
    EXPECT_EQ(world.state.cotime, "10.00 am");  // neither flag: unchanged
}

TEST_F(ExportFiles, AFileHeldElsewhereIsSkippedOnItsOwn)
{
    write("OstrelData.csv", "old csv\r\n");
    {
        // The lock sits inside a block so it is released before the old content and the retry are
        // checked.
        HeldFile held(dir.filePath("OstrelData.csv"));
        const ExportResult r = run();
        EXPECT_TRUE(r.txtWritten);
        EXPECT_FALSE(r.csvWritten);
    }
    EXPECT_EQ(read("OstrelData.csv"), "old csv\r\n");
    EXPECT_TRUE(read("OstrelData.txt").startsWith("+12.3,87,"));
    EXPECT_TRUE(run().csvWritten);
}

TEST_F(ExportFiles, TextFileFromItsTemplate)
{
    // A single tilde inside a path and a "~~WEB" with no closing tildes are both copied as
    // written.
    write("wxtexttemplate.txt", "Temp ~~WEBOUTTEMP~~ at ~~WEBTIMENOW~~\r\nlink /~user/pics/a.jpg\r\nend ~~WEB");
    EXPECT_TRUE(run().wxtextWritten);
    // With an 8-bit template the degree sign is the single byte 0xB0.
    EXPECT_EQ(read("wxtext.txt"), "Temp +12.3 \xB0" "C at 18:05:09\r\nlink /~user/pics/a.jpg\r\nend ~~WEB");
    EXPECT_EQ(read("tpwxtexttemplate.txt"), "<missing>");
    // A template in UTF-8 makes a UTF-8 text.
    write("wxtexttemplate.txt", "M\xC3\xA9t\xC3\xA9o ~~WEBOUTTEMP~~");
    EXPECT_TRUE(run().wxtextWritten);
    EXPECT_EQ(read("wxtext.txt"), "M\xC3\xA9t\xC3\xA9o +12.3 \xC2\xB0" "C");
    // The 8-bit template is written back, so the wxtext.txt left behind holds "Temp +12.3".
    write("wxtexttemplate.txt", "Temp ~~WEBOUTTEMP~~ at ~~WEBTIMENOW~~\r\nlink /~user/pics/a.jpg\r\nend ~~WEB");
    EXPECT_TRUE(run().wxtextWritten);

    // Without the template the data files still go and the text stays.
    QFile::remove(dir.filePath("wxtexttemplate.txt"));
    // The temperature changes to 13, so a text rewritten without its template would no longer
    // start with "Temp +12.3".
    world.cc.outdoorTemp.set(13, world.units);
    const ExportResult r = run();
    EXPECT_TRUE(r.txtWritten);
    EXPECT_FALSE(r.wxtextWritten);
    EXPECT_TRUE(read("wxtext.txt").startsWith("Temp +12.3"));
}

TEST_F(ExportFiles, TextFileHeldElsewhereKeepsItsPreviousTextWithoutAWait)
{
    write("wxtexttemplate.txt", "Temp ~~WEBOUTTEMP~~");
    write("wxtext.txt", "previous");
    // Ticks that are still unchanged after the run show that the held file was tried once and
    // never waited on.
    const quint32 start = clock.ticks;
    {
        HeldFile held(dir.filePath("wxtext.txt"));
        EXPECT_FALSE(run().wxtextWritten);
    }
    EXPECT_EQ(clock.ticks, start);  // looked once, no wait
    EXPECT_EQ(read("wxtext.txt"), "previous");
    EXPECT_TRUE(run().wxtextWritten);
    EXPECT_EQ(read("wxtext.txt"), "Temp +12.3 \xB0" "C");
}

}  // namespace
