/*
 * Hangs a QObject on a widget, as its child, that filters the widget's events and runs a callback
 * for each event of the chosen types; it lives and dies with the widget.
 */
#include "platform/WidgetWatch.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

class EventWatch : public QObject {
public:
    EventWatch(QWidget* w, std::initializer_list<QEvent::Type> types, std::function<void()> redo)
        : QObject(w), types_(types), redo_(std::move(redo))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (std::find(types_.begin(), types_.end(), e->type()) != types_.end())
            redo_();
        // Returning false lets the widget handle every event as usual.
        return false;
    }

private:
    std::vector<QEvent::Type> types_;
    std::function<void()> redo_;
};

}  // namespace

void whenWidgetEvent(QWidget* w, std::initializer_list<QEvent::Type> types, std::function<void()> redo)
{
    new EventWatch(w, types, std::move(redo));
}

void whenPaletteChanges(QWidget* w, std::function<void()> redo)
{
    whenWidgetEvent(w, {QEvent::PaletteChange}, std::move(redo));
}

}  // namespace platform
