// Where a threshold's rewards fly when their pop-up is tapped away: over the level-complete window to
// the lives-and-coins strip's icons, on the map to the HUD's, and to the screen's top corners only
// where no counter shows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/level/TutorialScript.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"
#include "game/map/MapTutorial.h"
#include "game/map/MissionIndicator.h"
#include "game/map/MissionRewardsPopup.h"
#include "game/map/MissionViews.h"
#include "game/map/MissionsManager.h"
#include "game/foundation/Constans.h"
#include "game/support/ButtonClicker.h"
#include "game/support/LevelFixture.h"
#include "game/windows/MissionSeam.h"
#include "game/windows/level/WindowLevelSummary.h"

namespace {

using engine::Vec2;

// Measures where rewards land on screen by watching for the "ChargeEffect" children that appear in
// the pop-up's content. One test wins a real level and lets the mission bring up the pop-up; the
// other builds the pop-up by hand, first with no scene and then on the map. Landings taps the
// pop-up away and collects the positions, and the tests compare them with the icons that should
// receive the rewards. The waits go through Until, which moves clock and engine together and gives
// up after a set number of frames.
const std::vector<std::string> OPEN = {
    "?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?",
};

// Coins stand first and lives last. The pop-up sends its last reward off first, so in the landings
// index 0 is the lives and index 1 the coins.
const std::vector<MissionsManager::Reward> COINS_AND_LIVES = {{MISSION_REWARD_TYPE::COINS, 50},
                                                              {MISSION_REWARD_TYPE::UNLIMITED_LIVES, 60}};

class MissionRewardsPopupIntegrationTest : public gametest::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        MissionSeam::Reset();
        MissionViews::Register();
        // Pass one level and the first threshold pays 50 coins and an hour of unlimited lives.
        MissionsManager::LoadMissions(
            R"({"missions": [{"id": 1, "type": 1, "tresholds": [1, 2, 3], "rewardsSets": [1, 1, 1], "time": 30}]})",
            R"({"sets": [{"id": 1, "rewards": [{"type": 9, "value": 50}, {"type": 10, "value": 60}]}]})");
        persistence = MakePersistence();
        persistence->SetReady(true);
        Profile& p = ProfileManager::instance().profile;
        // Levels 1 to 19 are passed with three stars, which leaves level 20 as a first pass. That
        // one new pass takes the mission from 0 to its first threshold, 1.
        for (int n = 1; n < 20; ++n)
            p.levelStats[static_cast<size_t>(n)] = LevelStats{true, 3, 5000, 0};
        p.lives = 5;
        p.lockTutorialForLevels = {20, TutorialScript::COIN_TIP_1};
        p.lockTutorialForMap = {MapTutorial::LEVEL_ONE_TIP, MapTutorial::PHOTO_TIP};
        for (const auto& [level, guide] : Constans::tutorialAvatars)
            p.lockTutorialForMap.push_back(MapTutorial::GUIDE_TIPS + level);
    }
    void TearDown() override
    {
        MissionSeam::Reset();
        MissionsManager::afterRewardsGranted = nullptr;
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
        CoreGameScene::SetLevel(std::nullopt);
        LevelFixture::TearDown();
    }

    // Tests the condition before each frame and once more after the last one, so a condition that
    // already holds costs no frame. The default of 1200 frames is 20 seconds of game time.
    bool Until(const std::function<bool()>& done, int frames = 1200)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Advance(1.0 / 60);
            engine->Step();
        }
        return done();
    }

    static Vec2 Centre(const engine::GameObject* o)
    {
        const auto* rect = o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr;
        // A missing object or rectangle gives a point far off the screen, so the comparison fails
        // and nothing is read through null.
        return rect != nullptr ? rect->ScreenRect().Center() : Vec2{-1e6f, -1e6f};
    }

    // Waits for the pop-up's rewards to come out, taps it away and returns where each reward's
    // arrival effect stood on screen, in the order they landed.
    std::vector<Vec2> Landings(MissionRewardsPopup* popup, const std::string& blockerPath)
    {
        std::vector<Vec2> landed;
        // If the pop-up does not come to rest within 600 frames, or the blocker cannot be clicked,
        // the list stays empty and the caller's check for two landings fails.
        if (!Until([popup] { return popup->GetGameObject()->ActiveSelf() && !popup->Animating(); }, 600) ||
            !gametest::ButtonClicker::Click(*engine, blockerPath))
            return landed;
        std::set<const engine::GameObject*> seen;
        // The condition is used for its side effect: it runs before each frame and notes effects
        // not met before. The set counts an effect once although it stays for several frames, and
        // its place is taken when it is first seen. The wait ends when the pop-up has closed.
        Until([&] {
            if (engine::GameObject* content = popup->content.Get()) {
                for (size_t i = 0; i < content->ChildCount(); ++i) {
                    engine::GameObject* child = content->Child(i);
                    if (child->Name() == "ChargeEffect" && seen.insert(child).second)
                        landed.push_back(Centre(child));
                }
            }
            return !popup->GetGameObject()->ActiveSelf();
        }, 600);
        return landed;
    }

    gametest::TestPersistence* persistence = nullptr;
};

void ExpectNear(Vec2 got, Vec2 want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 2.0f) << what;
    EXPECT_NEAR(got.y, want.y, 2.0f) << what;
}

TEST_F(MissionRewardsPopupIntegrationTest, OverTheLevelCompleteWindowTheyLandOnTheStripsIcons)
{
    MissionsManager::TriggerMission();
    persistence->level = Level(OPEN, 5, {1000, 2000, 3000}, {{static_cast<int>(OBJECTIVE_ID::CHIP_RED), 50}});
    persistence->levelNumber = 20;
    LevelScene::Register();
    engine::SceneManager::LoadScene(LevelScene::NAME);
    ASSERT_TRUE(Until([] { return GameController::instance != nullptr && GameController::instance->IsLevelStarted(); }));
    GameController* level = GameController::instance;
    // The cheat wins the level without play, so the 50 red chips need not be collected. It is
    // given only once the level has started.
    level->TriggerCheat(CHEAT_CODE::WIN);
    MissionRewardsPopup* popup = nullptr;
    ASSERT_TRUE(Until([&] {
        popup = engine::FindObjectOfType<MissionRewardsPopup>();
        return popup != nullptr;
    }, 2400));
    const std::vector<Vec2> landed = Landings(popup, "Canvas/MissionRewardsPopup/RaycastBlocker");
    ASSERT_EQ(landed.size(), 2u);
    ASSERT_TRUE(level->CoinsIconScreenPosition().has_value());
    ASSERT_TRUE(level->LivesIconScreenPosition().has_value());
    // The last reward leaves first: the lives, then the coins.
    ExpectNear(landed[0], *level->LivesIconScreenPosition(), "lives on the strip's heart");
    ExpectNear(landed[1], *level->CoinsIconScreenPosition(), "coins on the strip's coin");
    // Ties the controller's answer to the icon object itself; without this, pop-up and controller
    // could agree on a wrong place.
    ExpectNear(*level->CoinsIconScreenPosition(), Centre(engine::GameObject::Find("Canvas/LivesCoinsPanel/Body/Coins")),
               "the strip's own coin icon");
}

TEST_F(MissionRewardsPopupIntegrationTest, OnTheMapTheyLandOnTheHudsCountersAndWithoutCountersInTheCorners)
{
    // No level and no map yet: the top corners, lives at the left, coins at the right.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
    MissionRewardsPopup* popup = MissionRewardsPopup::Build(canvas);
    popup->Prepare(0, COINS_AND_LIVES);
    popup->GetGameObject()->SetActive(true);
    std::vector<Vec2> landed = Landings(popup, "Canvas/MissionRewardsPopup/RaycastBlocker");
    ASSERT_EQ(landed.size(), 2u);
    const Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // With y growing upwards, the bounds are the left quarter for the lives, the right quarter for
    // the coins and the top tenth for both.
    EXPECT_LT(landed[0].x, screen.x * 0.25f);
    EXPECT_GT(landed[1].x, screen.x * 0.75f);
    EXPECT_GT(landed[0].y, screen.y * 0.9f);
    EXPECT_GT(landed[1].y, screen.y * 0.9f);
    // The map scene brings a "Canvas" of its own. The old one goes first, since the clicker's path
    // and Find look the canvas up by name.
    engine::Destroy(canvas);

    MapScene::Register();
    engine::SceneManager::LoadScene(MapScene::NAME);
    ASSERT_TRUE(Until([] { return Fader::instance != nullptr && Fader::instance->FadedOut() && MapController::instance != nullptr; }));
    MapController* map = MapController::instance;
    popup = MissionRewardsPopup::Build(engine::GameObject::Find("Canvas"));
    popup->Prepare(0, COINS_AND_LIVES);
    popup->GetGameObject()->SetActive(true);
    landed = Landings(popup, "Canvas/MissionRewardsPopup/RaycastBlocker");
    ASSERT_EQ(landed.size(), 2u);
    ExpectNear(landed[0], Centre(map->livesPanelPortrait->FindChild("Heart")), "lives on the HUD's heart");
    ExpectNear(landed[1], Centre(map->coinIconPortrait.Get()), "coins on the HUD's coin");
}

} // namespace
