#pragma once
// The command line of ostrel-sim.
#include "tools/stationsim/Faults.h"
#include "tools/stationsim/PtyStation.h"
#include "tools/stationsim/Reading.h"
#include "tools/stationsim/Scenario.h"

#include <QCommandLineParser>
#include <QString>

namespace stationsim {

struct SimOptions {
    Reading start;  // the console clock's start and the starting values
    Motion motion = Motion::Fixed;
    quint32 seed = 1;
    FaultPlan faults;
    LineOptions line;
};

// Declares every option (and --help) on the parser.
void addOptions(QCommandLineParser& parser);
// Reads the options of a parser that has parsed the command line; now is the
// default start of the console clock. False with a message on a bad value.
bool readOptions(const QCommandLineParser& parser, const QDateTime& now, SimOptions& out,
                 QString* error);

}  // namespace stationsim
