#pragma once
// What a widget shows of one property, kept beside it so that a refresh calls
// the widget only when the program's state differs from what it shows: a
// window whose state did not change costs comparisons, never a repaint, a new
// text layout or a style sheet.
#include <optional>
#include <utility>

template <class T>
class Shown {
public:
    // Runs set(value) when value differs from the value set last, or when
    // nothing was set yet.
    template <class Set>
    void show(const T& value, Set&& set)
    {
        if (shown_ && *shown_ == value)
            return;
        set(value);
        shown_ = value;
    }

private:
    std::optional<T> shown_;
};
