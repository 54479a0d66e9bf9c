#pragma once
// What the station fixtures share: the main window load's timer intervals,
// month names and units, and records handed to the dispatch. P is the
// program or the station rig, which name these members alike.
#include "core/Units.h"
#include "platform/DateText.h"
#include "station/StationContext.h"

#include <QByteArray>
#include <QString>

namespace stationtest {

// Units by their texts: wind "m/S" | "km/h" | "MPH" | "KT", pressure
// "mB" | "hPa" | "In.Hg", rain "mm" | "In.", temperature "C" | "F".
void setUnits(UnitState& u, const QString& wind, const QString& bar, const QString& rain, const QString& temp);

// Hands a record to the dispatch the way the serial event does (a wind
// record with wind); with endPass the pass then ends (dworkingb cleared) as
// the serial event's does.
void feed(StationContext& s, const QByteArray& bytes, bool wind, bool endPass);

// A block's digits as the next block would leave them, without applying it.
void fillDigits(StationLinkState& link, const QByteArray& block);

template <class P>
void prepare(P& p)
{
    // The intervals the main window's load gives the timers.
    p.stationLink.Timer2.setInterval(1500);
    p.stationLink.TimAlarm.setInterval(27000);
    p.stationLink.TimComFail.setInterval(60000);
    p.dayRecords.TimLog.setInterval(60000);
    p.graphing.GrFailTimer.setInterval(10000);
    for (int m = 1; m <= 12; ++m)
        p.fields.MonthNames[m] = platform::monthName(m);
    p.settings.units.newchill = true;  // as the settings file's default gives it
    setUnits(p.units, QStringLiteral("km/h"), QStringLiteral("mB"), QStringLiteral("mm"), QStringLiteral("C"));
}

// A first good block: sets the clock and completes start-up, as every
// block's per-block processing marks it.
template <class P>
void start(P& p, const QByteArray& block)
{
    feed(p.station, block, false, true);
    p.stationLink.link.fullstartup = true;
}

}  // namespace stationtest
