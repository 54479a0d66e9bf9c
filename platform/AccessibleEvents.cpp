/*
 * Sends value-change events to Qt's accessibility layer, after first handing each one to the
 * single optional watcher, which is kept in a function-local static and replaced by
 * setValueChangeWatcher.
 */
#include "platform/AccessibleEvents.h"

#include <QAccessible>

namespace platform {

namespace {

std::function<void(QObject*, const QVariant&)>& watcher()
{
    static std::function<void(QObject*, const QVariant&)> w;
    return w;
}

}  // namespace

void tellValueChanged(QObject* object, const QVariant& value)
{
    if (watcher())
        watcher()(object, value);
    QAccessibleValueChangeEvent e(object, value);
    QAccessible::updateAccessibility(&e);
}

void setValueChangeWatcher(std::function<void(QObject*, const QVariant&)> w)
{
    watcher() = std::move(w);
}

}  // namespace platform
