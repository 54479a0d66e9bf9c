#pragma once
// Results made again only when what they are made from has changed.
//
// Memo keeps the last few results of one text with all their inputs, so a
// reading that goes back and forth between a few values finds its text again
// instead of building it; MemoOf<1, ...> keeps just the last one, for a box
// asked with nearly always the same inputs. The caller names every input the
// result depends on (values, unit texts, the decimal separator, month names):
// a result is never used for other inputs. Numbers are compared by their bits, texts by their
// characters. HashedMemo below is the larger table for keys asked for very
// often.
#include <QString>

#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

namespace stext {

namespace memo_detail {

template <class T>
bool same(const T& a, const T& b)
{
    return a == b;
}
inline bool same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool same(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
// A text key is mostly the very text it was kept from: shared data first.
inline bool same(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

}  // namespace memo_detail

template <int Slots, class Result, class... Inputs>
class MemoOf {
public:
    // make() builds the result for the inputs when none is kept for them.
    template <class Make>
    const Result& get(Make&& make, const Inputs&... inputs)
    {
        for (Slot& s : slots_)
            if (s.used && matches(s.inputs, inputs...))
                return s.result;
        Slot& s = slots_[next_];
        next_ = (next_ + 1) % Slots;
        s.result = make();
        s.inputs = std::tuple<Inputs...>(inputs...);
        s.used = true;
        return s.result;
    }

private:
    static_assert(Slots >= 1);
    struct Slot {
        std::tuple<Inputs...> inputs{};
        Result result{};
        bool used = false;
    };

    static bool matches(const std::tuple<Inputs...>& kept, const Inputs&... inputs)
    {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (memo_detail::same(std::get<I>(kept), inputs) && ...);
        }(std::index_sequence_for<Inputs...>{});
    }

    std::array<Slot, Slots> slots_{};
    int next_ = 0;
};

template <class Result, class... Inputs>
using Memo = MemoOf<4, Result, Inputs...>;

// The usual case: a text.
template <class... Inputs>
using TextMemo = Memo<QString, Inputs...>;

// Puts a kept text into a field; a field already sharing that very text is
// left as it is.
inline void put(QString& field, const QString& text)
{
    if (field.constData() != text.constData() || field.size() != text.size())
        field = text;
}

// A table for results asked for very often (number texts, reading texts),
// found by a hash of their key: two slots for each hash, the newer first, so
// two values that take turns keep their results even when their hashes meet.
// It holds several times the values of a block; the slots are made on first use.
template <class Key, class Result, int SetBits = 8>
class HashedMemo {
public:
    template <class Make>
    const Result& get(const Key& key, quint64 hash, Make&& make)
    {
        if (!slots_)
            slots_ = std::make_unique<std::array<Slot, 2 * kSets>>();
        Slot* pair = &(*slots_)[2 * ((hash * 0x9E3779B97F4A7C15ULL) >> (64 - SetBits))];
        if (pair[0].used && pair[0].key == key)
            return pair[0].result;
        if (pair[1].used && pair[1].key == key)
            return pair[1].result;
        std::swap(pair[0], pair[1]);
        pair[0].result = make();
        pair[0].key = key;
        pair[0].used = true;
        return pair[0].result;
    }

private:
    static constexpr int kSets = 1 << SetBits;
    struct Slot {
        Key key{};
        bool used = false;
        Result result{};
    };
    std::unique_ptr<std::array<Slot, 2 * kSets>> slots_;
};

}  // namespace stext
