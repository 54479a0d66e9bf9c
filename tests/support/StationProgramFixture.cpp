/*
 * Hands each fixture helper to the matching stationtest function, working on the program p, and
 * keeps the fake computer clock in step with the blocks it stamps. SetUp empties what the sound,
 * process and box fakes recorded and sets the clock before the program is prepared, so each test
 * starts with no leftover records.
 */
#include "support/StationProgramFixture.h"

#include "station/StationDrive.h"

void StationProgramTest::SetUp()
{
    ProgramTest::SetUp();
    sound.played.clear();
    sound.beeps = 0;
    process.endCount = 0;
    boxes.shown.clear();
    clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
    stationtest::prepare(*p);
}

void StationProgramTest::setUnits(const QString& wind, const QString& bar, const QString& rain, const QString& temp)
{
    stationtest::setUnits(p->units, wind, bar, rain, temp);
}

void StationProgramTest::feedBlock(const QByteArray& bytes, bool endPass)
{
    stationtest::feed(p->station, bytes, false, endPass);
}

void StationProgramTest::feedWind(const QByteArray& bytes, bool endPass)
{
    stationtest::feed(p->station, bytes, true, endPass);
}

void StationProgramTest::start(const stationtest::Block& b)
{
    stationtest::start(*p, b.bytes());
}

namespace {

// Writes t's day, month, hour, minute and second into the block and returns that same block, so
// the block sent carries the time the clock was just set to.
stationtest::Block& stamped(stationtest::Block& b, const QDateTime& t)
{
    return b.date(t.date().day(), t.date().month()).time(t.time().hour(), t.time().minute(), t.time().second());
}

}  // namespace

void StationProgramTest::startAt(const QDateTime& t, stationtest::Block b)
{
    // The clock is set before the block goes in, so the program handles it with the computer's
    // clock already at the station time.
    clock.time = t;
    start(stamped(b, t));
}

void StationProgramTest::feedAt(const QDateTime& t, stationtest::Block b)
{
    clock.time = t;
    feedBlock(stamped(b, t).bytes());
}
