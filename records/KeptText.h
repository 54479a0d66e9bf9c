#pragma once
// A value kept beside everything it was made from. The day's boxes ask for
// their texts on every block, nearly always with what they asked for the
// block before: each box keeps its own slot, so a text is made again only
// when one of its inputs changed, and the same shared text is handed out
// meanwhile.
#include <QString>

#include <tuple>
#include <utility>

namespace records {

namespace kept {

// A text key is mostly the very text it was kept from: equal data is
// checked first.
inline bool same(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

template <class T>
bool same(const T& a, const T& b)
{
    return a == b;
}

}  // namespace kept

// Puts a kept text into a field; a field that already holds that very text
// is left as it is.
inline void put(QString& field, const QString& text)
{
    if (field.constData() != text.constData() || field.size() != text.size())
        field = text;
}

template <class Value, class... Key>
class Kept {
public:
    // The kept value when every key equals the one it was made from, else
    // make()'s result, kept from now on with these keys.
    template <class Make>
    const Value& get(Make&& make, const Key&... key)
    {
        if (!used_ || !sameKeys(std::index_sequence_for<Key...>{}, key...)) {
            value_ = make();
            keys_ = std::tuple<Key...>(key...);
            used_ = true;
        }
        return value_;
    }

private:
    template <std::size_t... I>
    bool sameKeys(std::index_sequence<I...>, const Key&... key) const
    {
        return (kept::same(std::get<I>(keys_), key) && ...);
    }

    std::tuple<Key...> keys_{};
    Value value_{};
    bool used_ = false;
};

}  // namespace records
