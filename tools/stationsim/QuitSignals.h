#pragma once
// Ends the event loop on SIGTERM and SIGINT, so that destructors run (the
// station's symbolic link is removed on the way out).
#include <QObject>

namespace stationsim {

// Installs the handlers; QCoreApplication::quit() runs on the next signal.
// Call once, after the application object exists.
bool quitOnSignals(QObject* parent);

}  // namespace stationsim
