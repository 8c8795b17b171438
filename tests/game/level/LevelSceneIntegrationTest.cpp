// The level scene end to end, headless: the curtain, swaps through the engine's input, flights, the
// win, the finisher or its skip, the summary and the profile file; the loss ends in "Play on"; the
// layout in portrait, landscape and square.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/Chip.h"
#include "game/board/Tile.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/level/Caption.h"
#include "game/level/CaptionColors.h"
#include "game/level/CounterCaption.h"
#include "game/level/PointsCaption.h"
#include "game/map/MapScene.h"
#include "game/windows/level/WindowActivateBoosters.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "game/level/ObjectiveLosePanel.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/WindowOutOfMoves.h"
#include "engine/text/TextLabel.h"
#include "game/support/BoardFixture.h"
#include "game/support/ButtonClicker.h"
#include "game/support/LevelSceneFixture.h"

namespace {

constexpr int RED = ToInt(OBJECTIVE_ID::CHIP_RED);

// Swapping (2, 2) with (2, 3) lines up three reds in row 2.
LevelDefinition RedsLevel(int moves, int reds)
{
    LevelDefinition level = MakeLevel({"1:c 2:c 4:c 5:c 2:c", "2 4 5 1 4", "3 3 1 3 5", "4 5 2 2 1", "5 1 4 4 2"});
    level.moves = moves;
    // The thresholds are low enough for the win below to reach all three stars.
    level.star1 = 10;
    level.star2 = 20;
    level.star3 = 30;
    level.objective1 = {RED, reds};
    return level;
}

class LevelSceneIntegrationTest : public gametest::LevelSceneFixture {
protected:
    void Load(const LevelDefinition& level) { LoadLevelScene(level, 11); }
};

TEST_F(LevelSceneIntegrationTest, ASwapWinsTheLevelTheSkippedFinisherScoresAndTheSummaryIsRecorded)
{
    Load(RedsLevel(8, 3));
    LevelRules& rules = controller->Rules();
    // The swap is made through the engine's input, so the test waits until the level runs and the
    // board has settled before touching it.
    ASSERT_TRUE(RunUntil([&] { return rules.IsLevelStarted() && !Board().Busy(); }, 120));
    EXPECT_EQ(controller->guiMode, GUI_MODE::PORTRAIT);
    Swap(2, 2, 2, 3);
    // The accepted swap costs a move; the three reds fly to their slot, and the win waits for them.
    ASSERT_TRUE(RunUntil([&] { return rules.objectiveChargersCount > 0; }, 60));
    EXPECT_EQ(rules.moves, 7);
    EXPECT_EQ(rules.movesSpent, 1);
    // Waits for step 3 or a later one, since the sequence may advance further within a frame; from
    // there the skip button must be on screen.
    ASSERT_TRUE(RunUntil([&] { return rules.finishLevelStep >= 3; }, 600));
    EXPECT_EQ(rules.GetObjectiveState(0).count, 0);
    ASSERT_TRUE(controller->skipFinisherButton->ActiveSelf());
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/SkipFinisherButton"));
    EXPECT_TRUE(rules.skipFinisher);
    ASSERT_TRUE(RunUntil([&] { return rules.finishLevelStep == 5; }, 1200));
    EXPECT_EQ(rules.moves, 0);
    // The frames give the window time to appear after the rules have reached step 5.
    engine->RunFrames(2);
    WindowLevelSummary* summary = controller->levelSummaryWindow;
    ASSERT_TRUE(summary->GetGameObject()->ActiveSelf());
    EXPECT_EQ(WindowParts::LabelOf(summary->points.Get())->text, std::to_string(rules.points));
    EXPECT_TRUE(controller->AnyWindowActive());

    // Load returns false when it finds the file, so the record below is what was saved to disk and
    // not the state left in memory.
    ASSERT_FALSE(ProfileManager::instance().Load()) << "the profile file is there";
    const LevelStats& record = ProfileManager::instance().profile.levelStats[1];
    EXPECT_TRUE(record.passed);
    EXPECT_EQ(record.stars, 3);
    EXPECT_EQ(record.bestScore, rules.points);
    EXPECT_EQ(ProfileManager::instance().profile.lastPlayedLevel, 1);

    // Continue leads to the map, once.
    MapScene::Register();
    // The map scene is registered before the click because Continue switches to it. The stars must
    // be done first, as the button does not react earlier.
    ASSERT_TRUE(RunUntil([&] { return summary->StarsDone(); }, 300)) << "Continue waits for the stars";
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowLevelSummary/Area/Continue"));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == MapScene::NAME; }, 120));
    // The level scene is gone here, so the controller, rules and summary pointers from above must
    // not be used any more.
    EXPECT_EQ(LevelScene::Controller(), nullptr);
}

TEST_F(LevelSceneIntegrationTest, RunningOutOfMovesOpensTheWindowAndPlayOnGoesOn)
{
    // One move against 50 reds: the swap clears some of them, uses the last move and leaves the
    // objective unmet.
    Load(RedsLevel(1, 50));
    LevelRules& rules = controller->Rules();
    ASSERT_TRUE(RunUntil([&] { return rules.IsLevelStarted() && !Board().Busy(); }, 120));
    Swap(2, 2, 2, 3);
    // The lock goes up when the rules decide the loss, which has to wait until the board and the
    // flights have come to rest.
    ASSERT_TRUE(RunUntil([&] { return rules.lockUpdate; }, 600));
    engine->RunFrames(2);
    WindowOutOfMoves* window = controller->outOfMovesWindow;
    ASSERT_TRUE(window->GetGameObject()->ActiveSelf());
    // The window gets the count that is still missing, not the 50 asked for at the start.
    EXPECT_EQ(window->failed.objective1Left, rules.GetObjectiveState(0).count);
    EXPECT_EQ(window->failed.objective2Left, -1) << "an empty slot";
    EXPECT_EQ(window->failed.movesSpent, 1);
    // One objective: the single row, with what is still missing.
    EXPECT_TRUE(window->objective[5]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(window->objective[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(window->objective[5]->ncText->text, std::to_string(rules.GetObjectiveState(0).count));
    // A tap on the board under the window does nothing.
    Swap(0, 0, 0, 1);
    EXPECT_EQ(rules.moves, 0);
    engine->RunFrames(30); // the window has fallen into place
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowOutOfMoves/Area/GetMoves"));
    // The level stood at 0 moves, so the grant brings exactly 5 and releases the lock.
    EXPECT_EQ(rules.moves, 5);
    EXPECT_FALSE(rules.lockUpdate);
    // A second tap while it closes does nothing more.
    gametest::ButtonClicker::Click(*engine, "Canvas/WindowOutOfMoves/Area/GetMoves");
    // A tap taken twice would show here as 2, and the player would get the moves twice.
    EXPECT_EQ(rules.add5MovesCount, 1);
    engine->RunFrames(30);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
}

TEST_F(LevelSceneIntegrationTest, ChosenBoostersFlyOntoTheBoardOnceTheLevelIsInView)
{
    gametest::TestPersistence* persistence = MakePersistence();
    persistence->level = RedsLevel(8, 50);
    persistence->levelNumber = 2;
    // The choice and the owned boosters are set before the scene loads, since the level looks at
    // them as it starts. Slots 0 and 2 are chosen and both are owned, 2 and 1 of them.
    persistence->boosterSelected = {true, false, true};
    ProfileManager::instance().profile.boosters = {2, 0, 1, 0, 0};
    Load(RedsLevel(8, 50));
    LevelRules& rules = controller->Rules();
    ASSERT_TRUE(RunUntil([&] { return controller->rewardWindow->GetGameObject()->ActiveSelf(); }, 120));
    EXPECT_TRUE(controller->AnyWindowActive());
    // One of each chosen booster is used up: 2 becomes 1 and 1 becomes 0. This has already
    // happened while the window is still open.
    EXPECT_EQ(ProfileManager::instance().profile.boosters[0], 1);
    EXPECT_EQ(ProfileManager::instance().profile.boosters[2], 0);
    ASSERT_TRUE(RunUntil([&] { return !controller->rewardWindow->GetGameObject()->ActiveSelf(); }, 600));
    // The level starts with 8 moves and 3 are added: 8 + 3 = 11.
    EXPECT_EQ(rules.moves, 11) << "three moves flew to the counter";
    int bombs = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const Tile* t = Board().GetTile(r, c);
            // The hundreds of the id give the type of piece, so integer division by 100 yields 3
            // for ids 300 to 399, the bombs. A missing tile or an empty one is passed over before
            // its id is read.
            bombs += t != nullptr && t->chip != nullptr && t->chip->id / 100 == 3 ? 1 : 0;
        }
    }
    EXPECT_EQ(bombs, 3);
    EXPECT_EQ(persistence->boosterSelected, (std::array<bool, 3>{false, false, false}));
}

TEST_F(LevelSceneIntegrationTest, TheLayoutFollowsTheScreenInTheSameFrame)
{
    struct Case {
        const char* what;
        int w, h;
        GUI_MODE mode;
    };
    const Case cases[] = {{"portrait", 540, 960, GUI_MODE::PORTRAIT},
                          {"landscape", 960, 540, GUI_MODE::LANDSCAPE_NARROW},
                          {"square", 700, 700, GUI_MODE::LANDSCAPE_NARROW}};
    // The scene is loaded once for all sizes, so the cases also test switching from one layout to
    // another and not just a fresh start.
    Load(RedsLevel(8, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->SetScreenSize(c.w, c.h);
        // A single step: the layout must be right in the very frame that sees the new size.
        engine->Step();
        EXPECT_EQ(controller->guiMode, c.mode);
        engine::Transform& b = controller->board->GetTransform();
        // A cell is one unit wide in the board's own space, so the scale is the size of a cell on
        // screen. Five cells around the centre reach 2.5 cells to either side.
        float tile = b.LocalScale().x;
        float half = tile * 2.5f; // five cells
        engine::Vec3 centre = b.Position();
        if (c.mode == GUI_MODE::PORTRAIT) {
            // The small tolerance allows for rounding where the board touches a bumper exactly.
            EXPECT_LE(centre.y + half, controller->portraitBumperTop->GetTransform().Position().y + 1e-3f);
            EXPECT_GE(centre.y - half, controller->portraitBumperBottom->GetTransform().Position().y - 1e-3f);
            // The panel of the layout not in use is moved far away along z instead of being
            // switched off.
            EXPECT_LT(controller->mainPanelLandscape->GetTransform().Position().z, -999.0f);
        } else {
            EXPECT_GE(centre.x - half, controller->landscapeBumperLeft->GetTransform().Position().x - 1e-3f);
            EXPECT_LE(centre.x + half, controller->landscapeBumperRight->GetTransform().Position().x + 1e-3f);
            EXPECT_LT(controller->mainPanelPortrait->GetTransform().Position().z, -999.0f);
        }
        // The parked layout is nearer than the camera: never drawn, never hit.
        EXPECT_TRUE(controller->mainCamera->InView(controller->board->GetTransform().Position().z));
        // The background copy of the mode shows, in the same frame.
        ASSERT_NE(controller->backgroundPortrait, nullptr);
        ASSERT_NE(controller->backgroundLandscape, nullptr);
        EXPECT_EQ(controller->backgroundPortrait->ActiveSelf(), c.mode == GUI_MODE::PORTRAIT);
        EXPECT_EQ(controller->backgroundLandscape->ActiveSelf(), c.mode != GUI_MODE::PORTRAIT);
        EXPECT_EQ(controller->backgroundPortrait->Parent(), controller->canvasBackground);
    }
    // Level 1 lies in the first section: its decorations, and only they, show on all four rims.
    for (const auto* list : {&controller->decorsTopPortrait, &controller->decorsBottomPortrait,
                             &controller->decorsTopLandscape, &controller->decorsBottomLandscape}) {
        // The size is asserted first because the two reads below do not check their index.
        ASSERT_EQ(list->size(), 34u);
        EXPECT_TRUE((*list)[0]->ActiveSelf());
        EXPECT_FALSE((*list)[1]->ActiveSelf());
    }
}

} // namespace

namespace {

// Collects the texts of all captions now in the scene. They are sorted because the order in which
// the objects are found is not something to rely on.
std::vector<std::string> CaptionTexts()
{
    std::vector<std::string> texts;
    for (Caption* c : engine::FindObjectsOfType<Caption>()) {
        texts.push_back(c->myText->text);
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

TEST_F(LevelSceneIntegrationTest, PraiseCaptionsTakeTheNextTextAcrossLevelsAndRemoveThemselves)
{
    // The index is static and outlives a level, so the test sets it. From 6 the two captions take
    // texts 6 and 7, and the index goes back to 0.
    Caption::index = 6;
    Load(RedsLevel(10, 20));
    controller->ShowPraiseCaption();
    controller->ShowPraiseCaption();
    engine->Step();
    const auto& texts = controller->Rules().captionsTexts;
    // The expected pair is written in sorted order, with text 7 before text 6; rewording either
    // one may require swapping them.
    EXPECT_EQ(CaptionTexts(), (std::vector<std::string>{texts[7], texts[6]})) << "the list wraps at its end";
    EXPECT_EQ(Caption::index, 0);
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectsOfType<Caption>().empty(); }, 200))
        << "a caption goes once its pop has stopped";

    // A new level goes on from the index the last one left, here 0, so its first caption takes the
    // first text.
    Load(RedsLevel(10, 20));
    controller->ShowPraiseCaption();
    engine->Step();
    EXPECT_EQ(CaptionTexts(), std::vector<std::string>{controller->Rules().captionsTexts[0]});
}

TEST_F(LevelSceneIntegrationTest, TheCountdownCaptionTakesEachNumbersColourAndFadesOut)
{
    Load(RedsLevel(10, 20));
    // Two numbers are shown in a row with no step between them; the second must change the
    // existing caption instead of adding another.
    controller->ShowCounterCaption(5);
    controller->ShowCounterCaption(1);
    engine->Step();
    auto counters = engine::FindObjectsOfType<CounterCaption>();
    ASSERT_EQ(counters.size(), 1u) << "one caption, renumbered";
    EXPECT_EQ(counters[0]->myText->text, "1");
    // The second colour of the pair is the bottom of the gradient. The 1 must also replace the
    // colour set for the 5.
    EXPECT_EQ(counters[0]->myText->gradientBottom.r, CaptionColors::ForCounter(1).second.r);
    // Fading out starts the clip but leaves the object in place; removing it takes the separate
    // call below and a step.
    controller->FadeOutCounterCaption();
    EXPECT_TRUE(counters[0]->myAnimation->IsPlaying(CounterCaption::FADE_OUT_CLIP));
    controller->DestroyCounterCaption();
    engine->Step();
    EXPECT_TRUE(engine::FindObjectsOfType<CounterCaption>().empty());
}

TEST_F(LevelSceneIntegrationTest, PointsCaptionsShowTheValueInThePiecesGradientAndRemoveThemselves)
{
    Load(RedsLevel(10, 20));
    // The last argument selects the gradient. Here it is 7, the hedgehog: the caption is still
    // created with its text, and the alpha of 0 is what hides it.
    controller->ShowPointsCaption(60, {0, 0, -50}, 7);
    engine->Step();
    auto captions = engine::FindObjectsOfType<PointsCaption>();
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0]->text->text, "60");
    EXPECT_EQ(captions[0]->text->gradientTop.a, 0) << "a hedgehog's points are drawn transparent";
    EXPECT_TRUE(captions[0]->myAnimation->IsPlaying(PointsCaption::POP_CLIP));
    EXPECT_TRUE(RunUntil([] { return engine::FindObjectsOfType<PointsCaption>().empty(); }, 200));
}
