#pragma once
// The station link without the rest of the program (StationRig): month names
// filled, units chosen, the computer's clock on the blocks' date.
#include "station/StationRecords.h"
#include "station/StationRig.h"
#include "support/FakeCommPort.h"
#include "support/ProgramLog.h"
#include "support/TestEnv.h"

#include <QString>
#include <memory>
#include <ostream>

// Readable texts in the test messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class StationTest : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Units by their texts (stationtest::setUnits).
    void setUnits(const QString& wind, const QString& bar, const QString& rain, const QString& temp);
    // Hands a record to the dispatch the way the serial event does; with
    // endPass the pass then ends (dworkingb cleared) as the serial event's does.
    void feedBlock(const QByteArray& bytes, bool endPass = true);
    void feedWind(const QByteArray& bytes, bool endPass = true);
    // A first good block: sets the clock and completes start-up.
    void start(const stationtest::Block& b = {});
    // Lines of osrprog.log.
    QStringList logLines() const { return logLinesOf(read("osrprog.log")); }

    std::unique_ptr<StationRig> p;
    FakeCommPort* port = nullptr;
};
