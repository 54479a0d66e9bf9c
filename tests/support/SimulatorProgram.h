#pragma once
// A program whose COM1 is the station simulator on a pseudo-terminal: the
// console's blocks reach the real serial port and the link's pauses really
// pass. start() writes the settings (metric units, COM1, plus the extra keys
// given) and runs the main window's load.
#include "support/TestEnv.h"

#include "app/Program.h"
#include "tools/stationsim/PtyStation.h"

#include <memory>

class SimulatorProgram : public TestEnv {
protected:
    void start(const QDateTime& begin, const stationsim::Reading& reading, const stationsim::FaultPlan& faults = {},
               const QByteArray& extraMain = {});
    void TearDown() override;
    // The next block of the console's cadence, 10 s of its clock later; back
    // once the link has handled it (its read handed on, the pass ended).
    void sendNextBlock();
    // The reads the link's framing has handed on so far.
    quint64 readsFramed() const;

    std::unique_ptr<stationsim::PtyStation> station;
    std::unique_ptr<Program> p;
};
