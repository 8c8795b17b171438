#pragma once
// LevelRunner: plays one level headless by the game's autoplay (the hint's productive swap, a special
// pair when only those remain; no power-ups, boosters, tips or daily coin), the board and the level's
// rules stepped at 1/60 s on injected clocks with no views. The benchmark, the level generator's
// sweeps and the content check all play through it, so they play alike.

#include <cstdint>
#include <string>

#include "game/foundation/LevelDefinition.h"

// The outcome of one play.
struct LevelPlay {
    bool won = false;
    // The play ran past its frame bound without an end (a hang).
    bool hang = false;
    // Moves gone when the level ended, stolen ones included.
    int movesUsed = 0;
    // The points at the win plus the skipped finisher's points for the moves left; the points at a loss.
    int score = 0;
    int frames = 0;
};

// Responsibility: one headless bot play of a level from one seed.
class LevelRunner {
public:
    LevelRunner() = delete;

    static constexpr int DEFAULT_FRAME_LIMIT = 20000;

    // Plays `level` as level `number` from `seed`. The board's generator is seeded from the seed
    // at the board's load, so a play depends on nothing else.
    static LevelPlay Play(const LevelDefinition& level, int number, uint64_t seed,
                          int frameLimit = DEFAULT_FRAME_LIMIT);

    // Points the data folder at a scratch folder of its own and silences the log, so plays write
    // nothing that matters. Called by Play; harmless to call again.
    static void UseScratchFolder();
};
