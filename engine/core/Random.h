#pragma once
// The engine's one global random generator (PCG32), and the same generator as a value type for code
// that needs a stream of its own (cosmetic draws, the network's training). Unseeded by default: the
// first use seeds it from the clock unless Seed was called (--seed and tests do).

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x853c49e6748fea9bULL);

    void Seed(uint64_t seed);
    uint32_t NextUInt();

    // Whole numbers: a to b - 1 (b itself never comes). Returns a when b <= a.
    int Range(int a, int b);
    // Real numbers: anywhere from a to b, either bound included.
    float Range(float a, float b);
    // A real number from 0 to 1, both included.
    float Value();

private:
    uint64_t state = 0;
    uint64_t increment = 0;
};

// The global generator, as the game's code uses it.
class Random {
public:
    static void Seed(uint64_t seed);
    static bool IsSeeded();
    static int Range(int a, int b) { return Generator().Range(a, b); }
    static float Range(float a, float b) { return Generator().Range(a, b); }
    static float Value() { return Generator().Value(); }
    static RandomGenerator& Generator();
};

} // namespace engine
