#pragma once
// A program without widgets whose station link the test drives: month names
// filled, units chosen, the computer's clock on the blocks' date. For runs
// that go on past the station link (day records, publishing, mail, LAN).
#include "station/StationRecords.h"
#include "support/ProgramFixture.h"

#include <QString>
#include <ostream>

// Readable texts in the test messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class StationProgramTest : public ProgramTest {
protected:
    void SetUp() override;

    // Units by their texts (stationtest::setUnits).
    void setUnits(const QString& wind, const QString& bar, const QString& rain, const QString& temp);
    // Hands a record to the dispatch the way the serial event does; with
    // endPass the pass then ends (dworkingb cleared) as the serial event's does.
    void feedBlock(const QByteArray& bytes, bool endPass = true);
    void feedWind(const QByteArray& bytes, bool endPass = true);
    // A first good block: sets the clock and completes start-up.
    void start(const stationtest::Block& b = {});
    // The same, the block and the computer's clock at the station time t.
    void startAt(const QDateTime& t, stationtest::Block b = {});
    // A block at station time t, the computer's clock with it.
    void feedAt(const QDateTime& t, stationtest::Block b);
};
