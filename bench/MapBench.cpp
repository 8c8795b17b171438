// The map scene: a frame (logic and drawing in the software renderer) while flinging over the whole
// map at 540 x 960 and 1080 x 1920, mean and worst, section builds included; the scene's load to its
// first drawn frame, first and later visit; and the logic of a frame headless.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/art/ArtProvider.h"
#include "engine/art/EmojiPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Presentation.h"
#include "game/foundation/Fader.h"
#include "game/foundation/MyScrollRect.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapController.h"
#include "game/map/MapScene.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine(int w, int h, bool draw)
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

void PrepareProfile()
{
    ProfileManager::instance().ClearProfile();
    Profile& profile = ProfileManager::instance().profile;
    profile.levelStats.resize(Profile::levelStatsCount);
    for (int n = 1; n <= 400; ++n) {
        profile.levelStats[static_cast<size_t>(n)] = LevelStats{true, 1 + n % 3, 1000, 1};
    }
    profile.animals = {1, 2, 3, 4};
    profile.lastPlayedLevel = 1;
}

void LoadMap(engine::Engine& engine)
{
    Fader::firstRun = true; // no curtain in the way
    MapScene::Register();
    engine::SceneManager::LoadScene(MapScene::NAME);
    engine.Step();
}

// One pass up the whole map and back in 1200 frames (10 s at 60 fps each way), as a long fling does.
float FlingPosition(int64_t frame)
{
    int64_t t = frame % 1200;
    float p = static_cast<float>(t) / 600.0f;
    return p <= 1 ? p : 2 - p;
}

void Fling(benchmark::State& state, int w, int h, bool draw)
{
    auto engine = MakeEngine(w, h, draw);
    PrepareProfile();
    LoadMap(*engine);
    engine->RunFrames(3);
    MapController* map = MapController::instance;
    int64_t frame = 0;
    double worst = 0;
    for (auto _ : state) {
        ++frame;
        auto start = std::chrono::steady_clock::now();
        map->scrollViewScrollRect->SetVerticalNormalizedPosition(FlingPosition(frame));
        engine->Step();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000.0;
    engine.reset();
    engine::log::SetQuiet(false);
}

void BM_MapFlingFrame540x960(benchmark::State& state) { Fling(state, 540, 960, true); }
void BM_MapFlingFrame1080x1920(benchmark::State& state) { Fling(state, 1080, 1920, true); }
void BM_MapFlingLogicHeadless(benchmark::State& state) { Fling(state, 540, 960, false); }

void SceneLoad(benchmark::State& state, bool cold)
{
    auto engine = MakeEngine(540, 960, true);
    PrepareProfile();
    LoadMap(*engine); // a first visit, so that a later one is warm
    for (auto _ : state) {
        if (cold) {
            engine::art::ArtProvider::Instance().Clear();
            engine::art::EmojiPainter::Instance().Clear();
        }
        auto start = std::chrono::steady_clock::now();
        LoadMap(*engine);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    engine.reset();
    engine::log::SetQuiet(false);
}

void BM_MapSceneLoadFirstVisit(benchmark::State& state) { SceneLoad(state, true); }
void BM_MapSceneLoadLaterVisit(benchmark::State& state) { SceneLoad(state, false); }

BENCHMARK(BM_MapFlingFrame540x960)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFlingFrame1080x1920)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFlingLogicHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapSceneLoadFirstVisit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapSceneLoadLaterVisit)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
