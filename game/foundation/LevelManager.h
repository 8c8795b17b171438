#pragma once
// LevelManager: reads level resources into checked LevelDefinition records, holds the level difficulty
// table read at start-up, and lists star thresholds for developers.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/LevelDefinition.h"

class LevelManager {
public:
    LevelManager() = delete;

    // The largest board a level may have (cells per side).
    static constexpr int MAX_BOARD_DIM = 16;

    // Level number -> difficulty; 2.0 and above shows the level as hard.
    static inline std::map<int, float> difficultyStats;

    // The level in resource "Levels/" + name (callers pass "level" + N). None, with an error line,
    // when the resource is missing, cannot be read or fails Validate; callers then do not start it.
    static std::optional<LevelDefinition> LoadLevel(std::string_view name);
    // The same from the bytes of a level resource; `origin` names them in log lines.
    static std::optional<LevelDefinition> ReadLevel(const std::vector<uint8_t>& bytes, std::string_view origin);

    // Fills difficultyStats from the text resource "Stats/levels_difficulty". Called once at start-up.
    static void LoadDifficultyStats();
    // Fills difficultyStats from a table's text: lines "Level_N;D" (a comma is read as a point).
    // Lines that do not parse are skipped; for a level given twice the last line wins.
    static void LoadDifficultyStats(std::string_view text);
    static bool IsLevelHard(int level);

    // Logs "N;star1;star2;star3" for levels 1..count as one message.
    static void PrintLevelsStats(int count);

    // Whether a record can be played: boardDim 1..16, grids of boardDim x boardDim, fixed arrays of
    // their lengths, colours 1..7 (at least one), known piece, queue and objective codes, non-negative
    // counts, layers 0..3 and jellies colour x 100 + 1..3, finite chances, a monster on four cells of
    // the board with health and attack interval of at least 1. On failure `error` says what.
    static bool Validate(const LevelDefinition& level, std::string& error);
};
