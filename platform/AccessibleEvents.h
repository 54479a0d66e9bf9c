#pragma once
// What the program's own controls (the up/down pickers, the gust gauge) tell
// screen readers when their value changes: a value change event that carries
// the new value, as Qt's own spin boxes and progress bars send it. Every such
// event goes through here, so a test sees it too (Qt passes events on only
// while an assistive tool listens).
#include <QVariant>

#include <functional>

class QObject;

namespace platform {

// Tells screen readers that object's value is now value.
void tellValueChanged(QObject* object, const QVariant& value);

// Called with every value change told from now on (none: no more).
void setValueChangeWatcher(std::function<void(QObject*, const QVariant&)> watcher);

}  // namespace platform
