#pragma once
// Generator: makes one level from its plan by measurement: candidates drawn from the level's seed are
// played by the bot, the moves come from the pass curve, a second sweep on other seeds verifies the
// rate and gives the stars and the difficulty. Hand-made levels are only measured.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/devtools/LevelRunner.h"
#include "game/foundation/LevelDefinition.h"

// The outcome of one level, as a worker sends it back.
struct LevelOutcome {
    int number = 0;
    bool ok = false;
    std::string error;
    // The level's source text (generated levels).
    std::string source;
    double target = 0.0;
    double verified = 0.0;
    int moves = 0;
    std::array<int, 3> stars{};
    double difficulty = 0.0;
    std::string kinds = "-";
    int candidate = -1;
    // No candidate landed within the band: the nearest miss is shipped.
    bool outOfBand = false;
    std::vector<LevelPlay> plays;

    std::string Serialize() const;
    static LevelOutcome Parse(const std::string& text);
};

// Responsibility: measuring levels into their moves, stars and difficulty.
class Generator {
public:
    Generator() = delete;

    static constexpr int CANDIDATES = 12;
    static constexpr int PLAYS = 100;
    static constexpr double BAND = 0.12;

    // Generates level `number` (not a hand-made one) from `seed`.
    static LevelOutcome Generate(int number, uint64_t seed);
    // Measures a hand-made level as it stands.
    static LevelOutcome MeasureHand(int number, const LevelDefinition& level, uint64_t seed);
    // Plays seeds first..last of candidate `candidate` (its plays' seeds come from the draw hash).
    static std::vector<LevelPlay> Plays(const LevelDefinition& level, int number, uint64_t seed, int candidate,
                                        int first, int last);
    // The moves the player gets on top of the shipped ones (the free five-move offers).
    static int FreeMoves(int number);
};
