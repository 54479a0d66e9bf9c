#pragma once
// A result made again only when what it is made from has changed. The last
// few results are kept with all their inputs, so a reading that goes back and
// forth between a few values finds its text again instead of building it. The
// caller names every input the result depends on (values, unit texts, the
// decimal separator, month names): a result is never used for other inputs.
// Numbers are compared by their bits, texts by their characters.
#include <QString>

#include <array>
#include <cstring>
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

}  // namespace memo_detail

template <class Result, class... Inputs>
class Memo {
public:
    // make() builds the result for the inputs when none is kept for them.
    template <class Make>
    const Result& get(Make&& make, const Inputs&... inputs)
    {
        for (Slot& s : slots_)
            if (s.used && matches(s.inputs, inputs...))
                return s.result;
        Slot& s = slots_[next_];
        next_ = (next_ + 1) % kSlots;
        s.result = make();
        s.inputs = std::tuple<Inputs...>(inputs...);
        s.used = true;
        return s.result;
    }

private:
    static constexpr int kSlots = 4;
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

    std::array<Slot, kSlots> slots_{};
    int next_ = 0;
};

// The usual case: a text.
template <class... Inputs>
using TextMemo = Memo<QString, Inputs...>;

}  // namespace stext
