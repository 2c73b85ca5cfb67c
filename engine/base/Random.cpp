/*
 * Draws from a single process-wide generator state guarded by gMutex; the other draws all go
 * through next(). Without a call to seed(), the first draw seeds from a fixed constant, so
 * unseeded runs repeat the same sequence.
 */
#include "engine/base/Random.h"

#include <mutex>

namespace engine {

namespace {
// xoshiro128** seeded through splitmix64: small, fast and good enough for play.
struct State {
    uint32_t s[4];
};
std::mutex gMutex;
State gState;
bool gSeeded = false;

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The caller must hold gMutex. The two splitmix outputs always differ, as x moves between them and
// the mixing is one-to-one, so the state cannot be all zero, from which the generator would yield
// zeros forever.
void seedLocked(uint64_t v) {
    uint64_t x = v;
    uint64_t a = splitmix(x), b = splitmix(x);
    gState.s[0] = static_cast<uint32_t>(a);
    gState.s[1] = static_cast<uint32_t>(a >> 32);
    gState.s[2] = static_cast<uint32_t>(b);
    gState.s[3] = static_cast<uint32_t>(b >> 32);
    gSeeded = true;
}

// k must be 1 to 31; at 0 the right shift by 32 would be undefined.
inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

uint32_t Random::next() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gSeeded) seedLocked(0x5EED1234ABCDull);
    uint32_t* s = gState.s;
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below, as the step needs its old value.
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

void Random::seed(uint64_t value) {
    std::lock_guard<std::mutex> lock(gMutex);
    seedLocked(value);
}

// With n 0 nothing is drawn, so the sequence does not advance.
uint32_t Random::below(uint32_t n) { return n == 0 ? 0 : next() % n; }

float Random::unit() { return static_cast<float>(static_cast<double>(next()) / 4294967295.0); }

float Random::fraction(double whole) { return static_cast<float>(static_cast<double>(next()) / 4294967296.0 * whole); }

float Random::minus1To1() { return unit() * 2.0f - 1.0f; }

}  // namespace engine
