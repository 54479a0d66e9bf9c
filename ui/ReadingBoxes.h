#pragma once
// The widgets of a window that show readings, each bound to the numbers it
// shows. When the owner of the readings tells the window that they changed
// (ReadingEvents), update() sets each widget whose numbers, state or units
// differ from those it was last set from, and no other: a widget is never
// compared with its text, and nothing runs after events that change no
// reading.
#include <functional>
#include <memory>
#include <optional>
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
        auto shown = std::make_shared<std::optional<Value>>();
        updates_.push_back([source = std::move(source), show = std::move(show), shown] {
            Value now = source();
            if (*shown && **shown == now)
                return;
            show(now);
            *shown = std::move(now);
        });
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
