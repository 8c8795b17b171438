/*
 * Plays the objects placed on the map through the running engine: stars and tokens, the walking
 * avatar, animals to photograph, the picture gallery, gates, chests and edge arrows. Each test
 * first writes the profile and the values that persistence carries between scenes, then loads a
 * scene, steps frames and taps by world position or by button path. That order matters, because
 * the tests expect a scene to reflect what was stored before it loaded. Results are read from the
 * scene objects, from the profile and from the queued database transactions. A few tests call
 * static placement and reward functions without loading a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/foundation/Fader.h"
#include "game/foundation/MyScrollRect.h"
#include "game/map/Picture.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/Animal.h"
#include "game/map/Chest.h"
#include "game/map/ChestPopup.h"
#include "game/map/ChestReward.h"
#include "game/map/MapArrow.h"
#include "game/map/MapController.h"
#include "game/map/MapLevel.h"
#include "game/map/MapLock.h"
#include "game/map/MapScene.h"
#include "game/map/PinBoardController.h"
#include "game/map/PinBoardScene.h"
#include "game/map/PinBoardSceneController.h"
#include "game/map/PlayerAvatar.h"
#include "game/services/DatabaseManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/support/MapDriver.h"
#include "game/windows/level/NoticeWindows.h"

namespace {

// Shared setup and helpers for driving the scenes. Time moves only through Frames, so waits are
// counted in frames of 1/60 s and not in real time.
class MapPiecesIntegrationTest : public gametest::FlowFixture {
protected:
    // Both scenes are registered because a test may travel from the map to the gallery and back.
    // The stats are sized before Pass writes to them by index, and the transaction queue is
    // emptied so that a test reads only its own changes.
    void SetUp() override
    {
        FlowFixture::SetUp();
        MapScene::Register();
        PinBoardScene::Register();
        MapController::sceneFirstRun = true;
        persistence = MakePersistence();
        persistence->SetReady(true);
        Profile& profile = ProfileManager::instance().profile;
        profile.levelStats.resize(Profile::levelStatsCount);
        profile.onlineProfile = true; // so the queued changes can be read
        DatabaseManager::instance().transactions = TransactionsQueue{};
    }
    // Marks an inclusive range of levels as passed. The stats are indexed by the level number
    // itself, so level 7 is entry 7, and a call with from equal to to marks a single level.
    void Pass(int from, int to, int stars = 3)
    {
        for (int n = from; n <= to; ++n) {
            ProfileManager::instance().profile.levelStats[static_cast<size_t>(n)] = LevelStats{true, stars, 1000, 1};
        }
    }
    // The first frame lets the requested scene replace the old one; only then does waiting for the
    // curtain concern the new scene. The extra frame at the end lets the scene run once with the
    // curtain gone.
    void Load(const char* scene)
    {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
        ASSERT_TRUE(Until([] { return Fader::instance != nullptr && Fader::instance->FadedOut(); }));
        Frames(1);
    }
    // Returns the controller of the newly loaded map. Pins, gates and chests fetched before this
    // call belong to the previous scene and have to be looked up again.
    MapController* LoadMap()
    {
        Load(MapScene::NAME);
        return MapController::instance;
    }
    // Tests the condition before each frame, so one that already holds costs no time, and once
    // more after the last frame. The default of 900 frames is 15 seconds of game time.
    bool Until(const std::function<bool()>& done, int frames = 900)
    {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    // The clock moves before the step, so each step sees 1/60 s pass. Sixty calls make one second,
    // which is how the tests turn milliseconds into frame counts.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Advance(1.0 / 60);
            engine->Step();
        }
    }
    // Looks an animal up by its id, since its place in the list need not match. Gives null when no
    // animal has that id.
    static Animal* AnimalOf(int id)
    {
        for (Animal* a : MapController::instance->animals) {
            if (a->id == id) {
                return a;
            }
        }
        return nullptr;
    }
    // Taps a map object by its world position once its section is built.
    void TapWorld(engine::Vec3 at)
    {
        // Press and release fall in separate frames, so the game sees the finger go down and come
        // up as two events.
        engine::Input::InjectPressWorld({at.x, at.y});
        Frames(1);
        engine::Input::InjectReleaseWorld({at.x, at.y});
        Frames(1);
    }
    // Scrolls to the animal, then spends a frame so that the view moves before the sections around
    // it are built. The last frame lets the newly built section run before a tap is aimed at it.
    void ShowAnimal(Animal* animal)
    {
        MapController* map = MapController::instance;
        map->scrollViewScrollRect->SetVerticalNormalizedPositionDirty(map->NormalizedOfWorldY(animal->GetTransform().Position().y));
        Frames(1);
        map->StreamSectionsNow();
        Frames(1);
    }
    static int Coins() { return ProfileManager::instance().profile.coins; }

    gametest::TestPersistence* persistence = nullptr;
};

// Plays a return from level 7 with three new stars: no stars and 9 tokens before, three stars and
// 12 tokens now. The stars have to appear half a second apart, and the counter climbs from 9 to 12
// in three separate steps.
TEST_F(MapPiecesIntegrationTest, NewStarsShowOneByOneAndEachFlightRaisesTheCount)
{
    Pass(1, 6, 1);
    ProfileManager::instance().profile.levelStats[7] = LevelStats{true, 3, 5000, 1};
    ProfileManager::instance().profile.tokens = 12;
    ProfileManager::instance().profile.lastPlayedLevel = 7;
    persistence->lastPassedLevel = 7;
    persistence->lastStarsOnPassedLavel = 0;
    persistence->lastTokens = 9;
    persistence->previousScene = MapScene::LEVEL_SCENE;
    Fader::firstRun = true; // the curtain stays out of the timing
    engine::SceneManager::LoadScene(MapScene::NAME);
    Frames(1);
    MapController* map = MapController::instance;
    ASSERT_NE(map, nullptr);
    MapLevel* pin = map->Level(7);
    EXPECT_EQ(map->tokensCount, 9); // the balance before the level
    // The stored result is used up by the load, so a later visit to the map would not replay the
    // same stars.
    EXPECT_EQ(persistence->lastPassedLevel, -1);
    // Stars 1..3 come at 250, 750 and 1250 ms of their routines; each flies 0.1 s later.
    std::vector<int> shownAt;
    std::vector<int> countAt;
    int lastCount = map->tokensCount;
    // 180 frames are three seconds, long enough for the last star at 1250 ms, its flight and the
    // avatar's walk of 1999 ms.
    for (int f = 1; f <= 180; ++f) {
        Frames(1);
        int shown = 0;
        for (bool s : pin->CurrentLook().star) {
            shown += s ? 1 : 0;
        }
        // Records at most one entry per frame. Two stars that appeared together would give entries
        // one frame apart and fail the spacing check below.
        if (static_cast<int>(shownAt.size()) < shown) {
            shownAt.push_back(f);
        }
        if (map->tokensCount != lastCount) {
            countAt.push_back(f);
            lastCount = map->tokensCount;
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    // 250 ms at 60 frames a second is frame 15, and the 500 ms between stars is 30 frames; two
    // frames of slack cover rounding.
    EXPECT_NEAR(shownAt[0], 15, 2);
    EXPECT_NEAR(shownAt[1] - shownAt[0], 30, 2);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 30, 2);
    EXPECT_EQ(map->tokensCount, 12);
    // Three changes mean that each star raised the count by itself; one jump from 9 to 12 would
    // give a single entry.
    EXPECT_EQ(countAt.size(), 3u);
    // The avatar walked from pin 7 to pin 8 (3 stars still to come: 1999 ms).
    ASSERT_NE(map->playerAvatar, nullptr);
    EXPECT_EQ(map->playerAvatar->levelNumber, 8);
}

// The same walk from pin 7 to pin 8 is timed twice, once with three stars still to show and once
// with none. Each round clears the profile, so nothing carries over from the one before.
TEST_F(MapPiecesIntegrationTest, TheWalkTakesLongerWithStarsAndStartsAfterTheCurtain)
{
    struct Case {
        int stars;
        int ms;
    } cases[] = {{3, 1999}, {0, 1000}};
    for (const Case& c : cases) {
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().profile.levelStats.resize(Profile::levelStatsCount);
        Pass(1, 7);
        ProfileManager::instance().profile.lastPlayedLevel = 7;
        ProfileManager::instance().profile.tokens = 20;
        // With no new stars there is no passed level to report, so -1 goes in and lastTokens
        // equals the balance of 20. With three stars lastTokens is 17.
        persistence->lastPassedLevel = c.stars > 0 ? 7 : -1;
        persistence->lastStarsOnPassedLavel = 0;
        persistence->lastTokens = 20 - c.stars;
        persistence->previousScene = MapScene::LEVEL_SCENE;
        // The curtain has to play here, as the test shows that the avatar is already set to move
        // but makes no progress until it is gone.
        Fader::firstRun = false;
        engine::SceneManager::LoadScene(MapScene::NAME);
        Frames(1);
        PlayerAvatar* avatar = MapController::instance->playerAvatar;
        ASSERT_TRUE(avatar->IsMoveing());
        ASSERT_TRUE(Until([] { return Fader::instance->FadedOut(); }));
        EXPECT_FLOAT_EQ(avatar->per, 0.0f) << "the walk waits for the curtain";
        int frames = 0;
        // The cap of 400 frames ends the loop if the avatar never arrives; the time check below
        // then fails.
        while (avatar->IsMoveing() && frames < 400) {
            Frames(1);
            ++frames;
        }
        // 120 frames give 2000 ms and 60 give 1000, so the tolerance of 20 ms allows little more
        // than one frame of error.
        EXPECT_NEAR(frames * 1000 / 60, c.ms, 20) << c.stars;
        engine::Vec3 end = MapController::instance->Level(8)->GetTransform().LocalPosition();
        // The avatar stops 0.05 above the pin's own position.
        EXPECT_NEAR(avatar->GetTransform().LocalPosition().y, end.y + 0.05f, 1e-4);
    }
}

// Follows one purchase through the action values: 0 is a silhouette, 1 can be photographed, 2 is
// paid for with the flash still running, 3 shows the colour picture. The price of 10 is met
// exactly, so the balance has to end at zero.
TEST_F(MapPiecesIntegrationTest, ExactlyThePriceBuysThePhotographWhichIsKeptFromTheTap)
{
    Pass(1, 5);
    Profile& profile = ProfileManager::instance().profile;
    profile.tokens = 45;
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    Animal* shark = AnimalOf(1);
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(shark->action, 1);
    EXPECT_EQ(shark->tokens, 10);
    Animal* second = AnimalOf(2);
    EXPECT_EQ(second->action, 0); // level 10 not passed: a silhouette
    // The balance is cut to the price after loading, so RefreshTokens is needed for the map to
    // take up the new amount before the tap.
    profile.tokens = 10;
    map->RefreshTokens();
    ShowAnimal(shark);
    TapWorld(shark->GetTransform().Position());
    EXPECT_EQ(shark->action, 2);
    EXPECT_EQ(profile.tokens, 0);
    // Stored with the payment: a game ended now keeps both.
    EXPECT_EQ(profile.animals, std::vector<int>{1});
    EXPECT_FALSE(ProfileManager::instance().HasUnsavedChanges());
    // The queue holds the change and not the balance: 10 tokens spent are queued as -10.
    EXPECT_EQ(DatabaseManager::instance().transactions.tokens, -10);
    EXPECT_EQ(DatabaseManager::instance().transactions.animals, std::vector<int32_t>{1});
    EXPECT_TRUE(map->AnyWindowActive()); // the flash holds the map
    // The colour picture comes at the flash's photograph moment, then the gallery.
    ASSERT_TRUE(Until([shark] { return shark->action == 3; }, 60));
    EXPECT_TRUE(shark->ColourShown());
    ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == PinBoardScene::NAME; }, 200));
    // Paying the full price earns the big reward; the forced photograph in the next test leaves
    // this flag false.
    EXPECT_EQ(persistence->bigRewardForPicture, true);
}

// With 20 tokens the octopus is offered but a tap cannot pay for it. ForceTakePhoto then takes the
// picture anyway and brings the balance to 0, not below.
TEST_F(MapPiecesIntegrationTest, AForcedPhotographSpendsWhatThereIsAndEarnsTheSmallReward)
{
    Pass(1, 10);
    Profile& profile = ProfileManager::instance().profile;
    profile.animals = {1};
    profile.tokens = 20;
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    Animal* octopus = AnimalOf(2);
    ASSERT_EQ(octopus->action, 1);
    ShowAnimal(octopus);
    TapWorld(octopus->GetTransform().Position());
    EXPECT_EQ(octopus->action, 1); // too few tokens: the window instead
    auto* window = engine::FindObjectOfType<WindowNotEnoughTokensRV>();
    ASSERT_NE(window, nullptr);
    window->Close();
    // Half a second lets the closing window go before the photograph is forced.
    Frames(30);
    map->ForceTakePhoto(2);
    EXPECT_EQ(profile.tokens, 0);
    EXPECT_EQ(profile.animals, (std::vector<int>{1, 2}));
    map->ForceTakePhoto(2); // only while the icon is offered
    EXPECT_EQ(profile.tokens, 0);
    ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == PinBoardScene::NAME; }, 300));
    EXPECT_FALSE(persistence->bigRewardForPicture);
    ASSERT_TRUE(Until([] { return PinBoardSceneController::instance != nullptr && PinBoardSceneController::instance->claimButtonPanel->ActiveSelf(); }));
    int coins = Coins();
    // Two claims in the same frame and a third a second later add 15 coins once, so the payout
    // cannot be repeated by tapping on.
    PinBoardSceneController::instance->ClaimTapped();
    PinBoardSceneController::instance->ClaimTapped();
    Frames(60);
    PinBoardSceneController::instance->ClaimTapped();
    EXPECT_EQ(Coins(), coins + 15);
    EXPECT_TRUE(persistence->shuldShowAutoplayAfterPicture);
}

// Opens the gallery on picture 30 as if it had just been taken. The reward of 25 has to be claimed
// before the Back button works; after that the test pages through the boards and leaves.
TEST_F(MapPiecesIntegrationTest, TheGalleryPresentsTheNewPictureAndBackWaitsForTheClaim)
{
    Profile& profile = ProfileManager::instance().profile;
    profile.animals = {1, 2, 30};
    persistence->focusOnPicture = 30;
    persistence->bigRewardForPicture = true;
    Load(PinBoardScene::NAME);
    PinBoardSceneController* gallery = PinBoardSceneController::instance;
    ASSERT_NE(gallery, nullptr);
    PinBoardController* set = gallery->Current();
    // Boards are counted from 0, so the third one is 2.
    EXPECT_EQ(set->GetActBoard(), 2); // animal 30 hangs on the third board
    EXPECT_EQ(set->GetActPictureAnimalId(), 30);
    EXPECT_TRUE(gallery->claimButtonPanel->ActiveSelf());
    EXPECT_EQ(gallery->Reward(), 25);
    int shown = 0;
    // Only photographed animals have an active picture: the profile holds 1, 2 and 30, so three
    // are counted over the whole set.
    for (auto* p : set->pictures) {
        shown += p->GetGameObject()->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 3);
    // Back is under the picture's blocker: no way round the claim.
    EXPECT_TRUE(engine::GameObject::Find("Canvas/UIRaycastBlocker") != nullptr);
    // The click's result is left unchecked, because the blocker is expected to swallow it; what
    // counts is that the gallery is still the active scene 30 frames later.
    gametest::ButtonClicker::Click(*engine, "Canvas/SafeAreaUIContainer/BackButtonPortrait");
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), PinBoardScene::NAME);
    int coins = Coins();
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/ClaimButtonPanel/Body/Claim"));
    EXPECT_EQ(Coins(), coins + 25);
    ASSERT_TRUE(Until([gallery] { return !gallery->claimButtonPanel->ActiveSelf(); }));
    // The focused picture is put back some time after the claim, and an id of 0 means that none is
    // held up. Paging is tried only after this.
    ASSERT_TRUE(Until([set] { return set->GetActPictureAnimalId() == 0; }));
    // Paging stops at the ends.
    set->MoveInstant(0);
    // On board 0 there is nothing before it, so the index stays 0 and does not wrap to the last
    // board.
    set->MoveToPrev();
    EXPECT_EQ(set->GetActBoard(), 0);
    set->MoveToNext();
    set->MoveToNext(); // still sliding: ignored
    EXPECT_EQ(set->GetActBoard(), 1);
    // A second tap on Back while the scene is already leaving must not disturb the change to the
    // map.
    gallery->BackTapped();
    gallery->BackTapped();
    ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == MapScene::NAME; }));
}

TEST_F(MapPiecesIntegrationTest, GalleryMarginsFollowTheScreenShape)
{
    // A taller portrait screen and a wider landscape one get a larger factor: 1080x2340 gives
    // 0.171 and 1080x1920 gives 0.131. A width of zero falls back to that second portrait value.
    struct Case {
        GUI_MODE mode;
        int w, h;
        float factor;
    } cases[] = {
        {GUI_MODE::PORTRAIT, 1080, 2340, 0.17142858f}, {GUI_MODE::PORTRAIT, 1080, 1920, 0.13142857f},
        {GUI_MODE::LANDSCAPE_NARROW, 2340, 1080, 0.17770833f}, {GUI_MODE::LANDSCAPE_NARROW, 1920, 1080, 0.11770833f},
        {GUI_MODE::PORTRAIT, 0, 960, 0.13142857f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PinBoardController::MarginFactor(c.mode, c.w, c.h), c.factor) << c.w << "x" << c.h;
    }
}

// The gate before level 58 asks for three photographs. With two it stays shut although level 57 is
// passed, and a tap on it names the one still missing. With the third it opens on the next visit
// to the map.
TEST_F(MapPiecesIntegrationTest, GatesCountTheMissingPhotographsAndVanishOncePlayed)
{
    Pass(1, 57);
    Profile& profile = ProfileManager::instance().profile;
    profile.animals = {1, 2};
    MapController* map = LoadMap();
    MapLock* gate = nullptr;
    MapLock* first = nullptr;
    for (MapLock* g : map->mapLocks) {
        if (g->levelNumber == 58) {
            gate = g;
        }
        if (g->levelNumber == 17) {
            first = g;
        }
    }
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Hidden()); // its level was played
    EXPECT_TRUE(gate->enabled);
    EXPECT_EQ(gate->Missing(), 1);
    EXPECT_TRUE(map->Level(58)->locked);
    ASSERT_TRUE(gametest::MapDriver::ShowLevel(*engine, 58));
    Frames(1);
    TapWorld(gate->GetTransform().Position());
    auto* window = engine::FindObjectOfType<WindowNotEnoughPhotos>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->count, 1);
    // A third photograph: the gate is the one to open, and opens when the map shows it again.
    profile.animals.push_back(3);
    // The gate to open is noted in persistence and not on the map object, since that object goes
    // away when the gallery loads.
    map->TriggerMapLockAnimation();
    EXPECT_EQ(persistence->mapLockToAnimate, 58);
    // Sets up a return from the gallery after level 57, the visit on which the opening is meant to
    // play.
    persistence->previousScene = PinBoardScene::NAME;
    profile.lastPlayedLevel = 57;
    map = LoadMap();
    // The old pointer belongs to the map just replaced, so the gate is searched for again before
    // it is used.
    for (MapLock* g : map->mapLocks) {
        if (g->levelNumber == 58) {
            gate = g;
        }
    }
    // The animation may already have run while the curtain was opening, so both states are
    // accepted. The level itself is unlocked without waiting for it.
    EXPECT_TRUE(gate->Opening() || gate->Hidden());
    EXPECT_FALSE(map->Level(58)->locked);
    EXPECT_EQ(persistence->mapLockToAnimate, -1);
    ASSERT_TRUE(Until([gate] { return gate->Hidden(); }, 120));
}

// Takes chests through their three states. One whose level was already played is gone and recorded
// as used, one whose preceding level is not passed is disabled, and one that can be reached opens
// on a tap and pays.
TEST_F(MapPiecesIntegrationTest, ChestsAreForfeitedDisabledOrOpenedAndPayOnce)
{
    Profile& profile = ProfileManager::instance().profile;
    Pass(1, 25);
    // Chest 1 stands before level 9, which was played: forfeited without reward.
    MapController* map = LoadMap();
    ASSERT_GE(map->chests.size(), 3u);
    Chest* forfeited = map->chests[0];
    EXPECT_EQ(forfeited->levelNumber, 9);
    EXPECT_TRUE(forfeited->Hidden());
    EXPECT_NE(std::find(profile.mapChests.begin(), profile.mapChests.end(), 1), profile.mapChests.end());
    Chest* open = map->chests[1]; // before level 27: 26 not passed yet
    EXPECT_FALSE(open->enabled);
    EXPECT_FALSE(open->TapHintShown());
    EXPECT_TRUE(map->AnyChestOnLevel(27));
    // Level 26 passed: it opens.
    Pass(26, 26);
    // The chest is fetched again from the new map, which has seen level 26 passed.
    map = LoadMap();
    open = map->chests[1];
    EXPECT_TRUE(open->enabled);
    EXPECT_TRUE(open->TapHintShown());
    int coins = Coins();
    // A copy, so the counts from before the tap are still there to compare with.
    std::vector<int> powerups = profile.powerups;
    ASSERT_TRUE(gametest::MapDriver::ShowLevel(*engine, 27));
    Frames(1);
    TapWorld(open->GetTransform().Position());
    EXPECT_TRUE(open->Closing());
    // The second tap reaches a chest that is already closing. Coins rise by 25 and not 50, and
    // chest 2 appears once in the profile.
    TapWorld(open->GetTransform().Position());
    EXPECT_EQ(Coins(), coins + 25);
    EXPECT_EQ(profile.powerups[0], powerups[0] + 1);
    EXPECT_EQ(std::count(profile.mapChests.begin(), profile.mapChests.end(), 2), 1);
    EXPECT_TRUE(map->AnyRewardWindowActive());
    EXPECT_TRUE(map->AnyWindowActive());
    ChestPopup* popup = map->chestRewardPopupScript;
    // The tap that dismisses the popup is sent only after the icons have come to rest, which is
    // also when their positions can be checked.
    ASSERT_TRUE(Until([popup] { return !popup->IsAnimating(); }, 200));
    ASSERT_EQ(popup->Icons().size(), 2u);
    // Icons stand 1.8 apart around the middle, so two of them rest at -0.9 and 0.9.
    EXPECT_NEAR(popup->Icons()[0]->GetTransform().LocalPosition().x, -0.9f, 1e-3);
    EXPECT_NEAR(popup->Icons()[1]->GetTransform().LocalPosition().x, 0.9f, 1e-3);
    TapWorld({0, 0, 0});
    ASSERT_TRUE(Until([popup] { return !popup->GetGameObject()->ActiveSelf(); }, 300));
    EXPECT_FALSE(map->AnyWindowActive());
    EXPECT_EQ(Coins(), coins + 25);
}

// Checks the reward tables without loading a scene: what each type adds to the profile, which
// label it carries, and how the notification and web-hook types translate to chest types.
TEST_F(MapPiecesIntegrationTest, ChestRewardsGrantByTypeAndPopUpLabelsFollowTheMode)
{
    Profile& profile = ProfileManager::instance().profile;
    profile.coins = 0;
    profile.powerups = {0, 0, 0, 0, 0};
    profile.boosters = {0, 0, 0, 0, 0};
    // Type 1 with a count of 3 adds one power-up, type 8 adds its 50 coins, and type 9 with a
    // count of 4 adds one booster. Type 12 changes none of the values checked below.
    Chest::GrantRewards({{1, 3}, {8, 50}, {9, 4}, {12, 5}});
    EXPECT_EQ(profile.powerups[0], 1); // a count means something for coins only
    EXPECT_EQ(profile.coins, 50);
    EXPECT_EQ(profile.boosters[2], 1);
    EXPECT_EQ(DatabaseManager::instance().transactions.coins, 50);
    struct Label {
        ChestRewardItem item;
        bool forChest;
        std::string text;
    } labels[] = {
        {{1, 3}, true, ""}, {{8, 50}, true, "50"}, {{2, 3}, false, "3"}, {{2, 1}, false, ""}, {{8, 40}, false, "40"},
    };
    // In a chest only coins show their number, as the count of other items is ignored there.
    // Elsewhere a count above 1 is shown for other items too, so 3 gives "3" and 1 gives an empty
    // label.
    for (const Label& l : labels) {
        EXPECT_EQ(ChestReward::Label(l.item, l.forChest), l.text) << l.item.type << "/" << l.item.count;
    }
    // Push and web-hook types: bombs 8 and coins 9 swap; others outside 1..9 are not shown.
    std::vector<ChestRewardItem> mapped = ChestPopup::FromNotification(
        {{NOTIFICATION_REWARD_TYPE::BOOSTER_BOMBSx3, 1}, {NOTIFICATION_REWARD_TYPE::COINS, 30},
         {NOTIFICATION_REWARD_TYPE::UNLIMITED_LIVESx6h, 1}, {NOTIFICATION_REWARD_TYPE::PWP_SHUFFLER, 3}});
    // Four rewards go in and three come out, because the unlimited lives have no chest type. The
    // rest keep their order.
    ASSERT_EQ(mapped.size(), 3u);
    EXPECT_EQ(mapped[0].type, 9);
    EXPECT_EQ(mapped[1].type, 8);
    EXPECT_EQ(mapped[2].type, 2);
    WebhookRewardsSet set;
    // The same swap applies here: 8 becomes 9, 9 becomes 8, and type 0 is dropped, leaving two
    // items.
    set.rewards = {{8, 1}, {9, 20}, {0, 4}};
    ASSERT_EQ(ChestPopup::FromWebhook(set).size(), 2u);
    EXPECT_EQ(ChestPopup::FromWebhook(set)[1].type, 8);
    // The row is centred with 1.8 between neighbours, so three icons stand at -1.8, 0 and 1.8.
    EXPECT_FLOAT_EQ(ChestPopup::EndPosition(0, 3).x, -1.8f);
    EXPECT_FLOAT_EQ(ChestPopup::EndPosition(1, 3).x, 0.0f);
    EXPECT_FLOAT_EQ(ChestPopup::EndPosition(2, 3).x, 1.8f);
    EXPECT_FLOAT_EQ(ChestPopup::EndPosition(2, 3).y, -1.0f);
}

TEST_F(MapPiecesIntegrationTest, ArrowsStandAtTheEdgesAndCountAnimalsBeyondTheView)
{
    // The screen is 10 units high with 0 in the middle, and yMin and yMax bound the usable part in
    // pixels. A bottom inset of 48 out of 960 raises the lower arrow by 0.5, from -4.883 to
    // -4.383. A top inset of 60 lowers the upper one by 0.625, from about 4.353 to 3.728.
    struct Case {
        DIRECTION dir;
        float w, h, yMin, yMax, y;
    } cases[] = {
        {DIRECTION::DOWN, 540, 960, 0, 960, -4.883f},
        {DIRECTION::DOWN, 540, 960, 48, 960, 10.0f * 48 / 960 - 4.883f},
        {DIRECTION::UP, 540, 960, 0, 960, 10.0f * (960 - 0.345f * 540 / 3) / 960 - 5},
        {DIRECTION::UP, 540, 960, 0, 900, 10.0f * (960 - 0.345f * 540 / 3) / 960 - 5 - 10.0f * 60 / 960},
        {DIRECTION::UP, 1920, 1080, 0, 1080, 4.883f},  // 16:9
        {DIRECTION::UP, 1024, 768, 0, 768, 3.8f},      // 4:3
        {DIRECTION::DOWN, 1024, 768, 0, 768, -4.883f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MapArrow::PlaceY(c.dir, c.w, c.h, c.yMin, c.yMax), c.y, 1e-4) << c.w << "x" << c.h;
    }
    Pass(1, 30);
    MapController* map = LoadMap();
    // At level 1 the view is at the bottom of the map, so no animal can lie beneath it and those
    // out of sight are counted above.
    map->SetPositionOnLevel(1);
    Frames(2);
    // Photographable animals at levels 5..30 (ids 1..6), most above a view at the bottom.
    int above = map->AnimalsAboveMap();
    EXPECT_GT(above, 0);
    EXPECT_EQ(map->AnimalsUnderMap(), 0);
    map->SetPositionOnNearestAnimal(DIRECTION::UP);
    EXPECT_TRUE(map->autoscrollAnimal);
    // The scroll starts with the same animals that the upper arrow counted still unseen.
    EXPECT_EQ(static_cast<int>(map->unseenAnimals.size()), above);
    // A press stops the scroll where it is.
    Frames(10);
    engine::Input::InjectPress({270, 500});
    Frames(1);
    EXPECT_FALSE(map->autoscrollAnimal);
    engine::Input::InjectRelease({270, 500});
    Frames(1);
}

} // namespace
