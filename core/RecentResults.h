#pragma once
// The last few results of a function whose result follows from its
// arguments alone, kept by those arguments: a reading often comes back
// unchanged from one record to the next, and so do the texts made from it.
// A slot is chosen by the caller's hash and holds one key; a key met again
// gets the kept result (texts are shared, not copied). Keep one per thread:
// a function-local thread_local.
#include <array>
#include <cstddef>
#include <cstring>

#include <QtGlobal>

template <class Key, class Value, std::size_t Size = 32>
class RecentResults {
public:
    // The result for key: the kept one, or make()'s, then kept.
    template <class Make>
    const Value& get(const Key& key, std::size_t hash, Make&& make)
    {
        Slot& s = slots_[hash % Size];
        if (!s.used || !(s.key == key)) {
            s.value = make();
            s.key = key;
            s.used = true;
        }
        return s.value;
    }

private:
    struct Slot {
        bool used = false;
        Key key{};
        Value value{};
    };
    std::array<Slot, Size> slots_{};
};

// A double's bits: keys compare values by them (0 and -0 apart, as their
// texts are apart).
inline quint64 bitsOf(double v)
{
    quint64 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A well-spread slot hash of 64 bits and a small tag.
inline std::size_t recentBitsHash(quint64 b, unsigned tag)
{
    return std::size_t(((b ^ (b >> 29) ^ tag) * 0x9E3779B97F4A7C15ULL) >> 40);
}

// The same of a double's bits.
inline std::size_t recentHash(double v, unsigned tag)
{
    return recentBitsHash(bitsOf(v), tag);
}

// A slot hash of a run of digit characters, from a seed.
template <std::size_t N>
std::size_t digitsHash(const std::array<char, N>& digits, std::size_t seed = 0)
{
    for (const char c : digits)
        seed = seed * 31 + quint8(c);
    return seed;
}
