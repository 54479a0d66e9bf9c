#pragma once
// The decoders' texts kept beside everything they were made from: the group's
// digits or reading texts, the chosen units, the locale's decimal separator
// and the month names. A block whose inputs match a kept entry gets the kept
// (implicitly shared) texts instead of building them again. A few entries per
// use, so readings that go back and forth keep theirs; the oldest goes first.
// Each decoder thread keeps its own (the memos are thread_local).
#include <array>
#include <utility>

template <class Key, class Texts, int Entries = 4>
class KeptTexts {
public:
    // The texts for key: kept ones, or make() kept for the next time. When
    // make() throws, nothing is kept.
    template <class Make>
    const Texts& get(const Key& key, Make&& make)
    {
        for (const Entry& e : entries_)
            if (e.used && e.key == key)
                return e.texts;
        Texts made = make();
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % Entries;
        e.texts = std::move(made);
        e.key = key;
        e.used = true;
        return e.texts;
    }

private:
    struct Entry {
        Key key{};
        Texts texts{};
        bool used = false;
    };
    std::array<Entry, Entries> entries_{};
    int next_ = 0;
};
