/*
 * Plays a level's rules and board directly, without loading the level scene. Start hands a level
 * to the rules and lets the board settle, and after that each Frame advances the clocks, updates
 * the board and then steps the rules. RunUntil repeats Frame until a condition holds, and Reset
 * rebuilds everything so one test can play several levels.
 */
#include "game/support/LevelFixture.h"

#include "game/foundation/ProfileManager.h"

#include "engine/core/Random.h"

namespace gametest {

LevelDefinition LevelFixture::Level(const std::vector<std::string>& rows, int moves, std::array<int, 3> stars,
                                    std::vector<std::pair<int, int>> objectives, std::vector<int> colours)
{
    LevelDefinition level = MakeLevel(rows, std::move(colours));
    level.moves = moves;
    level.star1 = stars[0];
    level.star2 = stars[1];
    level.star3 = stars[2];
    std::vector<int>* slots[3] = {&level.objective1, &level.objective2, &level.objective3};
    // Objectives past the third are ignored, and with fewer than three the remaining slots stay as
    // MakeLevel left them.
    for (size_t i = 0; i < objectives.size() && i < 3; ++i) {
        *slots[i] = {objectives[i].first, objectives[i].second};
    }
    return level;
}

LevelFrame LevelFixture::Clocks(float dt, bool press) const
{
    LevelFrame f;
    f.frameTime = dt;
    f.gameTime = gameTime;
    f.fixedTime = gameTime;
    f.realTime = realTime;
    f.pointerPressed = press;
    f.pointerHeld = press;
    f.screenUncovered = screenUncovered;
    f.pointerReleased = release;
    return f;
}

void LevelFixture::Reset()
{
    TearDown();
    SetUp();
    // Rules and board are rebuilt in place, so their addresses stay the same and the pointer the
    // new board takes to the rules stays good. The new rules get their view only in Start, so
    // Start must follow before more frames are played.
    rules.~LevelRules();
    new (&rules) LevelRules();
    board.~BoardController();
    new (&board) BoardController(&rules);
    view = RecordingLevelView{};
    gameTime = 0.0;
    screenUncovered = true;
    release = false;
    coinTips = false;
}

void LevelFixture::Start(const LevelDefinition& level, int number, bool tutorial)
{
    std::vector<int>& locked = ProfileManager::instance().profile.lockTutorialForLevels;
    if (!tutorial) {
        locked.push_back(number);
    }
    // The entry 1000 in the same list holds back the coin's tips, separately from the level's own
    // number.
    if (!coinTips) {
        locked.push_back(1000);
    }
    engine::Random::Seed(7);
    rules.SetView(&view);
    rules.StartLevel(level, number, board, Clocks(0, false));
    // The board settles under the curtain; the level starts on the next frame in view.
    screenUncovered = false;
    // Frames run here with screenUncovered false, which Clocks passes on to the rules. It turns
    // true only after the board is idle or 600 frames have passed.
    RunUntil([this] { return !board.Busy(); }, 600);
    screenUncovered = true;
}

void LevelFixture::Frame(float dt, bool press)
{
    // The clocks move first, so the board and the rules see the same new time in this frame.
    gameTime += dt;
    realTime += dt;
    now = now.AddSeconds(dt);
    board.Update(dt, gameTime);
    rules.Step(Clocks(dt, press));
}

bool LevelFixture::RunUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Frame();
    }
    // The condition is tested once more after the last frame, so one that comes true in that frame
    // still counts.
    return done();
}

} // namespace gametest
