#pragma once
// Test support for level-scene tests: the level scene loaded on a given level, headless, with swaps
// pressed and dragged through the engine's input the way a player swaps.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "game/foundation/LevelDefinition.h"
#include "game/support/FlowFixture.h"

class BoardController;
class GameController;

namespace gametest {

class LevelSceneFixture : public FlowFixture {
protected:
    // Seeds the random generator and loads the level scene on `level`. With `lockTutorials` the level
    // is no tutorial's: the tips and the coin's of level 1, as which it plays, stay out.
    void LoadLevelScene(const LevelDefinition& level, uint64_t seed, bool lockTutorials = true);

    BoardController& Board();
    // The world position of a cell's tile.
    engine::Vec2 Cell(int r, int c);
    // A press on a cell dragged to its neighbour and released there.
    void Swap(int r1, int c1, int r2, int c2);
    // Frames until `done` holds, at most `frames`; whether it holds.
    bool RunUntil(const std::function<bool()>& done, int frames);

    GameController* controller = nullptr;
};

} // namespace gametest
