#pragma once
// The day's boxes ask for their texts on every block, nearly always with what
// they asked for the block before: each box keeps its last text with
// everything it was made from, and the same shared text is handed out until
// an input changes. Numbers are compared by their bits, texts by their
// characters.
#include <QString>

#include <cstring>
#include <tuple>
#include <utility>

namespace records {

namespace kept_detail {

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

}  // namespace kept_detail

template <class Value, class... Key>
class Kept {
public:
    // make() builds the value when the key differs from the one kept.
    template <class Make>
    const Value& get(Make&& make, const Key&... key)
    {
        if (!used_ || !matches(key...)) {
            value_ = make();
            key_ = std::tuple<Key...>(key...);
            used_ = true;
        }
        return value_;
    }

private:
    bool matches(const Key&... key) const
    {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (kept_detail::same(std::get<I>(key_), key) && ...);
        }(std::index_sequence_for<Key...>{});
    }

    std::tuple<Key...> key_{};
    Value value_{};
    bool used_ = false;
};

// Puts a kept text into a field; a field already sharing that very text is
// left as it is.
inline void put(QString& field, const QString& text)
{
    if (field.constData() != text.constData() || field.size() != text.size())
        field = text;
}

}  // namespace records
