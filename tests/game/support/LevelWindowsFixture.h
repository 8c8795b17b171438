#pragma once
// Test support for the level scene's windows in play: the whole level scene over the level fixture,
// the mission seam reset around each test, an open board to play and frames that advance the clocks.

#include <functional>

#include "game/support/LevelFixture.h"

namespace gametest {

class LevelWindowsFixture : public LevelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A 6 x 6 board of random pieces under a row of spawners: `moves` moves, stars at 1000, 2000 and
    // 3000, fifty red pieces to collect.
    static LevelDefinition OpenLevel(int moves);
    // Frames of 1/60 s with the clocks advanced, until `done` holds (checked before each); whether it does.
    bool Until(const std::function<bool()>& done, int frames = 1200);
    // Frames of 1/60 s with the clocks advanced.
    void Frames(int n);
};

} // namespace gametest
