#pragma once
// Shows a text file (a copy of a log, the monthly summary) in a viewer: the
// desktop's handler for text files, or a program the caller names. When none
// starts, a message box names what was tried and the file.
#include <QString>

// program: the viewer to start with the path as its one argument; empty for
// the desktop's handler. False when no viewer started (the box was shown).
bool showTextFile(const QString& path, const QString& program = {});
