// Level backgrounds: making one theme's two copies the first time (pictures drawn) and once its
// pictures are kept; and the draw time of a level frame (background, HUD and board) on the software
// renderer in both orientations, and the logic time of a window-less frame of that scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/art/ArtProvider.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/BackgroundManager.h"
#include "game/level/LevelScene.h"

namespace {

std::unique_ptr<engine::Engine> Offscreen(int w, int h, bool draw = true)
{
    engine::log::SetQuiet(true);
    engine::EngineOptions options;
    options.headless = true;
    options.offscreen = draw;
    options.width = w;
    options.height = h;
    auto engine = std::make_unique<engine::Engine>(options);
    engine::PresentationOptions p;
    p.buildArt = false;
    engine::Presentation::Install(*engine, p);
    return engine;
}

// Both copies of the Water theme, each picture made (arg 1: the theme's pictures kept from before).
void BM_BackgroundCopies(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    auto engine = Offscreen(540, 960);
    engine::GameObject* canvasObject = engine::GameObject::Create("CanvasBackground");
    canvasObject->AddComponent<engine::Canvas>()->behindWorld = true;
    auto make = [&] {
        for (const auto* factory : {BackgroundManager::LoadBackgroundLandscape(0), BackgroundManager::LoadBackgroundPortrait(0)}) {
            engine::GameObject* copy = engine::Instantiate(*factory, canvasObject);
            for (auto* image : copy->GetComponentsInChildren<engine::Image>(true)) {
                benchmark::DoNotOptimize(&engine::art::ArtProvider::Instance().Get(image->sprite));
            }
            engine::Destroy(copy);
        }
        engine->Step();
    };
    make();
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            engine::art::ArtProvider::Instance().Clear();
            state.ResumeTiming();
        }
        make();
    }
}
BENCHMARK(BM_BackgroundCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of level 3 with its background and full HUD: drawn in portrait (0, 540 x 960) and in
// landscape (1, 960 x 540); 2 is the logic alone of a window-less frame (nothing drawn).
void BM_LevelSceneFrame(benchmark::State& state)
{
    const bool landscape = state.range(0) == 1;
    const bool draw = state.range(0) != 2;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "background-bench";
    std::filesystem::create_directories(folder);
    engine::ApplicationSettings settings = engine::Application::Settings();
    settings.dataDir = folder.string();
    engine::Application::Configure(settings);
    auto engine = Offscreen(landscape ? 960 : 540, landscape ? 540 : 960, draw);
    ProfileManager::instance().ClearProfile();
    engine::Random::Seed(3);
    CoreGameScene::SetLevel(LevelManager::LoadLevel("level3"));
    LevelScene::Register();
    engine::SceneManager::LoadScene(LevelScene::NAME);
    engine->RunFrames(10);
    for (auto _ : state) {
        engine->Step();
    }
    CoreGameScene::SetLevel(std::nullopt);
}
BENCHMARK(BM_LevelSceneFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
