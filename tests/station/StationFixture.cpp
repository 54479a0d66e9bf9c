#include "station/StationFixture.h"

#include "core/ConfigLoad.h"
#include "platform/DateText.h"
#include "station/Dispatch.h"
#include "station/WireFormat.h"

void StationTest::SetUp()
{
    ProgramTest::SetUp();
    sound.played.clear();
    sound.beeps = 0;
    process.endCount = 0;
    boxes.shown.clear();
    // The intervals the main window's load gives the timers.
    p->Timer2.setInterval(1500);
    p->TimAlarm.setInterval(27000);
    p->TimComFail.setInterval(60000);
    p->TimLog.setInterval(60000);
    p->GrFailTimer.setInterval(10000);
    clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
    for (int m = 1; m <= 12; ++m)
        p->fields.MonthNames[m] = platform::monthName(m);
    p->settings.units.newchill = true;  // as the settings file's default gives it
    setUnits(QStringLiteral("km/h"), QStringLiteral("mB"), QStringLiteral("mm"), QStringLiteral("C"));
}

void StationTest::setUnits(const QString& wind, const QString& bar, const QString& rain, const QString& temp)
{
    UnitState& u = p->units;
    takeUnits(u, {.fBarhpa = bar == "hPa", .fBarinhg = bar == "In.Hg", .fBarmb = bar == "mB",
                  .fRainin = rain == "In.", .fRainmm = rain == "mm", .fTempC = temp == "C", .fTempF = temp == "F",
                  .fWindknots = wind == "KT", .fWindkph = wind == "km/h", .fWindmph = wind == "MPH",
                  .fWindms = wind == "m/S"});
    deriveUnits(p->units);
}

void StationTest::feedBlock(const QByteArray& bytes, bool endPass)
{
    p->link.RawBlock = bytes;
    p->link.startchars = bytes.isEmpty() ? QString() : wire::byteHex(quint8(bytes[0]));
    p->busy.dworkingb = true;
    domaingroup(p->station);
    if (endPass)
        p->busy.dworkingb = false;
}

void StationTest::feedWind(const QByteArray& bytes, bool endPass)
{
    p->link.RawBlock = bytes;
    p->link.startchars = bytes.isEmpty() ? QString() : wire::byteHex(quint8(bytes[0]));
    p->busy.dworkingb = true;
    docfgroup(p->station);
    if (endPass)
        p->busy.dworkingb = false;
}

void StationTest::start(const stationtest::Block& b)
{
    feedBlock(b.bytes());
    p->run.fullstartup = true;  // what every block's per-block processing sets
}
