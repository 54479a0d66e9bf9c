/*
 * Gives each station test a fresh StationRig on a fake comm port, with intervals for the output
 * timers. It also resets the sound, process and box recorders, sets the fake clock and calls
 * prepare. The remaining methods pass the rig's units or station context on to the stationtest
 * helpers.
 */
#include "station/StationFixture.h"

#include "station/StationDrive.h"

void StationTest::SetUp()
{
    TestEnv::SetUp();
    auto fake = std::make_unique<FakeCommPort>();
    // The raw pointer is kept before ownership moves into the rig, so tests can still drive the
    // port.
    port = fake.get();
    p = std::make_unique<StationRig>(std::move(fake));
    p->IniFile.File = file("Ostrel.ini");
    // The output timers every block starts, with the main window's intervals
    // (a timer without an interval fires at once).
    p->publishing.TimerFTP.setInterval(10000);
    p->publishing.TimUI.setInterval(60000);
    p->netServices.timWU.setInterval(60000);
    sound.played.clear();
    sound.beeps = 0;
    process.endCount = 0;
    boxes.shown.clear();
    // The same day and month as Block's default date, 30 seconds after its default time of
    // 12:00:00.
    clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
    stationtest::prepare(*p);
}

void StationTest::TearDown()
{
    // The rig is destroyed before the environment it uses is torn down.
    p.reset();
    TestEnv::TearDown();
}

void StationTest::setUnits(const QString& wind, const QString& bar, const QString& rain, const QString& temp)
{
    stationtest::setUnits(p->units, wind, bar, rain, temp);
}

void StationTest::feedBlock(const QByteArray& bytes, bool endPass)
{
    stationtest::feed(p->station, bytes, false, endPass);
}

void StationTest::feedWind(const QByteArray& bytes, bool endPass)
{
    stationtest::feed(p->station, bytes, true, endPass);
}

void StationTest::start(const stationtest::Block& b)
{
    stationtest::start(*p, b.bytes());
}
