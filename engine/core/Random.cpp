/*
 * Steps a 64-bit state once per 32-bit draw and shapes the draws into whole or real numbers, so
 * equal seeds and equal calls give equal sequences. The global generator is built from the clocks
 * on first use, and Random::Seed then overwrites that start.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

RandomGenerator::RandomGenerator(uint64_t seed) { Seed(seed); }

void RandomGenerator::Seed(uint64_t seed)
{
    state = 0;
    // The increment must be odd for the state to run through all 2^64 values; seed 5 gives 11.
    increment = (seed << 1u) | 1u;
    NextUInt();
    state += seed;
    NextUInt();
}

uint32_t RandomGenerator::NextUInt()
{
    uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift at 0 when rot is 0; shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::Range(int a, int b)
{
    if (b <= a) {
        return a;
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Lemire's unbiased bounded draw.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6; redrawing the low parts below it makes every
        // result equally likely.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32u));
}

float RandomGenerator::Value()
{
    // 24 bits over [0, 2^24 - 1] inclusive, so both 0 and 1 can come.
    return static_cast<float>(NextUInt() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float RandomGenerator::Range(float a, float b) { return a + (b - a) * Value(); }

namespace {
bool seeded = false;
}

void Random::Seed(uint64_t seed)
{
    Generator().Seed(seed);
    seeded = true;
}

bool Random::IsSeeded() { return seeded; }

RandomGenerator& Random::Generator()
{
    static RandomGenerator generator(static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace engine
