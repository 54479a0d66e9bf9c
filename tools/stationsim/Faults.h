#pragma once
// Faults the simulated console can show: data the console itself marks as
// bad (sensor error marks, an impossible date; checksums stay right) and
// trouble on the line (a wrong checksum, a cut-off record, noise, silence).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace stationsim {

enum class Sensor {
    OutdoorTemperature,
    OutdoorHumidity,
    IndoorTemperature,
    IndoorHumidity,
    Barometer,
    Rain,
    Wind,
};

enum class BadDate { DayZero, MonthZero, Month13 };

// Which records a fault hits, counting records from 1: every n-th one, or
// with once only the n-th.
struct Rate {
    int every = 0;  // 0: never
    bool once = false;
    bool hits(int n) const { return every > 0 && n % every == 0 && (!once || n == every); }
};

struct FaultPlan {
    // The kinds of record the rates count and hit (each kind counted on its
    // own). The date fault only ever hits blocks.
    bool onBlocks = true;
    bool onWindRecords = false;

    Rate badChecksum;
    int checksumGroup = -1;  // group index 0..4 in a block; -1 takes them in turn

    Rate truncate;
    int truncateBlockTo = 100;
    int truncateWindTo = 20;

    Rate garbage;            // noise written just before the record, in its own write
    int garbageBytes = 16;

    QList<Sensor> sensors;   // marked in the records the rate hits
    Rate sensorRate{1};

    std::optional<BadDate> badDate;
    Rate badDateRate{1};

    // The console stops sending after silenceAfterMs of console time for
    // silenceForMs; with silenceRepeats it keeps doing so.
    qint64 silenceAfterMs = 0;
    qint64 silenceForMs = 0;
    bool silenceRepeats = false;
    bool silentAt(qint64 elapsedMs) const;
};

// The following change a block (141 bytes) or a wind record (27 bytes) in
// place. markSensor and breakDate keep every checksum right; a mark with no
// place in the record (anything but wind in a wind record) changes nothing.
void markSensor(QByteArray& record, Sensor s);
void breakDate(QByteArray& block, BadDate d);
// Makes the checksum of one group wrong (the group index is ignored for a
// wind record).
void spoilChecksum(QByteArray& record, int group);

// Names used on the command line: "outdoor-temperature", "outdoor-humidity",
// "indoor-temperature", "indoor-humidity", "barometer", "rain", "wind";
// "day0", "month0", "month13".
QStringList sensorNames();
std::optional<Sensor> sensorFromName(const QString& name);
QStringList badDateNames();
std::optional<BadDate> badDateFromName(const QString& name);

}  // namespace stationsim
