#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// The one source of randomness for the engine and the game: the 32-bit
// arc4random stand-in, the standard shuffles and the particle systems all
// draw from it, so a seeded test sees the same run every time.
class Random {
public:
    static uint32_t next();  // uniform over the full 32-bit range
    static void seed(uint64_t value);
    static uint32_t below(uint32_t n);  // next() % n, the game's "range by modulo"; 0 when n is 0
    static float unit();                // next() / (2^32 - 1), in [0, 1]
    static float minus1To1();           // in [-1, 1], for particle variances
    // next() / 2^32 times `whole`, which is in [0, whole) until the double
    // product is rounded to float, once (the top draws round up to `whole`).
    static float fraction(double whole = 1);
};

// Uniform random bit generator for std::shuffle and friends.
struct RandomBits {
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<uint32_t>::max(); }
    result_type operator()() const { return Random::next(); }
};

}  // namespace engine
