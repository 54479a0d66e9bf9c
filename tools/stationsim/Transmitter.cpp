/*
 * Turns the scenario's current reading into wire bytes and counts blocks and wind records
 * separately. Each count is handed to the FaultPlan's rates to choose the faults for that record.
 * In finish the faults apply in a fixed order: sensor flags, checksum, truncation, then noise
 * written ahead of the record. noise_ has a fixed seed, so the noise repeats from run to run.
 */
#include "tools/stationsim/Transmitter.h"

#include "tools/stationsim/Encoder.h"

namespace stationsim {

Transmitter::Transmitter(Scenario scenario, FaultPlan plan)
    : scenario_(std::move(scenario)), plan_(std::move(plan))
{
}

QList<QByteArray> Transmitter::nextBlock()
{
    if (silent())
        return {};
    // Counting happens before encoding, so the first block has n equal to 1.
    const int n = ++blocks_;
    QByteArray block = makeBlock(scenario_.reading());
    if (plan_.onBlocks && plan_.badDate && plan_.badDateRate.hits(n))
        breakDate(block, *plan_.badDate);
    return finish(block, n, true);
}

QList<QByteArray> Transmitter::nextWindRecord()
{
    if (silent())
        return {};
    const int n = ++windRecords_;
    return finish(makeWindRecord(scenario_.reading()), n, false);
}

QList<QByteArray> Transmitter::finish(QByteArray record, int n, bool isBlock)
{
    // A record type with faults switched off goes out unchanged as one write.
    if (!(isBlock ? plan_.onBlocks : plan_.onWindRecords))
        return {record};

    if (plan_.sensorRate.hits(n)) {
        for (Sensor s : plan_.sensors)
            markSensor(record, s);
    }
    if (plan_.badChecksum.hits(n)) {
        // When n runs through every, 2×every and so on, the spoiled group cycles 0, 1, 2, 3, 4 and
        // then back to 0.
        const int group = plan_.checksumGroup >= 0 ? plan_.checksumGroup
                                                   : (n / plan_.badChecksum.every - 1) % 5;
        spoilChecksum(record, group);
    }
    if (plan_.truncate.hits(n))
        record.truncate(isBlock ? plan_.truncateBlockTo : plan_.truncateWindTo);

    QList<QByteArray> writes;
    if (plan_.garbage.hits(n))
        writes << garbage();
    writes << record;
    return writes;
}

QByteArray Transmitter::garbage()
{
    // Line noise: any byte but a group id, so it never looks like the start
    // of a record.
    QByteArray bytes;
    while (bytes.size() < plan_.garbageBytes) {
        const quint8 b = quint8(noise_() & 0xFF);
        // Skips 0x8F, 0x9F, 0xAF, 0xBF and 0xCF.
        if ((b & 0x0F) == 0x0F && b >= 0x8F && b <= 0xCF)
            continue;
        bytes.append(char(b));
    }
    return bytes;
}

}  // namespace stationsim
