#pragma once
// A value kept beside everything it was made from. The day's boxes ask for
// their texts on every block, nearly always with what they asked for the
// block before: each box keeps its own slot, so a text is made again only
// when one of its inputs changed, and the same shared text is handed out
// meanwhile.
#include <tuple>

namespace records {

template <class Value, class... Key>
class Kept {
public:
    // The kept value when every key equals the one it was made from, else
    // make()'s result, kept from now on with these keys.
    template <class Make>
    const Value& get(Make&& make, const Key&... key)
    {
        if (!used_ || !(std::tie(key...) == keys_)) {
            value_ = make();
            keys_ = std::tuple<Key...>(key...);
            used_ = true;
        }
        return value_;
    }

private:
    std::tuple<Key...> keys_{};
    Value value_{};
    bool used_ = false;
};

}  // namespace records
