#pragma once
#include <QString>

namespace platform {

// The folder the program keeps all of its files in: $OSTREL_HOME when set,
// otherwise the folder of the executable. No trailing separator.
QString programFolder();

// A file of the program folder, e.g. programFile("Ostrel.ini").
// Leading "\" or "/" of the name are dropped, so "\click.WAV" works too.
QString programFile(const QString& name);

}  // namespace platform
