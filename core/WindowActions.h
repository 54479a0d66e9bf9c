#pragma once
// The two window actions every subsystem starts: giving the main window the
// focus, and raising a balloon notice. Both go through the window system, so
// they work the same with and without real windows.
#include "core/JobNames.h"
#include "platform/WindowSystem.h"

#include <QDateTime>
#include <QString>

// Gives the main window the focus when it is visible, in normal state and
// enabled; otherwise does nothing.
void FocusMainWindow(WindowSystem& w);

// Raises a balloon notice: a new balloon window under the main window's
// heat-index or wind-chill box (anchor), 4680 x 1620 twips, "MS Sans Serif",
// without a close box, closing by itself after autoCloseMs; the main window
// then gets the focus back. liftPixels moves the notice up from the box's
// bottom edge.
void raiseNotice(WindowSystem& w, const QString& anchor, const QString& title, const QString& text,
                 const QString& icon, int autoCloseMs, int liftPixels = 0);

// Raises a notice that repeats while its cause lasts (one station block
// after another): a window still showing it is used again, its time
// restarted, instead of one more window stacked on it.
void raiseRepeatedNotice(WindowSystem& w, const QString& anchor, const QString& title, const QString& text,
                         const QString& icon, int autoCloseMs);

// The job's failure, as its program-log line (stamp + message), stands on
// the main window; a success takes it away.
void standJobFailure(WindowSystem& w, const char* job, const QDateTime& dtvar, const QString& message);
void clearJobFailure(WindowSystem& w, const char* job);
