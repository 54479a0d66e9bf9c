#pragma once
// A widget class of our own told to screen readers by an accessible
// interface of its own (Qt's documented way: a factory installed with
// QAccessible::installFactory, asked for each object's class).
#include <QAccessible>
#include <QLatin1String>

namespace platform {

// Every widget of class W (with Q_OBJECT) gets the interface I, made from a
// W*; installed once, at the first call (W's constructor calls it).
template <class W, class I>
void useAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(W::staticMetaObject.className()))
                if (auto* widget = qobject_cast<W*>(object))
                    return new I(widget);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace platform
