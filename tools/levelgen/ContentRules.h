#pragma once
// ContentRules: the rules every shipped level keeps, one check per rule: the game's own checks, the
// introduction order, the monster and power-up obligations, objectives the board can produce, a way
// out for the daily coin, colours, board size and shape, moves and stars, and the tutorial's needs.
// A level that breaks one could not be won, would lie on its map pin or would cut a reward.

#include <string>
#include <vector>

#include "game/foundation/LevelDefinition.h"

// Responsibility: naming every rule a level breaks.
class ContentRules {
public:
    ContentRules() = delete;

    // Each problem as "rule: what (where)"; none when the level keeps every rule. `shipped` adds the
    // rules on moves and stars, which candidates still being measured do not keep yet.
    static std::vector<std::string> Check(int number, const LevelDefinition& level, bool shipped = true);
};
