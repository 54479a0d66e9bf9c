// ostrel-sim: a simulated WM-918 console for trying the station link without
// a station.
#include "tools/stationsim/Options.h"
#include "tools/stationsim/PtyStation.h"
#include "tools/stationsim/QuitSignals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

using namespace stationsim;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("ostrel-sim");

    QCommandLineParser parser;
    addOptions(parser);
    QTextStream out(stdout), err(stderr);
    // A parse error exits with 2, like a bad option value.
    if (!parser.parse(app.arguments())) {
        err << parser.errorText() << "\n";
        return 2;
    }
    // Help is checked before the values are read, so --help still prints when other options are
    // bad.
    if (parser.isSet("help")) {
        out << parser.helpText();
        return 0;
    }
    SimOptions options;
    QString error;
    if (!readOptions(parser, QDateTime::currentDateTime(), options, &error)) {
        err << error << "\n";
        return 2;
    }

    // Before anything is announced, so a quick SIGTERM still removes the link.
    quitOnSignals(&app);
    // The station lives on the stack, so its destructor closes the line and removes the link after
    // exec returns.
    PtyStation station(Transmitter(Scenario(options.start, options.motion, options.seed), options.faults),
                       options.line);
    // A line that cannot be opened exits with 1.
    if (!station.start(&error)) {
        err << "Station simulator: " << error << "\n";
        return 1;
    }
    if (options.line.devicePath.isEmpty()) {
        out << "Station simulator: connect to " << station.portPath() << "\n";
        if (!station.linkPath().isEmpty())
            out << "Station simulator: link " << station.linkPath() << " -> " << station.portPath() << "\n";
    } else {
        out << "Station simulator: writing to " << station.portPath() << "\n";
    }
    // QTextStream buffers, and flushing makes the path appear at once when stdout is a pipe.
    out.flush();

    // finished comes only after maxBlocks; without a limit the program runs until a signal.
    QObject::connect(&station, &PtyStation::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
