#pragma once
// The program's command line, answered before the window system starts, so
// --help, --version and --check-running work without a display, and a
// missing display is said in a line rather than by the toolkit's abort.
// Qt's own options pass on.
#include <QStringList>

class QTextStream;

struct CommandLineOutcome {
    bool run = true;   // false: the program ends at once with exitCode
    int exitCode = 0;
    bool headless = false;  // --headless: no person watches the screen
};

// args: the arguments after the program's name. Usage, version and whether
// a copy runs in the program folder (--check-running: status 0 when one
// does, 1 when none does) go to out, a refused argument to err (exit status
// 2); without a display for the window system asked for, one line to err
// (exit status 1).
CommandLineOutcome handleCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);

// The text of --help.
QString usageText();
