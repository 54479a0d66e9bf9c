#pragma once
// A job's step that must wait for the status-message window to close (a
// forced run's notice goes up only once the message on show has gone): the
// step runs once the window is closed, continued from TimDisplay's tick,
// which closes it. Nothing waits meanwhile.
#include "core/StatusMessage.h"

#include <QObject>

#include <functional>

namespace publish {

// Runs then() at once when the window is not on show (or nothing will close
// it: TimDisplay stopped), else after the TimDisplay tick that closes it.
// context: the job; then() is dropped when the job is gone.
void whenStatusWindowClosed(StatusWindow& s, QObject* context, std::function<void()> then);

}  // namespace publish
