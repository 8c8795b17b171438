// The level list scene: its start with 820 cards (goal under a second) and one frame while the row
// is dragged (goal under 16 ms), headless with the software renderer.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "game/devtools/LevelsList.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine()
{
    engine::log::SetQuiet(true);
    engine::EngineOptions options;
    options.headless = true;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    auto engine = std::make_unique<engine::Engine>(options);
    engine::Presentation::Install(*engine, engine::PresentationOptions{});
    LevelsList::Register();
    return engine;
}

void BM_LevelsListStart(benchmark::State& state)
{
    auto engine = MakeEngine();
    for (auto _ : state) {
        engine::SceneManager::LoadScene(LevelsList::SCENE);
        engine->RunFrames(2); // the load, then the first drawn frame with the cards' start
        benchmark::DoNotOptimize(LevelsList::instance);
    }
}
BENCHMARK(BM_LevelsListStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelsListFrameWhileScrolling(benchmark::State& state)
{
    auto engine = MakeEngine();
    engine::SceneManager::LoadScene(LevelsList::SCENE);
    engine->RunFrames(3);
    float x = 400;
    engine::Input::InjectPress({x, 300});
    engine->Step();
    for (auto _ : state) {
        x = x < 100 ? 400 : x - 7;
        engine::Input::InjectMove({x, 300});
        engine->Step();
    }
    engine::Input::InjectRelease({x, 300});
    engine->Step();
}
BENCHMARK(BM_LevelsListFrameWhileScrolling)->Unit(benchmark::kMillisecond);

} // namespace
