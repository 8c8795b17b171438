/*
 * Plays whole levels and the map in loaded scenes and checks what the level's windows do to coins,
 * lives, moves and the saved profile. Play loads the level scene over an open board with 5 moves;
 * RunOutOfMoves then forces a loss and hands back the window it opens. The tests press buttons by
 * full canvas path, often several times, since an opening has to be settled once however often it
 * is tapped. Changes are read from the profile, from the queue of transactions and, where saving
 * matters, from the file after a fresh load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "engine/core/SceneManager.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Enumerations.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/Fader.h"
#include "game/level/GameController.h"
#include "game/level/TutorialScript.h"
#include "game/map/MapScene.h"
#include "game/support/MapDriver.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "game/level/LevelScene.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/WindowShop.h"
#include "game/support/ButtonClicker.h"
#include "game/support/LevelWindowsFixture.h"
#include "game/windows/MissionSeam.h"
#include "game/board/Chip.h"
#include "game/board/Tile.h"
#include "game/windows/level/WindowActivateBoosters.h"
#include "game/windows/level/WindowGameOver.h"
#include "game/windows/level/WindowGetMoreMoves.h"
#include "game/windows/level/WindowGiveUp.h"
#include "game/windows/level/WindowOutOfMoves.h"
#include "game/windows/level/WindowSettings.h"
#include "engine/text/TextLabel.h"

namespace {

class LevelWindowsIntegrationTest : public gametest::LevelWindowsFixture {
protected:
    // The level scene playing level `number` (an open board, one objective); false if it never started.
    bool Play(int number)
    {
        // Persistence is filled before the scene is loaded, since the level scene starts from its
        // level and number. The transactions queue is emptied so that a test sees its own entries
        // alone.
        persistence = MakePersistence();
        persistence->SetReady(true);
        persistence->level = OpenLevel(5);
        persistence->levelNumber = number;
        ProfileManager::instance().profile.onlineProfile = true;
        DatabaseManager::instance().transactions = TransactionsQueue{};
        engine::SceneManager::LoadScene(LevelScene::NAME);
        // Until gives up after a while and returns false, so callers wrap Play in ASSERT_TRUE
        // before they touch the controller. The controller may not exist during the first polls,
        // hence the null check.
        return Until([] { return GameController::instance != nullptr && GameController::instance->IsLevelStarted() &&
                                 !GameController::instance->Rules().IsLevelFinished(); });
    }


    // Moves run out; the out-of-moves window opens.
    WindowOutOfMoves* RunOutOfMoves()
    {
        GameController* c = GameController::instance;
        c->TriggerCheat(CHEAT_CODE::LOSE);
        // The outcome of the wait is not returned; a window that never opened shows up in the
        // caller's own checks. The frames after it let the opening clip end before a button is
        // pressed.
        Until([c] { return c->outOfMovesWindow->IsOpen(); });
        engine->RunFrames(30);
        return c->outOfMovesWindow;
    }

    // Click results are dropped on purpose: later taps may land on a window that is already
    // closing. The path is complete, with Canvas in front.
    void Tap(const std::string& path, int times)
    {
        for (int i = 0; i < times; ++i) {
            gametest::ButtonClicker::Click(*engine, path);
        }
    }

    // Replaced whenever a test calls MakePersistence, through Play or directly.
    gametest::TestPersistence* persistence = nullptr;
};

TEST_F(LevelWindowsIntegrationTest, MoneyAndLivesAreSettledOncePerOpening)
{
    enum class Opens { OUT_OF_MOVES, MORE_MOVES, GAME_OVER, GIVE_UP };
    // One row is one opening of one window: the state before it, the button and the number of
    // taps, then the expected state. The field owed is the saved mark loseLiveAtStart, which
    // stands for a life not yet taken. The field queuedCoins is the change waiting in the
    // transactions queue, negative for a purchase.
    struct Case {
        const char* what;
        Opens window;
        int level;
        int coins;
        bool unlimited;
        const char* button;
        int taps;
        int coinsAfter;
        int livesAfter;
        int attempts;
        bool owed;
        int movesAfter; // -1: not looked at
        int queuedCoins;
        bool shopOpen;
    };
    // A purchase costs 90 and gives 5 moves: 100 coins become 10 and -90 is queued. Out of moves
    // the count goes from 0 to 5; bought during play it goes from 5 to 10. With too few coins
    // nothing is charged and the shop opens. Rows with 2 or 3 taps expect the result of a single
    // tap.
    const Case cases[] = {
        {"moves bought", Opens::OUT_OF_MOVES, 20, 100, false, "GetMoves", 1, 10, 5, 0, false, 5, -90, false},
        {"moves bought, tapped again in the fade-out", Opens::OUT_OF_MOVES, 20, 100, false, "GetMoves", 3, 10, 5, 0,
         false, 5, -90, false},
        {"coins short: the shop, the life still owed", Opens::OUT_OF_MOVES, 20, 50, false, "GetMoves", 2, 50, 5, 0,
         true, 0, 0, true},
        {"level 14's first out is free", Opens::OUT_OF_MOVES, 14, 100, false, "GetMoves", 2, 100, 5, 0, false, 5, 0,
         false},
        {"declined", Opens::OUT_OF_MOVES, 20, 100, false, "Continue", 1, 100, 4, 1, false, -1, 0, false},
        {"declined, tapped again in the fade-out", Opens::OUT_OF_MOVES, 20, 100, false, "Continue", 3, 100, 4, 1,
         false, -1, 0, false},
        {"declined with unlimited lives at the opening", Opens::OUT_OF_MOVES, 20, 100, true, "Continue", 1, 100, 5, 1,
         false, -1, 0, false},
        {"more moves bought during play", Opens::MORE_MOVES, 20, 100, false, "GetMoves", 3, 10, 5, 0, false, 10, -90,
         false},
        {"more moves, coins short", Opens::MORE_MOVES, 20, 80, false, "GetMoves", 1, 80, 5, 0, false, 5, 0, true},
        {"game over", Opens::GAME_OVER, 20, 100, false, "Continue", 3, 100, 4, 1, false, -1, 0, false},
        {"game over with unlimited lives", Opens::GAME_OVER, 20, 100, true, "Continue", 1, 100, 5, 1, false, -1, 0,
         false},
        {"given up", Opens::GIVE_UP, 20, 100, false, "QuitLevel", 3, 100, 4, 1, false, -1, 0, false},
        {"given up with unlimited lives", Opens::GIVE_UP, 20, 100, true, "QuitLevel", 1, 100, 5, 1, false, -1, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Taken anew after Reset in each round, not kept across it.
        Profile& profile = ProfileManager::instance().profile;
        ASSERT_TRUE(Play(c.level));
        // Set once the level runs but before a window opens, because several windows make their
        // decision from the profile at the opening.
        profile.coins = c.coins;
        profile.lives = 5;
        if (c.unlimited) {
            profile.unlimitedLivesTimestamp = now.AddSeconds(600);
        }
        GameController* level = GameController::instance;
        std::string window;
        switch (c.window) {
        case Opens::OUT_OF_MOVES:
            RunOutOfMoves();
            window = "WindowOutOfMoves";
            // The debt is noted as soon as the window opens, not at the decline, and is not noted
            // during unlimited lives.
            EXPECT_TRUE(ProfileManager::instance().profile.loseLiveAtStart != c.unlimited);
            break;
        case Opens::MORE_MOVES:
            level->MovesClicked();
            window = "WindowGetMoreMoves";
            break;
        case Opens::GAME_OVER:
            level->OpenGameOver();
            window = "WindowGameOver";
            break;
        case Opens::GIVE_UP:
            level->giveUpWindow->Open();
            window = "WindowGiveUp";
            break;
        }
        engine->RunFrames(30);
        if (c.unlimited && c.window != Opens::GIVE_UP) {
            // The unlimited period ending while the window is open changes nothing for the window that
            // decided at its opening (the give-up window decides at the tap).
            profile.unlimitedLivesTimestamp = now;
        }
        Tap("Canvas/" + window + "/Area/" + c.button, c.taps);
        // Five frames are far fewer than the thirty given to a clip, so the settlement has to
        // happen at the tap and not at the end of the fade-out. The level must also still be
        // there, since its moves and shop are read next.
        engine->RunFrames(5);
        EXPECT_EQ(profile.coins, c.coinsAfter);
        EXPECT_EQ(profile.lives, c.livesAfter);
        EXPECT_EQ(profile.levelStats[static_cast<size_t>(c.level)].attempts, c.attempts);
        EXPECT_EQ(profile.loseLiveAtStart, c.owed);
        if (c.movesAfter >= 0) {
            EXPECT_EQ(level->Rules().moves, c.movesAfter);
        }
        EXPECT_EQ(DatabaseManager::instance().transactions.coins, c.queuedCoins);
        // The shop is reached through the out-of-moves window in every row, even when the
        // more-moves window opened it: both lead to the same object.
        EXPECT_EQ(level->outOfMovesWindow->shopWindow->ActiveSelf(), c.shopOpen);
        // What was settled is in the file too.
        Profile inMemory = profile;
        // The false that Load returns here does not stand for missing data: the lives and the debt
        // compared next are the ones it has just read.
        ASSERT_FALSE(ProfileManager::instance().Load());
        EXPECT_EQ(ProfileManager::instance().profile.lives, inMemory.lives);
        EXPECT_EQ(ProfileManager::instance().profile.loseLiveAtStart, inMemory.loseLiveAtStart);
    }
}

TEST_F(LevelWindowsIntegrationTest, TheThirdOutOfMovesOnLevel14IsPaid)
{
    ASSERT_TRUE(Play(14));
    Profile& profile = ProfileManager::instance().profile;
    profile.coins = 100;
    // The coins are not set again between the rounds, so they show which one was paid: 100 after
    // the first two and 10 after the third. The moves are 5 each time, as every round starts from
    // none.
    for (int out = 1; out <= 3; ++out) {
        SCOPED_TRACE(out);
        WindowOutOfMoves* w = RunOutOfMoves();
        EXPECT_EQ(w->Free5Moves(), out <= 2);
        Tap("Canvas/WindowOutOfMoves/Area/GetMoves", 1);
        engine->RunFrames(30);
        EXPECT_EQ(profile.coins, out <= 2 ? 100 : 10);
        EXPECT_EQ(GameController::instance->Rules().moves, 5);
    }
}

TEST_F(LevelWindowsIntegrationTest, ShopClosedWithinTheFadeOutBringsTheOutOfMovesWindowBack)
{
    ASSERT_TRUE(Play(20));
    Profile& profile = ProfileManager::instance().profile;
    // Too few for the price of 90, so Get Moves leads to the shop.
    profile.coins = 10;
    WindowOutOfMoves* w = RunOutOfMoves();
    auto* shop = w->shopWindow->GetComponent<WindowShop>();
    Tap("Canvas/WindowOutOfMoves/Area/GetMoves", 1);
    // The out-of-moves window is already fading out behind the shop; closing the shop now has to
    // turn that fade-out around.
    EXPECT_TRUE(w->IsClosing());
    // The shop is closed at once (a tap during its open clip counts).
    shop->CloseClicked();
    // Long enough for the interrupted fade-out to have ended, so a window that it still switched
    // off would be noticed.
    engine->RunFrames(40);
    EXPECT_TRUE(w->IsOpen());
    EXPECT_FALSE(w->IsClosing());
    // Going to the shop settles nothing, so the life stays owed until the moves are bought or the
    // loss is accepted.
    EXPECT_TRUE(profile.loseLiveAtStart);
    // Now with the coins.
    profile.coins = 100;
    Tap("Canvas/WindowOutOfMoves/Area/GetMoves", 1);
    engine->RunFrames(30);
    EXPECT_EQ(profile.coins, 10);
    EXPECT_FALSE(profile.loseLiveAtStart);
    EXPECT_EQ(GameController::instance->Rules().moves, 5);
}

TEST_F(LevelWindowsIntegrationTest, AMissionAtRiskTakesTwoDeclinePresses)
{
    // The seam answers for the missions: whatever the arguments, there is something to lose. It is
    // scripted before the level is loaded, so the window finds the answers in place.
    MissionSeam::Scripted().lossAversion = [](int, const std::array<int, 6>&, int, int) { return 3; };
    MissionSeam::Scripted().missionType = [] { return MISSION_TYPE::COLLECT_STARS; };
    ASSERT_TRUE(Play(20));
    GameController::instance->isMissionActive = true;
    Profile& profile = ProfileManager::instance().profile;
    RunOutOfMoves();
    Tap("Canvas/WindowOutOfMoves/Area/Continue", 1);
    engine->RunFrames(30);
    // The first press swaps the objectives panel for the warning and costs nothing; the second
    // press is the real decline and takes the life.
    EXPECT_EQ(profile.lives, 5);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/WindowOutOfMoves/Area/Middle/LossAversionPanel") != nullptr);
    EXPECT_EQ(engine::GameObject::Find("Canvas/WindowOutOfMoves/Area/Middle/ObjectivesPanel"), nullptr);
    Tap("Canvas/WindowOutOfMoves/Area/Continue", 1);
    engine->RunFrames(5);
    EXPECT_EQ(profile.lives, 4);
}

TEST_F(LevelWindowsIntegrationTest, AKillWhileTheWindowIsOpenLeavesTheLifeOwedInTheFile)
{
    ASSERT_TRUE(Play(20));
    RunOutOfMoves();
    // The application ends here: what the next start reads (and takes the owed life for).
    ProfileManager::instance().ClearProfile();
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_TRUE(ProfileManager::instance().profile.loseLiveAtStart);
    // The life is marked as owed but not yet subtracted; a count of 4 together with the mark would
    // charge the player twice.
    EXPECT_EQ(ProfileManager::instance().profile.lives, 5);
}

TEST_F(LevelWindowsIntegrationTest, TheMapsPlayOpensThePreLevelWindowWhosePlayStartsTheLevel)
{
    MapScene::Register();
    persistence = MakePersistence();
    persistence->SetReady(true);
    ProfileManager::instance().profile.boosters = {2, 2, 2, 0, 0};
    engine::SceneManager::LoadScene(MapScene::NAME);
    // The tap waits for the fader to clear, since the map is ready for input only after that.
    ASSERT_TRUE(Until([] { return Fader::instance != nullptr && Fader::instance->FadedOut(); }));
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 1));
    auto* window = engine::FindObjectOfType<WindowStartLevelNew>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->LevelNumber(), 1);
    engine->RunFrames(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Play"));
    gametest::ButtonClicker::Click(*engine, "Canvas/WindowStartLevelNew/Area/Inner/Play"); // acts once
    ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == LevelScene::NAME; }));
    // The chosen level travels to the level scene through persistence, so the number is there by
    // the time the scene has changed.
    EXPECT_EQ(persistence->levelNumber, 1);
}

TEST_F(LevelWindowsIntegrationTest, BoostersFlyFromTheirSlotsOntoTheBoard)
{
    // Boosters are given by index: 0 adds 3 moves, 1 puts 3 liners on the board and 2 puts 3 bombs
    // there. The first digit in a slot name is the number of boosters launched and the second is
    // the position, so two boosters use BoosterIcon2_1 and BoosterIcon2_2.
    struct Case {
        std::vector<int> boosters;
        const char* slots;
        int extraMoves;
        int liners;
        int bombs;
    };
    const Case cases[] = {
        {{0, 2}, "BoosterIcon2_1 BoosterIcon2_2", 3, 0, 3},
        {{0, 1, 2}, "BoosterIcon3_1 BoosterIcon3_2 BoosterIcon3_3", 3, 3, 3},
        {{1}, "BoosterIcon1_1", 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        Reset();
        ASSERT_TRUE(Play(20));
        GameController* level = GameController::instance;
        BoardController* board = level->Rules().Board();
        // Read before the launch, because the expected count is this value plus the booster's
        // share.
        int moves = level->Rules().moves;
        level->OpenBoosterLaunch(c.boosters);
        WindowActivateBoosters* w = level->rewardWindow;
        ASSERT_TRUE(w->GetGameObject()->ActiveSelf());
        std::string shown;
        // Goes through the slots of all three layouts, so an icon left on from another layout
        // would lengthen the string and fail the comparison.
        for (const char* name : {"BoosterIcon1_1", "BoosterIcon2_1", "BoosterIcon2_2", "BoosterIcon3_1", "BoosterIcon3_2",
                                 "BoosterIcon3_3"}) {
            if (w->GetGameObject()->FindChild(std::string("Container/") + name)->ActiveSelf()) {
                shown += (shown.empty() ? "" : " ") + std::string(name);
            }
        }
        EXPECT_EQ(shown, c.slots);
        // Copied while the effect is still running; the board is looked at after the effect has
        // closed. The first three places are for liners, the last three for bombs, and they are
        // filled even if the booster was not chosen.
        std::array<std::optional<TilePosition>, 6> tiles = w->tilesPositions;
        ASSERT_TRUE(Until([w] { return !w->GetGameObject()->ActiveSelf(); }, 600));
        EXPECT_EQ(level->Rules().moves, moves + c.extraMoves);
        int liners = 0;
        int bombs = 0;
        for (size_t i = 0; i < tiles.size(); ++i) {
            ASSERT_TRUE(tiles[i].has_value());
            Tile* tile = board->GetTile(tiles[i]->r, tiles[i]->c);
            // Integer division takes the kind from the hundreds of the chip's id: 1 and 2 are
            // liners, 3 is a bomb, and 0 also stands for a tile without a chip. An id of 305, for
            // example, gives 3.
            int kind = tile != nullptr && tile->HasChip() ? tile->chip->id / 100 : 0;
            if (i < 3) {
                liners += kind == 1 || kind == 2 ? 1 : 0;
                // A bomb on a liner's place would mean that the two groups of targets were mixed
                // up.
                EXPECT_NE(kind, 3);
            } else {
                bombs += kind == 3 ? 1 : 0;
                EXPECT_NE(kind == 1 || kind == 2, true);
            }
        }
        EXPECT_EQ(liners, c.liners);
        EXPECT_EQ(bombs, c.bombs);
        // Each routine's flights alternate their sides (the routines run side by side).
        std::vector<float> sides = w->launchedSides;
        // Three flights for each booster, so a launch of all three boosters records nine sides.
        ASSERT_EQ(sides.size(), 3 * c.boosters.size());
        // The order is predictable for a single routine only; with more, their launches mix in one
        // list.
        if (c.boosters.size() == 1) {
            EXPECT_EQ(sides, (std::vector<float>{1, -1, 1}));
        }
    }
}

TEST_F(LevelWindowsIntegrationTest, AnEmptyBoosterListClosesTheEffectAtOnce)
{
    ASSERT_TRUE(Play(20));
    GameController::instance->OpenBoosterLaunch({});
    // Checked without running a frame: the effect has to be off by the time the call returns, as
    // there is no flight whose end could close it.
    EXPECT_FALSE(GameController::instance->rewardWindow->GetGameObject()->ActiveSelf());
}

// The whole way from the map through one level of play and back, with the profile after each step.
TEST_F(LevelWindowsIntegrationTest, FromTheMapThroughLevel20AndBack)
{
    MapScene::Register();
    // The map opens the lowest unpassed level: levels past the shipped ones are small stand-ins.
    struct Unregister {
        // The destructor also runs when an ASSERT leaves the test early, so the registered levels
        // do not reach the tests that follow.
        ~Unregister() { engine::Resources::ClearRegistered(); }
    } unregister;
    std::vector<uint8_t> bytes = LevelDefinitionStream::Write(OpenLevel(5));
    for (int n = 1; n <= 20; ++n) {
        std::string name = "Levels/level" + std::to_string(n);
        // Levels that already exist are kept, except 20, which is always replaced so that its 5
        // moves and open board are known.
        if (!engine::Resources::Exists(name) || n == 20) {
            engine::Resources::RegisterText(name, std::string(bytes.begin(), bytes.end()));
        }
    }
    persistence = MakePersistence();
    persistence->SetReady(true);
    Profile& profile = ProfileManager::instance().profile;
    profile.onlineProfile = true;
    DatabaseManager::instance().transactions = TransactionsQueue{};
    profile.levelStats.resize(Profile::levelStatsCount);
    // Levels 1 to 19 are passed, which makes 20 the lowest unpassed one and so the level the map
    // offers.
    for (int n = 1; n < 20; ++n) {
        profile.levelStats[static_cast<size_t>(n)] = LevelStats{true, 3, 5000, 0};
    }
    profile.boosters = {2, 2, 2, 0, 0};
    profile.coins = 100;
    profile.lives = 5;
    // Tutorial tips (the level's, the first coin's) would hold the boosters back.
    profile.lockTutorialForLevels = {20, TutorialScript::COIN_TIP_1};

    engine::SceneManager::LoadScene(MapScene::NAME);
    ASSERT_TRUE(Until([] { return Fader::instance != nullptr && Fader::instance->FadedOut(); }));
    ASSERT_TRUE(gametest::MapDriver::TapLevel(*engine, 20));
    auto* window = engine::FindObjectOfType<WindowStartLevelNew>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LevelNumber(), 20);
    engine->RunFrames(30);
    Tap("Canvas/WindowStartLevelNew/Area/Inner/Booster0", 1);
    Tap("Canvas/WindowStartLevelNew/Area/Inner/Booster1", 1);
    EXPECT_EQ(window->BoosterSelected(), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(profile.boosters[0], 2); // chosen, not yet used
    Tap("Canvas/WindowStartLevelNew/Area/Inner/Play", 1);
    ASSERT_TRUE(Until([] { return GameController::instance != nullptr && GameController::instance->IsLevelStarted(); }));
    GameController* level = GameController::instance;
    EXPECT_EQ(level->levelNumber, 20);

    // The boosters are used and land: three more moves.
    ASSERT_TRUE(Until([level] { return level->rewardWindow->GetGameObject()->ActiveSelf(); }, 900));
    // Two of each were owned and two kinds were ticked, so those drop to 1 while the third stays
    // at 2. The count changes here, when the effect starts, and not at the tap on the map.
    EXPECT_EQ(profile.boosters[0], 1);
    EXPECT_EQ(profile.boosters[1], 1);
    EXPECT_EQ(profile.boosters[2], 2);
    ASSERT_TRUE(Until([level] { return !level->rewardWindow->GetGameObject()->ActiveSelf(); }, 900));
    // The 5 moves of the level plus 3 from the booster at index 0. The wait before this is for the
    // effect to close, since the moves are complete only then.
    EXPECT_EQ(level->Rules().moves, 5 + 3);

    WindowOutOfMoves* out = RunOutOfMoves();
    ASSERT_TRUE(out->IsOpen());
    EXPECT_EQ(engine::GameObject::Find("Canvas/WindowOutOfMoves/Area/Editor"), nullptr) << "no developer button";
    EXPECT_TRUE(profile.loseLiveAtStart);
    Tap("Canvas/WindowOutOfMoves/Area/GetMoves", 1);
    engine->RunFrames(30);
    EXPECT_EQ(profile.coins, 10);
    EXPECT_EQ(profile.lives, 5);
    EXPECT_FALSE(profile.loseLiveAtStart);
    // The loss has used up the earlier 8 moves, so the count is exactly the 5 that were bought.
    EXPECT_EQ(level->Rules().moves, 5);

    level->TriggerCheat(CHEAT_CODE::WIN);
    WindowLevelSummary* summary = nullptr;
    ASSERT_TRUE(Until([&] {
        // The controller is looked up again at every poll and may be null, so no pointer from an
        // earlier poll is relied on. The lambda captures by reference because it hands the window
        // out through summary.
        summary = GameController::instance != nullptr ? GameController::instance->levelSummaryWindow : nullptr;
        // An open window is not enough: Continue is pressed after the stars have finished as well.
        return summary != nullptr && summary->IsOpen() && summary->StarsDone();
    }, 2400));
    EXPECT_EQ(engine::GameObject::Find("Canvas/WindowLevelSummary/Area/Editor"), nullptr) << "no developer button";
    const LevelStats& record = profile.levelStats[20];
    EXPECT_TRUE(record.passed);
    EXPECT_GE(record.stars, 1);
    EXPECT_EQ(summary->StarMin(), record.stars + 1);
    EXPECT_EQ(profile.lives, 5);
    EXPECT_GE(profile.coins, 10); // the finisher's coin pickups only add

    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowLevelSummary/Area/Continue"));
    ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == MapScene::NAME; }));
    EXPECT_TRUE(ProfileManager::instance().profile.levelStats[20].passed);
}

} // namespace

namespace {

TEST_F(LevelWindowsIntegrationTest, SettingsShowTheLevelSwitchesSaveAndQuitAsksOnlyAfterAMove)
{
    // Both ways out of a round load the map by name, so it has to be registered before the first
    // one.
    MapScene::Register();
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "after a power-up" : "before the first move");
        Profile& profile = ProfileManager::instance().profile;
        // There is no Reset between the two rounds, and the first one leaves the music on. Both
        // switches are therefore set again before the level loads.
        profile.soundEnabled = true;
        profile.musicEnabled = false;
        ASSERT_TRUE(Play(17));
        GameController* c = GameController::instance;
        c->OpenSettings();
        engine->RunFrames(30);
        EXPECT_EQ(c->settingsWindow->headerText.Get()->text, "Level 17");
        EXPECT_TRUE(c->settingsWindow->soundToggle->IsOn());
        EXPECT_FALSE(c->settingsWindow->musicToggle->IsOn());
        ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowSettings/Area/MusicToggle"));
        EXPECT_TRUE(profile.musicEnabled);
        if (moved) {
            // Counts as having played: a power-up use is enough for Quit to ask first, even though
            // no move was made.
            c->Rules().IncreasePowerupUses();
        }
        // Taken just before the press, so the comparison shows the cost of leaving and nothing
        // earlier.
        int lives = profile.lives;
        ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowSettings/Area/QuitLevel"));
        if (moved) {
            // The two windows overlap: the question is already open while the settings are still
            // fading out.
            EXPECT_TRUE(c->giveUpWindow->IsOpen());
            EXPECT_TRUE(c->settingsWindow->IsClosing());
        } else {
            EXPECT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == "Map"; }));
            EXPECT_EQ(profile.lives, lives) << "leaving before a move costs nothing";
        }
        // Leaves the level after either outcome. Otherwise Play in the next round could find the
        // old controller still started and return before the new level is there.
        engine::SceneManager::LoadScene("Map");
        engine->RunFrames(3);
    }
}

} // namespace
