// The rain since midnight in the running program, fed a block every 10 s
// through its serial port across an ordinary midnight in several zones (UTC
// too): the reference the minute tasks write in the minute 00:00 is the
// day's for the whole day, so rain from midnight on, the first half minute's
// too, counts. (The changes to and from daylight saving: test_DaylightSaving.)
#include "publish/PublishWorld.h"  // TimeZoneScope
#include "support/ProgramFixture.h"

#include "graphs/GraphState.h"
#include "platform/DateText.h"
#include "platform/WallClock.h"
#include "station/StationRecords.h"

#include <QDir>
#include <QFile>

namespace {

using stationtest::Block;

class RainSinceMidnightRun : public ProgramTest {
protected:
    // A new program on an empty program folder, the changeover at midnight.
    void begin()
    {
        p.reset();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        writeIni("[Main]\nHasRun=True\ntmidnight=True\ntnineam=False\n");
        startLoaded();
    }
    // Blocks every 10 s from `from` up to and including `to` (the computer's
    // clock with the console's), the rain counter as rainAt gives it.
    void run(const QDateTime& from, const QDateTime& to, const std::function<int(const QDateTime&)>& rainAt)
    {
        for (QDateTime t = from; t <= to; t = t.addSecs(10))
            receiveAt(t, Block().rainCounter(rainAt(t)));
    }
    double rainslm() const { return p->graphing.graph.rainslm; }
};

TEST_F(RainSinceMidnightRun, RainOfTheFirstHalfMinuteIsCountedAllDay)
{
    const QDate eve(2027, 6, 10), day(2027, 6, 11);
    for (const char* tz : {"UTC", "Europe/London", "America/Havana", "Asia/Kolkata"}) {
        // The first block of the day at 00:00:00 and, on a console whose
        // blocks fall otherwise, at 00:00:05.
        for (int first : {0, 5}) {
            SCOPED_TRACE(std::string(tz) + ", the day's first block at 00:00:0" + std::to_string(first));
            TimeZoneScope zone(tz);
            begin();
            // 6 mm at 00:00:12, 2 mm more at 00:03:00.
            const auto rainAt = [&](const QDateTime& t) {
                const int since = int(QDateTime(day, QTime(0, 0)).secsTo(t));
                return 1234 + (since >= 12 ? 6 : 0) + (since >= 180 ? 2 : 0);
            };
            run(QDateTime(eve, QTime(23, 57, first)), QDateTime(day, QTime(0, 0, 20 + first)), rainAt);
            const QByteArray midnight = platform::generalDateText(platform::wallClock(day, QTime(0, 0, first)))
                                            .toLatin1()
                                        + "\r\n1234\r\n";
            EXPECT_EQ(read("rnslm.dat").toStdString(), midnight.toStdString());

            run(QDateTime(day, QTime(0, 0, 30 + first)), QDateTime(day, QTime(0, 0, 40 + first)), rainAt);
            EXPECT_EQ(rainslm(), 6) << "the minute's graph point";
            run(QDateTime(day, QTime(0, 0, 50 + first)), QDateTime(day, QTime(0, 5, first)), rainAt);
            EXPECT_EQ(read("rnslm.dat").toStdString(), midnight.toStdString()) << "kept all day";
            EXPECT_EQ(rainslm(), 8);
        }
    }
}

// A reference from the evening before is the old day's: the first graph
// point of the new day starts a new one, as it does when the minute 00:00
// brought no block.
TEST_F(RainSinceMidnightRun, NoBlockInTheMinuteOfMidnightStartsTheDayAtTheFirstPoint)
{
    TimeZoneScope zone("UTC");
    begin();
    const QDate eve(2027, 6, 10), day(2027, 6, 11);
    run(QDateTime(eve, QTime(23, 58)), QDateTime(eve, QTime(23, 59, 50)), [](const QDateTime&) { return 1234; });
    run(QDateTime(day, QTime(0, 1)), QDateTime(day, QTime(0, 1, 40)), [](const QDateTime&) { return 1240; });
    EXPECT_EQ(read("rnslm.dat").toStdString(),
              (platform::generalDateText(platform::wallClock(day, QTime(0, 1, 30))).toLatin1() + "\r\n1240\r\n")
                  .toStdString());
    EXPECT_EQ(rainslm(), 0);
}

}  // namespace
