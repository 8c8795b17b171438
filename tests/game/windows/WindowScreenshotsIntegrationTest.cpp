// Pictures of each window over the level scene in both orientations, for a look by eye: run with
// --gtest_also_run_disabled_tests --gtest_filter='*WindowScreenshots*'; they go to $GAME_SHOTS (else
// the temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Png.h"
#include "engine/render/Presentation.h"
#include "engine/render/ScreenshotSystem.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/foundation/PersistenceObject.h"
#include "game/shop/WindowShop.h"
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
#include "support/QuietLog.h"

namespace {

struct Shot {
    const char* name;
    std::function<void(GameController&)> open;
};

void Take(const Shot& shot, int w, int h, const std::filesystem::path& folder)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::EngineOptions options;
    options.headless = false;
    options.width = w;
    options.height = h;
    options.frameTime = 1.0 / 60.0;
    auto engine = std::make_unique<engine::Engine>(options);
    engine::Presentation::Install(*engine, engine::PresentationOptions{});
    ProfileManager::instance().ClearProfile();
    LevelScene::Register();
    engine::SceneManager::LoadScene(LevelScene::NAME);
    for (int i = 0; i < 400 && !(GameController::instance && GameController::instance->IsLevelStarted()); ++i) {
        engine->Step();
    }
    engine->RunFrames(120);
    ASSERT_NE(GameController::instance, nullptr);
    shot.open(*GameController::instance);
    engine->RunFrames(90);
    engine::art::SurfacePtr picture = engine::ScreenshotSystem::Capture(engine->Renderer());
    ASSERT_TRUE(picture);
    std::string file = std::string(shot.name) + (w < h ? "_portrait.png" : "_landscape.png");
    EXPECT_TRUE(engine::image::Png::Save(picture.get(), folder / file));
}

TEST(WindowScreenshotsIntegrationTest, DISABLED_EachWindowOverTheLevel)
{
    QuietLog quiet;
    const char* env = std::getenv("GAME_SHOTS");
    std::filesystem::path folder = env != nullptr ? env : std::filesystem::temp_directory_path();
    engine::ApplicationSettings settings = engine::Application::Settings();
    settings.dataDir = (std::filesystem::temp_directory_path() / "window-shots-data").string();
    std::filesystem::create_directories(settings.dataDir);
    engine::Application::Configure(settings);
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
             CrossPromoIcon::Build(canvas, w);
             w->Prepare(PromoStruct::All().front());
             w->Open();
         }},
        {"summary",
         [](GameController& c) {
             c.levelSummaryWindow->Prepare(12, false, 1, 3, 3150, 3150, 3, 2400);
             c.levelSummaryWindow->Open();
         }},
        {"pre_level",
         [](GameController&) {
             PersistenceObject::instance = nullptr; // one engine per picture: none survives from the last
             auto* p = engine::GameObject::Create("PersistenceObject")->AddComponent<PersistenceObject>();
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
             p.loseLiveTimestamp = platform::DateTime::Now().AddSeconds(-200);
             WindowLevelFailed::Build(engine::GameObject::Find("Canvas"))->Open();
         }},
        {"out_of_lives",
         [](GameController&) {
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
    };
    for (const Shot& shot : shots) {
        Take(shot, 540, 960, folder);
        Take(shot, 960, 540, folder);
    }
}

} // namespace
