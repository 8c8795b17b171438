// The tools in the level scene, headless: the hammer from its button onto a cell, the stock in the
// profile file; the hint after idle time on the injected clock; a board no shuffle can help ends in
// the game-over window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/BoardToolsView.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelRules.h"
#include "game/level/LevelScene.h"
#include "game/level/PowerupButton.h"
#include "game/support/services/TempDataFolder.h"
#include "game/windows/level/WindowGameOver.h"

namespace {

// Parse gets the whole file as one string. A file that cannot be opened reads as empty text and
// goes through the same check. A failed parse is reported but does not end the test, so the caller
// still receives a level.
LevelDefinition DevLevel(const char* name)
{
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tools/levels/dev/" + name);
    std::stringstream text;
    text << in.rdbuf();
    LevelDefinition level;
    std::string error;
    EXPECT_TRUE(LevelSource::Parse(text.str(), level, error)) << error;
    return level;
}

// A level scene on a profile that owns every tool and has passed the levels that bring them in.
struct LevelOnScreen {
    // The order matters: the profile is filled and saved before the scene loads, the clock source
    // is in place before the first frame, and the level is set before LoadScene. The wait ends
    // when the level has started and its board is at rest, or after 600 steps, which is 10 seconds
    // on the injected clock, so returning from here does not prove that the level started.
    explicit LevelOnScreen(const char* level)
    {
        ProfileManager& profiles = ProfileManager::instance();
        profiles.ClearProfile();
        profiles.profile.powerups = {2, 2, 2, 2, 2};
        profiles.profile.levelStats.resize(70);
        // Entry 0 is left as it is; entries 1 to 69 are marked passed.
        for (size_t i = 1; i < profiles.profile.levelStats.size(); ++i) {
            profiles.profile.levelStats[i].passed = true;
        }
        // The developer levels play as level 1, whose tutorial tips and the coin's stay out.
        profiles.profile.lockTutorialForLevels = {1, 1000};
        profiles.Save();
        // The source reads this object's clock through `this`, so the object must stay where it is
        // until the destructor removes the source.
        engine::Time::SetRealTimeSource([this] { return clock; });
        engine::PresentationOptions presentation;
        presentation.buildArt = false;
        engine::Presentation::Install(engine, presentation);
        engine::Random::Seed(4);
        CoreGameScene::SetLevel(DevLevel(level));
        LevelScene::Register();
        engine::SceneManager::LoadScene(LevelScene::NAME);
        // Started() is tested first, so Board() is called only once a controller exists.
        for (int i = 0; i < 600 && !(Started() && !Board().Busy()); ++i) {
            Step();
        }
        CoreGameScene::SetLevel(std::nullopt);
    }
    // The time source goes while the clock it reads is still alive; the members are destroyed
    // after this body.
    ~LevelOnScreen()
    {
        engine::Time::SetRealTimeSource(nullptr);
        ProfileManager::instance().ClearProfile();
    }
    bool Started() const
    {
        return LevelScene::Controller() != nullptr && LevelScene::Controller()->Rules().IsLevelStarted();
    }
    BoardController& Board() { return CoreGameScene::Board()->Board(); }
    engine::Vec2 Cell(int r, int c)
    {
        BoardVector w = Board().GetTile(r, c)->GetWorldPosition();
        return {w.x, w.y};
    }
    void Step()
    {
        clock += 1.0 / 60.0;
        engine.Step();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            Step();
        }
    }

    // Built in this order and destroyed in reverse: the engine goes first, then the clock, and the
    // folder outlives both.
    fixtures::TempDataFolder folder;
    double clock = 0.0;
    engine::Engine engine;
};

} // namespace

TEST(BoardToolsIntegrationTest, TheHammerFromItsButtonBreaksTheIceAndTheProfileFileKeepsTheStock)
{
    LevelOnScreen level("tools.txt");
    ASSERT_TRUE(level.Started());
    GameController* controller = LevelScene::Controller();
    // Button 0 stands for hand tool 1, whose stock is powerups[0]: 2 before the blow, 1 after it.
    PowerupButton* hammer = controller->powerupButtonsPortrait[0];
    ASSERT_NE(hammer, nullptr);
    hammer->Select();
    level.Step();
    ASSERT_EQ(controller->Rules().ActiveHandPowerupId(), 1);
    ASSERT_EQ(level.Board().GetTile(2, 1)->boxLevel, 1);
    // Press and release fall in different frames, and the 30 steps after them leave time for the
    // blow to end before the ice is looked at.
    engine::Input::InjectPressWorld(level.Cell(2, 1));
    level.Step();
    engine::Input::InjectReleaseWorld(level.Cell(2, 1));
    level.Steps(30);
    EXPECT_EQ(level.Board().GetTile(2, 1)->boxLevel, 0);
    EXPECT_EQ(controller->Rules().ActiveHandPowerupId(), 0);
    // With the profile in memory dropped first, the stock of 1 read back has to come from the
    // file.
    ProfileManager::instance().ClearProfile();
    ProfileManager::instance().Load();
    EXPECT_EQ(ProfileManager::instance().profile.powerups[0], 1);

    // Leaves a data folder whose profile owns the tools, for playing the tools level by hand:
    //   ./play --data /tmp/animalmatch-tools-data --level-file tools/levels/dev/tools.txt
    ProfileManager::instance().profile.powerups = {9, 9, 9, 9, 9};
    const engine::ApplicationSettings previous = engine::Application::Settings();
    engine::ApplicationSettings leave = previous;
    leave.dataDir = (std::filesystem::temp_directory_path() / "animalmatch-tools-data").string();
    std::filesystem::create_directories(leave.dataDir);
    engine::Application::Configure(leave);
    ProfileManager::instance().Save();
    // Back to the former settings before the fixture clears the profile and other tests run.
    engine::Application::Configure(previous);
}

TEST(BoardToolsIntegrationTest, TwentySecondsIdleShowTheHint)
{
    LevelOnScreen level("tools.txt");
    ASSERT_TRUE(level.Started());
    // 60 steps make one second: 900 steps without a touch show nothing, and 360 more bring the
    // idle time to at least 21 seconds, past the 20 that are due.
    level.Steps(60 * 15);
    EXPECT_FALSE(level.Board().TipShowed());
    level.Steps(60 * 6);
    EXPECT_TRUE(level.Board().TipShowed());
    auto* view = CoreGameScene::Board()->GetGameObject()->GetComponent<BoardToolsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->TipArrow(), nullptr);
}

TEST(BoardToolsIntegrationTest, ABoardNoShuffleCanHelpEndsInTheGameOverWindow)
{
    LevelOnScreen level("no-moves.txt");
    // Stops as soon as the board gives up, with 1200 steps, or 20 seconds, as the limit; the 120
    // steps that follow give the window two seconds to open.
    for (int i = 0; i < 60 * 20 && !level.Board().ShuffledMoreThan10Times(); ++i) {
        level.Step();
    }
    EXPECT_TRUE(level.Board().ShuffledMoreThan10Times());
    level.Steps(120);
    EXPECT_TRUE(LevelScene::Controller()->Rules().AnyWindowActive());
    ASSERT_NE(LevelScene::Controller()->gameOverWindow, nullptr);
    EXPECT_TRUE(LevelScene::Controller()->gameOverWindow->GetGameObject()->ActiveInHierarchy());
}
