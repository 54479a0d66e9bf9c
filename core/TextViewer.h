#pragma once
// Shows a text file (a copy of a log, the monthly summary) in a viewer: the
// desktop's handler for text files, or a program the caller names. When none
// starts, or the desktop's opener ends without opening it, a message box
// names what was tried and the file, and the program log records it.
#include <QString>

// program: the viewer to start with the path as its one argument; empty for
// the desktop's handler. False when no viewer started (the box was shown); a
// failure of the desktop's opener comes later, from the event loop.
bool showTextFile(const QString& path, const QString& program = {});

// A document the program could not show: the program log gets headline and
// the document on one line, then a box (title) says headline and names the
// document on a line of its own.
void tellDocumentNotShown(const QString& headline, const QString& document, const QString& title);
