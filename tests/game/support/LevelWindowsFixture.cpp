/*
 * Adds level scene registration and a clean mission seam to the level fixture, with frames that
 * step the whole engine rather than the bare board and rules.
 */
#include "game/support/LevelWindowsFixture.h"

#include <string>
#include <vector>

#include "game/board/CoreGameScene.h"
#include "game/level/LevelScene.h"
#include "game/windows/MissionSeam.h"

namespace gametest {

void LevelWindowsFixture::SetUp()
{
    LevelFixture::SetUp();
    MissionSeam::Reset();
    LevelScene::Register();
}

void LevelWindowsFixture::TearDown()
{
    MissionSeam::Reset();
    CoreGameScene::SetLevel(std::nullopt);
    LevelFixture::TearDown();
}

LevelDefinition LevelWindowsFixture::OpenLevel(int moves)
{
    static const std::vector<std::string> open = {
        "?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?",
    };
    return Level(open, moves, {1000, 2000, 3000}, {{static_cast<int>(OBJECTIVE_ID::CHIP_RED), 50}});
}

bool LevelWindowsFixture::Until(const std::function<bool()>& done, int frames)
{
    for (int i = 0; i < frames && !done(); ++i) {
        // Advance moves the date and real-time clocks before the step; gameTime is left alone. The
        // default 1200 frames make 20 seconds.
        Advance(1.0 / 60);
        engine->Step();
    }
    return done();
}

void LevelWindowsFixture::Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        Advance(1.0 / 60);
        engine->Step();
    }
}

} // namespace gametest
