#pragma once
// LevelRecipe: one candidate board for a planned level, drawn from the level's own seed: the shape of
// its section's family, spawners, colours, the layers and pieces of its kinds, and objectives scaled
// to the plan's move budget. The moves are left at three times the budget for measuring.

#include <cstdint>
#include <vector>

#include "game/foundation/LevelDefinition.h"
#include "tools/levelgen/LevelPlan.h"

// Responsibility: drawing a candidate level from (seed, level, candidate).
class LevelRecipe {
public:
    LevelRecipe() = delete;

    // How a candidate leans when the section's own recipe kept missing too hard: EASIER draws four
    // colours, one kind, single layers and grass in the middle of the board (where matches reach it).
    enum class Lean { NONE, EASIER };

    // `scale` multiplies every objective count (the measured moves ask for more or less work).
    static LevelDefinition Draw(const LevelPlan& plan, uint64_t seed, int candidate, double scale,
                                Lean lean = Lean::NONE);
    // The kinds the candidate shows (for the report).
    static std::vector<ContentKind> KindsOf(const LevelDefinition& level);
    // Spawners on every cell with no cell above it, so that every column refills.
    static void PlaceSpawners(LevelDefinition& level);
    // Sets the counts the editor derives from the board (gold, ice, cages, grass, jellies, monster).
    static void DeriveCounts(LevelDefinition& level);
};
