#include "tools/stationsim/Faults.h"

#include "tools/stationsim/Frame.h"

namespace stationsim {
namespace {

// Runs edit on one group of a block or on a wind record, then puts the
// group's checksum right. A block's non-wind groups are absent from a wind
// record; asking for one there does nothing.
template <typename Edit>
void editGroup(QByteArray& record, Group g, Edit edit)
{
    if (record.size() == kBlockSize) {
        QByteArray group = groupOf(record, g);
        edit(group);
        setChecksum(group);
        putGroup(record, g, group);
    } else if (record.size() == kWindRecordSize && g == Group::Wind) {
        edit(record);
        setChecksum(record);
    }
}

const QStringList& sensorNameList()
{
    static const QStringList names{"outdoor-temperature", "outdoor-humidity", "indoor-temperature",
                                   "indoor-humidity", "barometer", "rain", "wind"};
    return names;
}

const QStringList& badDateNameList()
{
    static const QStringList names{"day0", "month0", "month13"};
    return names;
}

}  // namespace

bool FaultPlan::silentAt(qint64 elapsedMs) const
{
    if (silenceForMs <= 0 || elapsedMs < silenceAfterMs)
        return false;
    if (!silenceRepeats)
        return elapsedMs < silenceAfterMs + silenceForMs;
    return elapsedMs % (silenceAfterMs + silenceForMs) >= silenceAfterMs;
}

void markSensor(QByteArray& record, Sensor s)
{
    switch (s) {
    case Sensor::OutdoorTemperature:  // digit 33 (high nibble of byte 16) reads E
        editGroup(record, Group::Temperature, [](QByteArray& g) { setDigit(g, 33, 0xE); });
        break;
    case Sensor::IndoorTemperature:   // digit 3 (high nibble of byte 1) reads E
        editGroup(record, Group::Temperature, [](QByteArray& g) { setDigit(g, 3, 0xE); });
        break;
    case Sensor::OutdoorHumidity:     // digit 41 (high nibble of byte 20) reads E
        editGroup(record, Group::Time, [](QByteArray& g) { setDigit(g, 41, 0xE); });
        break;
    case Sensor::IndoorHumidity:      // digit 17 (high nibble of byte 8) reads E
        editGroup(record, Group::Time, [](QByteArray& g) { setDigit(g, 17, 0xE); });
        break;
    case Sensor::Barometer:           // the pressure reads 0000 hPa
        editGroup(record, Group::Barometer, [](QByteArray& g) {
            for (int n : {7, 9, 10, 12})
                setDigit(g, n, 0);
        });
        break;
    case Sensor::Rain:                // bit 3 of digit 25 (byte 12)
        editGroup(record, Group::Rain, [](QByteArray& g) { setDigit(g, 25, digit(g, 25) | 8); });
        break;
    case Sensor::Wind:                // bit 3 of digit 51 (byte 25)
        editGroup(record, Group::Wind, [](QByteArray& g) { setDigit(g, 51, digit(g, 51) | 8); });
        break;
    }
}

void breakDate(QByteArray& block, BadDate d)
{
    editGroup(block, Group::Time, [d](QByteArray& g) {
        switch (d) {
        case BadDate::DayZero: setDigit(g, 9, 0); setDigit(g, 10, 0); break;
        case BadDate::MonthZero: setDigit(g, 12, 0); break;
        case BadDate::Month13: setDigit(g, 12, 13); break;
        }
    });
}

void spoilChecksum(QByteArray& record, int group)
{
    qsizetype at = record.size() - 1;
    if (record.size() == kBlockSize && group >= 0 && group < int(kGroups.size()))
        at = kGroups[size_t(group)].offset + kGroups[size_t(group)].length - 1;
    if (at >= 0)
        record[at] = char(quint8(record[at]) + 1);
}

QStringList sensorNames() { return sensorNameList(); }

std::optional<Sensor> sensorFromName(const QString& name)
{
    const int i = sensorNameList().indexOf(name.trimmed().toLower());
    return i < 0 ? std::nullopt : std::optional<Sensor>(Sensor(i));
}

QStringList badDateNames() { return badDateNameList(); }

std::optional<BadDate> badDateFromName(const QString& name)
{
    const int i = badDateNameList().indexOf(name.trimmed().toLower());
    return i < 0 ? std::nullopt : std::optional<BadDate>(BadDate(i));
}

}  // namespace stationsim
