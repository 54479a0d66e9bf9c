#pragma once
// The widgets of a window that show readings, each bound to what it shows
// of them (a text the formatting module makes from the numbers, a state, a
// pair of numbers). When the owner of the readings tells the window that
// they changed (ReadingEvents), update() sets each widget whose value
// differs from the one it was last set with, and no other: a widget is never
// read back, and nothing runs between such events.
#include "ui/Shown.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ReadingBoxes {
public:
    // A widget that shows source(): show(v) runs with the value the first
    // time and whenever it has changed since.
    template <class Source, class Show>
    void bind(Source source, Show show)
    {
        using Value = std::decay_t<decltype(source())>;
        auto shown = std::make_shared<Shown<Value>>();
        updates_.push_back([source = std::move(source), show = std::move(show), shown] { shown->show(source(), show); });
    }
    // Sets the widgets whose readings changed.
    void update()
    {
        for (const auto& u : updates_)
            u();
    }

private:
    std::vector<std::function<void()>> updates_;
};
