#pragma once
// A pseudo-random generator whose sequence is fixed by its seed on every
// compiler and library: splitmix64, with ranges taken by plain remainder (the
// standard distributions are free to differ between libraries).
#include <QtGlobal>

namespace identity {

class Rng {
public:
    explicit Rng(quint64 seed) : state_(seed) {}

    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo..hi inclusive.
    int range(int lo, int hi) { return lo + int(next() % quint64(qint64(hi) - lo + 1)); }
    // True once in n draws on average.
    bool oneIn(int n) { return n > 0 && next() % quint64(n) == 0; }
    template <class T, size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[next() % N];
    }

private:
    quint64 state_;
};

}  // namespace identity
