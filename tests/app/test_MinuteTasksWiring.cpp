// The program's minute tasks write the rain-since-midnight reference into its
// folder at 00:00 station time, once, and only there.
#include "support/ProgramFixture.h"
#include "support/StationClockAt.h"

#include "app/MinuteTasks.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class MinuteTasksWiring : public ProgramTest {
protected:
    // Puts the station clock at the given time on a fixed day, then runs the scheduled tasks once,
    // as a minute tick would.
    void at(const char* logtime)
    {
        testclock::at(p->stationLink.clock, QDateTime(QDate(2026, 12, 14), QTime::fromString(QString::fromLatin1(logtime), QStringLiteral("HH:mm:ss"))));
        RunScheduledTasks(*p);
    }
};

TEST_F(MinuteTasksWiring, RainReferenceWrittenInTheProgramFolderAtMidnightOnly)
{
    const QString reference = file(QStringLiteral("rnslm.dat"));
    p->stationLink.decoded.rainTotalDigits = {0x0125, 4};
    // Five seconds before midnight nothing is written yet.
    at("23:59:55");
    EXPECT_FALSE(QFile::exists(reference));
    EXPECT_FALSE(p->dayRecords.ext.rsmwritten);

    at("00:00:05");
    EXPECT_TRUE(QFile::exists(reference));
    EXPECT_TRUE(p->dayRecords.ext.rsmwritten);
    // Removing the file shows whether a later run in the same minute writes it again; rsmwritten
    // stays set and prevents that.
    ASSERT_TRUE(QFile::remove(reference));
    at("00:00:15");  // written once in the minute
    EXPECT_FALSE(QFile::exists(reference));

    // In the next minute the flag is cleared again, still without writing.
    at("00:01:05");
    EXPECT_FALSE(p->dayRecords.ext.rsmwritten);
    EXPECT_FALSE(QFile::exists(reference));
}

TEST_F(MinuteTasksWiring, ALanClientWritesNoReference)
{
    // fromnet marks the program as a LAN client.
    p->settings.comms.fromnet = true;
    at("00:00:05");
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("rnslm.dat"))));
    EXPECT_FALSE(p->dayRecords.ext.rsmwritten);
}

}  // namespace
