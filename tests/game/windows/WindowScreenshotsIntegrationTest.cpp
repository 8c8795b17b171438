// Pictures of each window over the level scene in both orientations, for a look by eye: run with
// --gtest_also_run_disabled_tests --gtest_filter='*WindowScreenshots*'; they go to $GAME_SHOTS (else
// the temporary folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/foundation/PersistenceObject.h"
#include "game/services/FacebookManager.h"
#include "game/services/WindowAreSureDisconnect.h"
#include "game/services/WindowConnectionError.h"
#include "game/services/WindowLeaderboard.h"
#include "game/services/WindowLogin.h"
#include "game/shop/IAPManager.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/WindowBuyBoosters.h"
#include "game/shop/WindowBuyPowerupsNew.h"
#include "game/shop/WindowShop.h"
#include "game/shop/WindowSpecialOffer.h"
#include "platform/kit/KitSystem.h"
#include "game/windows/level/WindowStartLevelNew.h"
#include "game/windows/level/WindowGameOver.h"
#include "game/windows/level/WindowGetMoreMoves.h"
#include "game/windows/level/WindowGiveUp.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "game/windows/level/NoticeWindows.h"
#include "game/windows/level/WindowLevelFailed.h"
#include "game/windows/level/WindowOutOfLives.h"
#include "game/windows/level/WindowOutOfMoves.h"
#include "game/windows/level/WindowStartLevel.h"
#include "game/windows/services/CrossPromoIcon.h"
#include "game/windows/services/WindowCrossPromo.h"
#include "game/windows/services/WindowNewVersionInfo.h"
#include "game/windows/services/WindowRate.h"
#include "game/windows/services/WindowSettingsMap.h"
#include "game/windows/services/WindowSupport.h"
#include "game/windows/services/WindowWebhookRewardInfo.h"
#include "platform/clock/DateTime.h"
#include "game/support/ScreenshotDriver.h"
#include "support/QuietLog.h"

namespace {

// The store ready and offer 4 of the shipped list current (two items, no ads).
void ReadyStoreWithOffer()
{
    // Each picture has an engine of its own, so the store is reset and the kit installed on the
    // current engine before Init. The frames after it give the store time to become ready before
    // the offers are loaded.
    IAPManager::Reset();
    platform::kit::KitSystem::Install(*engine::Engine::Current());
    IAPManager::Init();
    engine::Engine::Current()->RunFrames(20);
    SpecialOffersManager::LoadOffers();
    // The profile is filled in here, after Take has cleared it. Calling this helper before
    // ClearProfile would lose the offer.
    Profile& profile = ProfileManager::instance().profile;
    profile.specialOfferId = 4;
    profile.specialOfferBought = false;
    // Set relative to the clock, so the time shown is nearly the same on each run. A fixed date
    // would sooner or later lie in the past.
    profile.specialOfferTimestamp = platform::DateTime::Now().AddHours(47.5);
}

// One picture: open runs once the level scene is up and brings a single window on screen, and name
// is handed on to SaveShot.
struct Shot {
    const char* name;
    std::function<void(GameController&)> open;
};

// Makes one picture from scratch: engine, cleared profile, level scene, window, then the saved
// image. The function returns void because ASSERT_NE needs that; a failed ASSERT ends only this
// picture, and the caller goes on with the next.
void Take(const Shot& shot, int w, int h, const std::filesystem::path& folder)
{
    // The engine belongs to this call. Objects of one picture must not be used in the next, while
    // singletons such as the profile carry over and need clearing.
    auto engine = gametest::DrawingEngine(w, h);
    // Shots change lives, boosters and level results in the shared profile; without this they
    // would show up in later pictures.
    ProfileManager::instance().ClearProfile();
    gametest::StartLevelScene(*engine, 120);
    ASSERT_NE(GameController::instance, nullptr);
    shot.open(*GameController::instance);
    // One and a half seconds at 60 frames a second, so opening clips have played before the image
    // is saved.
    engine->RunFrames(90);
    gametest::SaveShot(*engine, shot.name, folder);
}

TEST(WindowScreenshotsIntegrationTest, DISABLED_EachWindowOverTheLevel)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement instead
    // of lasting for the whole test.
    QuietLog quiet;
    std::filesystem::path folder = gametest::ShotsFolder("window-shots-data");
    // Some entries use the level's own windows through the controller, others build a window on
    // the level's canvas. The canvas is looked up inside each lambda, because it belongs to the
    // engine of one picture and does not exist yet when this table is made.
    const Shot shots[] = {
        {"out_of_moves", [](GameController& c) { c.TriggerCheat(CHEAT_CODE::LOSE); }},
        {"more_moves", [](GameController& c) { c.MovesClicked(); }},
        {"game_over", [](GameController& c) { c.gameOverWindow->Open(); }},
        {"give_up", [](GameController& c) { c.giveUpWindow->Open(); }},
        {"settings", [](GameController& c) { c.OpenSettings(); }},
        {"settings_map", [](GameController&) { WindowSettingsMap::Build(engine::GameObject::Find("Canvas"))->Open(); }},
        {"support", [](GameController&) { WindowSupport::Build(engine::GameObject::Find("Canvas"))->Open(); }},
        {"rate", [](GameController&) { WindowRate::Build(engine::GameObject::Find("Canvas"))->Open(); }},
        {"new_version", [](GameController&) { WindowNewVersionInfo::Build(engine::GameObject::Find("Canvas"))->Open(); }},
        {"present", [](GameController&) { WindowWebhookRewardInfo::Build(engine::GameObject::Find("Canvas"))->Open(); }},
        {"cross_promo",
         [](GameController&) {
             engine::GameObject* canvas = engine::GameObject::Find("Canvas");
             auto* w = WindowCrossPromo::Build(canvas);
             // The icon is given the window, so the window has to be built first.
             CrossPromoIcon::Build(canvas, w);
             // Takes the first promotion of the list, which therefore must not be empty.
             w->Prepare(PromoStruct::All().front());
             w->Open();
         }},
        {"summary",
         [](GameController& c) {
             // Three stars against one before, and 3150 points against an old best of 2400, so
             // this is the new-best form with the small badge and the old score.
             c.levelSummaryWindow->Prepare(12, false, 1, 3, 3150, 3150, 3, 2400);
             c.levelSummaryWindow->Open();
         }},
        {"summary_friends",
         [](GameController& c) {
             // Sets four fields and leaves the others of the record at their defaults.
             auto row = [](const char* id, const char* name, int score, bool me) {
                 FacebookLevelStat r;
                 r.id = id;
                 r.name = name;
                 r.score = score;
                 r.isMe = me;
                 return r;
             };
             // The player's own row has no id and a score of 0. The result of 3150 is in the
             // profile instead, between Ann's 5200 and Bo's 2100.
             FacebookManager::instance().actualLevelLeaderboard = {row("a", "Ann", 5200, false),
                                                                   row("b", "Bo", 2100, false), row("", "You", 0, true)};
             // Stored under 12, the same level that Prepare gets, so profile, leaderboard and
             // summary describe one result.
             ProfileManager::instance().profile.levelStats[12] = {true, 3, 3150, 1};
             c.levelSummaryWindow->Prepare(12, false, 1, 3, 3150, 3150, 3, 2400);
             c.levelSummaryWindow->Open();
         }},
        {"login", [](GameController&) { WindowLogin::Make(engine::GameObject::Find("Canvas"))->Open(); }},
        {"connection_error",
         [](GameController&) { WindowConnectionError::Make(engine::GameObject::Find("Canvas"))->Open(); }},
        {"disconnect",
         [](GameController&) { WindowAreSureDisconnect::Make(engine::GameObject::Find("Canvas"))->Open(); }},
        {"leaderboard",
         [](GameController&) {
             FacebookFriend a;
             a.id = "a";
             a.name = "Ann";
             a.maxLevel = 31;
             // Copies Ann's record, so a field that is not replaced below keeps her value.
             FacebookFriend b = a;
             b.id = "b";
             b.name = "Bo";
             b.maxLevel = 7;
             // The friends are in place before the window is made and opened, so it can read them
             // at either point.
             FacebookManager::instance().facebookFriends = {a, b};
             WindowLeaderboard::Make(engine::GameObject::Find("Canvas"))->Open();
         }},
        {"pre_level",
         [](GameController&) {
             PersistenceObject::instance = nullptr; // one engine per picture: none survives from the last
             auto* p = engine::GameObject::Create("PersistenceObject")->AddComponent<PersistenceObject>();
             // The level chosen here must match the key of the level result set below, or the two
             // would describe different levels.
             EXPECT_TRUE(p->SetActiveLevel(4));
             ProfileManager::instance().profile.boosters = {2, 3, 0, 0, 0};
             ProfileManager::instance().profile.levelStats[4] = {true, 2, 4520, 1};
             auto* w = WindowStartLevelNew::Build(engine::GameObject::Find("Canvas"));
             w->Prepare(2);
             w->Open();
             
         }},
        {"level_failed",
         [](GameController&) {
             Profile& p = ProfileManager::instance().profile;
             p.lives = 2;
             // Counted back from the current clock, so 200 seconds have passed since the stamp on
             // each run, whatever the day.
             p.loseLiveTimestamp = platform::DateTime::Now().AddSeconds(-200);
             WindowLevelFailed::Build(engine::GameObject::Find("Canvas"))->Open();
         }},
        {"out_of_lives",
         [](GameController&) {
             // Comes before the window is built, so both building and opening see a player without
             // lives.
             ProfileManager::instance().profile.lives = 0;
             WindowOutOfLives::Build(engine::GameObject::Find("Canvas"))->Open();
         }},
        {"out_of_lives_map",
         [](GameController&) {
             ProfileManager::instance().profile.lives = 0;
             WindowOutOfLivesMap::Build(engine::GameObject::Find("Canvas"))->Open();
         }},
        {"extra_life",
         [](GameController&) {
             ProfileManager::instance().profile.lives = 0;
             WindowGetExtraLive::Build(engine::GameObject::Find("Canvas"))->Open();
         }},
        {"retry",
         [](GameController&) {
             ProfileManager::instance().profile.boosters = {1, 0, 0, 0, 0};
             auto* w = WindowStartLevelNewCG::Build(engine::GameObject::Find("Canvas"));
             w->Prepare(1);
             // Picks slot 0, the only booster with stock in the list above. It follows Prepare and
             // comes before Open, so the window opens with the choice already made.
             w->SelectBooster(0);
             w->Open();
         }},
        {"legacy_pre_level",
         [](GameController&) {
             auto* w = WindowStartLevel::Build(engine::GameObject::Find("Canvas"));
             w->Prepare(2);
             w->Open();
         }},
        {"not_enough_photos",
         [](GameController&) {
             auto* w = WindowNotEnoughPhotos::Build(engine::GameObject::Find("Canvas"));
             // This window takes its number through a plain field rather than Prepare, and it has
             // to be set before Open.
             w->count = 3;
             w->Open();
         }},
        {"not_enough_tokens",
         [](GameController&) {
             auto* w = WindowNotEnoughTokens::Build(engine::GameObject::Find("Canvas"));
             w->Prepare(25);
             w->Open();
         }},
        {"not_enough_tokens_rv",
         [](GameController&) {
             auto* w = WindowNotEnoughTokensRV::Build(engine::GameObject::Find("Canvas"));
             w->Prepare(2, 25);
             w->Open();
         }},
        {"chest_info", [](GameController&) { WindowUnavailableChestInfo::Build(engine::GameObject::Find("Canvas"))->Open(); }},
        {"powerup_info",
         [](GameController&) {
             auto* w = WindowUnavailablePowerupInfo::Build(engine::GameObject::Find("Canvas"));
             w->Prepare(2);
             w->Open();
         }},
        {"info",
         [](GameController&) {
             auto* w = WindowInfo::Build(engine::GameObject::Find("Canvas"));
             w->SetText("Purchase Failed. Please check your Internet connection and try again.");
             w->Open();
         }},
        {"shop", [](GameController& c) { c.outOfMovesWindow->shopWindow->GetComponent<WindowShop>()->Open(); }},
        {"shop_offer",
         [](GameController& c) {
             // The store and the offer must be ready before the shop opens. The plain shop entry
             // skips this step, which is the difference between the two pictures.
             ReadyStoreWithOffer();
             c.outOfMovesWindow->shopWindow->GetComponent<WindowShop>()->Open();
         }},
        {"shop_powerups",
         [](GameController& c) {
             // Reaches the scene's own shop through the out-of-moves window, so no second shop is
             // built on the canvas.
             auto* shop = c.outOfMovesWindow->shopWindow->GetComponent<WindowShop>();
             shop->Open();
             // Acts on the shop once it is open, as a tap would.
             shop->TabClicked(2);
         }},
        {"special_offer",
         [](GameController&) {
             ReadyStoreWithOffer();
             auto* w = WindowSpecialOffer::Build(engine::GameObject::Find("Canvas"));
             // Depends on the offer made current by the helper above. EXPECT_TRUE does not stop
             // the entry, so a failure is reported and the window is still opened and pictured.
             EXPECT_TRUE(w->Prepare());
             w->Open();
         }},
        {"buy_powerups",
         [](GameController& c) {
             // Uses the level's own window, so nothing is built here; Prepare still comes before
             // Open.
             c.buyPowerupsWindow->Prepare(4);
             c.buyPowerupsWindow->Open();
         }},
        {"buy_boosters",
         [](GameController&) {
             auto* w = WindowBuyBoosters::Build(engine::GameObject::Find("Canvas"));
             w->Prepare(1, false, false, false);
             w->Open();
         }},
    };
    // Runs each entry twice, upright and then sideways, on a new engine each time. An entry must
    // therefore set up what it needs on each call and keep nothing from the one before.
    for (const Shot& shot : shots) {
        Take(shot, 540, 960, folder);
        Take(shot, 960, 540, folder);
    }
}

} // namespace
