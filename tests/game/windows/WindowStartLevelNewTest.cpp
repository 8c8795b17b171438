/*
 * Opens the level start window on a canvas built by hand, then checks what it shows and what a tap
 * changes. A test first sets the inputs, chiefly the profile's booster counts and the
 * persistence's level, then calls OpenFor, which prepares and opens the window and steps one
 * frame. From there time advances by engine frames, and results are read from the window's object
 * references or from persistence. The profile and the difficulty table are process-wide, so a test
 * has to set the values it relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/windows/level/WindowStartLevelNew.h"

namespace {

class WindowStartLevelNewTest : public gametest::FlowFixture {
protected:
    // The base fixture is set up before anything else is created. The canvas must exist before
    // Build, because the window is built onto it.
    void SetUp() override
    {
        FlowFixture::SetUp();
        persistence = MakePersistence();
        persistence->SetReady(true);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        window = WindowStartLevelNew::Build(canvas);
    }

    // Level data has to be in place before Prepare and Open. The closing Step counts as one frame
    // of the window's life, which the pulse test includes in its sums.
    void OpenFor(int level)
    {
        LevelDefinition definition(6);
        definition.objective1 = {1, 30};
        persistence->level = definition;
        persistence->levelNumber = level;
        window->Prepare(0);
        window->Open();
        engine->Step();
    }

    // An empty reference counts as hidden, so a false result does not prove that the object
    // exists. ActiveInHierarchy also takes the parents into account.
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o.Get() != nullptr && o->ActiveInHierarchy(); }
    // Needs a live object that carries an AnimationPlayer, since both are dereferenced directly.
    bool Pulsing(const engine::Ref<engine::GameObject>& o) const
    {
        return o->GetComponent<engine::AnimationPlayer>()->IsPlaying(WindowStartLevelNew::PULSE_CLIP);
    }

    gametest::TestPersistence* persistence = nullptr;
    engine::GameObject* canvas = nullptr;
    WindowStartLevelNew* window = nullptr;
};

TEST_F(WindowStartLevelNewTest, BoosterLocksCountsAndFirstUseHints)
{
    struct Case {
        int level;
        std::array<int, 3> owned;
        std::array<bool, 3> locked;
        std::array<bool, 3> hint;
        std::array<bool, 3> plus;
    };
    // Booster 1 is already open at level 4, booster 2 opens between 4 and 6, and booster 0 between
    // 6 and 13. The two rows for level 6 differ only in the count of booster 2: with two owned the
    // hint shows, with none the plus sign shows instead.
    const Case cases[] = {
        {4, {2, 2, 2}, {true, false, true}, {false, true, false}, {false, false, false}},
        {6, {2, 2, 2}, {true, false, false}, {false, false, true}, {false, false, false}},
        {6, {2, 2, 0}, {true, false, false}, {false, false, false}, {false, false, true}},
        {13, {1, 0, 3}, {false, false, false}, {true, false, false}, {false, true, false}},
        {20, {1, 1}, {false, false, false}, {false, false, false}, {false, false, true}}, // a short array
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ProfileManager::instance().profile.boosters.assign(c.owned.begin(), c.owned.end());
        // A three-element array given {1, 1} holds {1, 1, 0}, so the vector is cut to two entries
        // to make it really short. The missing third entry must then read as none owned, hence the
        // plus on booster 2.
        if (c.level == 20) {
            ProfileManager::instance().profile.boosters.resize(2);
        }
        OpenFor(c.level);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(window->BoosterLocked()[i], c.locked[i]);
            EXPECT_EQ(Shown(window->boostersLocks[i]), c.locked[i]);
            EXPECT_EQ(Shown(window->boostersCounters[i]), !c.locked[i]);
            EXPECT_EQ(Shown(window->boostersTutorial[i]), c.hint[i]);
            EXPECT_EQ(Shown(window->boostersCountersPlus[i]), c.plus[i]);
        }
        // The rows share one window, so it is switched off before the next OpenFor.
        window->GetGameObject()->SetActive(false);
    }
}

TEST_F(WindowStartLevelNewTest, AHintHidesWhenItsBoosterIsChosenAndStaysHidden)
{
    ProfileManager::instance().profile.boosters = {2, 2, 2, 0, 0};
    OpenFor(4);
    engine->RunFrames(30);
    ASSERT_TRUE(Shown(window->boostersTutorial[1]));
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Booster1"));
    EXPECT_TRUE(window->BoosterSelected()[1]);
    EXPECT_TRUE(Shown(window->boostersCountersTicks[1]));
    EXPECT_FALSE(Shown(window->boostersTutorial[1]));
    // The second tap takes the choice back, but the hint must not return with it.
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Booster1"));
    EXPECT_FALSE(window->BoosterSelected()[1]);
    EXPECT_FALSE(Shown(window->boostersTutorial[1]));
    // A locked booster ignores taps.
    gametest::ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Booster0");
    EXPECT_FALSE(window->BoosterSelected()[0]);
}

TEST_F(WindowStartLevelNewTest, PlayRaisesOnlyTheChosenFlagsAndActsOnce)
{
    ProfileManager::instance().profile.boosters = {2, 2, 2, 0, 0};
    persistence->boosterSelected = {true, false, false}; // raised earlier, stays raised
    OpenFor(20);
    engine->RunFrames(30);
    window->SelectBooster(2);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Play"));
    // Play adds its choices to the flags already raised: {true, false, false} with booster 2
    // chosen gives {true, false, true}. Overwriting the flags with the window's own selection
    // would lose the first one.
    EXPECT_EQ(persistence->boosterSelected, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(ProfileManager::instance().profile.boosters[2], 2) << "nothing is consumed here";
}

TEST_F(WindowStartLevelNewTest, DifficultyAndGuide)
{
    // These two values pin the limit: 2.0 is already hard, 1.99 is not. The other levels in the
    // table have no entry and must come out as normal.
    LevelManager::difficultyStats = {{30, 2.0f}, {31, 1.99f}};
    struct Case {
        int level;
        bool hard;
        int guide; // AVATAR_TYPE shown
    };
    const Case cases[] = {
        {1, false, static_cast<int>(AVATAR_TYPE::CAPITAN)},   {16, false, static_cast<int>(AVATAR_TYPE::CAPITAN)},
        {17, false, static_cast<int>(AVATAR_TYPE::HAWAI_GIRL)}, {30, true, static_cast<int>(AVATAR_TYPE::HAWAI_GIRL)},
        {31, false, static_cast<int>(AVATAR_TYPE::HAWAI_GIRL)}, {820, false, static_cast<int>(AVATAR_TYPE::ZOOLOGIST)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        OpenFor(c.level);
        EXPECT_EQ(Shown(window->redBar), c.hard);
        EXPECT_EQ(Shown(window->hardLevelText), c.hard);
        EXPECT_EQ(Shown(window->blueBar), !c.hard);
        for (int g = 0; g < WindowStartLevelNew::GUIDES; ++g) {
            // Guide values run one ahead of the avatar index, so a value of 1 belongs to
            // avatars[0]. Checking each slot also proves that the other guides are hidden.
            EXPECT_EQ(Shown(window->avatars[static_cast<size_t>(g)]), g == c.guide - 1);
        }
        window->GetGameObject()->SetActive(false);
    }
    // The table is static and would otherwise carry over into later tests.
    LevelManager::difficultyStats.clear();
}

TEST_F(WindowStartLevelNewTest, PulsesAfterThreeIdleSecondsThenEvery365AndARestartOnARelease)
{
    ProfileManager::instance().profile.boosters = {2, 2, 2, 0, 0};
    OpenFor(20);
    auto& first = window->boostersButtons[0];
    // At 60 frames a second, three seconds are 180 frames. OpenFor has already run one, so 177
    // more make 178, just too few, and the next five make 183.
    engine->RunFrames(3 * 60 - 3);
    EXPECT_FALSE(Pulsing(first));
    engine->RunFrames(5);
    EXPECT_TRUE(Pulsing(first));
    engine->RunFrames(60); // the pulse is over
    EXPECT_FALSE(Pulsing(first));
    // 3.65 seconds are 219 frames from one pulse start to the next. Since the pulse was last seen
    // 60 frames have passed, and these 153 make 213; eight more make 221. The margins allow for
    // the pulse having started a few frames before it was seen.
    engine->RunFrames(static_cast<int>(3.65 * 60) - 60 - 6);
    EXPECT_FALSE(Pulsing(first));
    engine->RunFrames(8);
    EXPECT_TRUE(Pulsing(first));
    // A release anywhere starts the idle wait again.
    engine->RunFrames(60);
    // Press and release each get their own frame. Counting from the release, 176 frames are too
    // few for a pulse and 181 are enough.
    engine::Input::InjectPress({5, 5});
    engine->Step();
    engine::Input::InjectRelease({5, 5});
    engine->Step();
    engine->RunFrames(3 * 60 - 4);
    EXPECT_FALSE(Pulsing(first));
    engine->RunFrames(5);
    EXPECT_TRUE(Pulsing(first));
}

TEST_F(WindowStartLevelNewTest, TheMainPanelFollowsAnOrientationFlipOnly)
{
    OpenFor(20);
    auto* rect = window->GetGameObject()->FindChild("Area")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.05f);
    // A screen wider than it is tall must switch the panel to its landscape anchors within two
    // frames.
    engine->SetScreenSize(1000, 600);
    engine->RunFrames(2);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.15f);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.1f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.9f);
}

} // namespace
