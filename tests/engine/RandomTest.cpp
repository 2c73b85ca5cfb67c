#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"

using namespace engine;

namespace {

// Seeded runs were played with draws written as next() / 2^32, scaled in
// double and rounded once; the shared draw must keep every one of them, and
// take exactly one number from the stream, or every later draw shifts.
TEST(Random, FractionKeepsTheSeededDrawsItReplaces) {
    for (const double whole : {1.0, 300.0}) {
        SCOPED_TRACE(whole);
        Random::seed(7);
        std::vector<uint32_t> raw;
        for (int i = 0; i < 1000; ++i) raw.push_back(Random::next());
        const uint32_t after = Random::next();

        Random::seed(7);
        for (const uint32_t r : raw) {
            const float f = Random::fraction(whole);
            ASSERT_EQ(f, static_cast<float>(static_cast<double>(r) / 4294967296.0 * whole)) << r;
            ASSERT_GE(f, 0.0f);
            ASSERT_LE(f, whole);
        }
        EXPECT_EQ(Random::next(), after);
    }
}

}  // namespace
