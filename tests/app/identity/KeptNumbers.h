#pragma once
// The numbers the program keeps beside its texts (the value boxes', today's
// boxes', the station-unit texts') checked against what each text reads: the
// identity run checks them after every step, so that a writer that changes a
// text without its number shows up where it happens.
#include <QStringList>

class Program;

namespace identity {

// One line per number that is not what its text reads ("<name>: text
// \"...\" reads 12.5, kept 12"); empty when all agree.
QStringList keptNumberMismatches(const Program& p);

}  // namespace identity
