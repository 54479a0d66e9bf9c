#pragma once
#include <QString>

namespace platform {

// The folder the program keeps all of its files in: $OSTREL_HOME when set,
// otherwise the user's data folder for Ostrel ($XDG_DATA_HOME/Ostrel, by
// default ~/.local/share/Ostrel), wherever the executable lies, so neither
// an installation nor a build folder holds the station's records.
// No trailing separator.
QString programFolder();

// The user's data folder for Ostrel, the program folder without $OSTREL_HOME.
QString defaultProgramFolder();

// Creates the program folder when it is missing (the default one readable
// by its owner only, like every XDG data folder); false, with the reason in
// *error, when it cannot be made.
bool makeProgramFolder(QString* error);

// A file of the program folder, e.g. programFile("Ostrel.ini").
// Leading "\" or "/" of the name are dropped, so "\click.WAV" works too.
QString programFile(const QString& name);

}  // namespace platform
