#pragma once
// What the user of the identity run does, through the windows by their
// object names and through the settings file: the Units dialog, hand edits
// of Ostrel.ini applied by the configuration load, pointing at a value box,
// the sensor window's OK, the large-text window.
#include "platform/WindowSystem.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace identity {

class IdentityProgram;

struct SettingEdit {
    QString section, key, value;
};

// Settings > Units: the dialog's controls named in clicks are clicked in
// order, then Done; the configuration load follows as after every Done.
void unitsDialog(IdentityProgram& p, const QStringList& clicks);

// Ostrel.ini edited by hand, then the configuration load.
void editSettings(IdentityProgram& p, const QList<SettingEdit>& edits);

// The pointer rests on a main-window box (its unit pop-up), then moves on to
// the window's own surface.
void pointAt(IdentityProgram& p, const QString& box, const std::function<void()>& whileThere);

// The user at a dialog a command opened: passes of the event loop, each a
// millisecond on the run's clock, until the dialog has been closed; then the
// command goes on from its close (the main window is enabled again).
void untilClosed(IdentityProgram& p, Form dialog);

// Clicks a button of a shown window by its name; false when the window is
// not shown or the button is disabled.
bool clickIn(IdentityProgram& p, Form form, const QString& button);

}  // namespace identity
