// The game's start as a headless run makes it: engine and kit systems up, the start-up scene built,
// and frames until the cross-scene object's first-frame work has run (every load of the start-up:
// profile, queue, analytics profile, offers, missions, difficulty table, the level made active).
// A first run of an installation (empty data folder) and a later one (its files in place).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Presentation.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/StartupScene.h"
#include "game/services/SecondAnalyticsObject.h"
#include "game/shop/IAPManager.h"
#include "platform/KitServices.h"
#include "platform/kit/KitQueue.h"
#include "platform/kit/KitSystem.h"

namespace {

class StartupFolder {
public:
    StartupFolder() : path(std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid())))
    {
        Clear();
        previous = engine::Application::Settings();
        engine::ApplicationSettings settings = previous;
        settings.dataDir = path.string();
        settings.headless = true;
        engine::Application::Configure(settings);
        engine::log::SetQuiet(true);
    }
    ~StartupFolder()
    {
        engine::log::SetQuiet(false);
        engine::Application::Configure(previous);
        std::filesystem::remove_all(path);
    }
    void Clear()
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }

private:
    std::filesystem::path path;
    engine::ApplicationSettings previous;
};

// One start, up to the end of the first-frame work; the engine is handed back for the stop.
std::unique_ptr<engine::Engine> StartOnce()
{
    // What a new process would not carry over.
    IAPManager::Reset();
    SecondAnalyticsObject::wasInitialized = false;
    Fader::firstRun = true;
    platform::kit::KitQueue::Main().Clear();

    engine::EngineOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    auto engine = std::make_unique<engine::Engine>(options);
    platform::kit::KitSystem::Install(*engine);
    platform::KitServices::Install(*engine);
    engine::PresentationOptions presentation;
    presentation.buildArt = false; // the art is made on first use; this measures the start-up's loads
    engine::Presentation::Install(*engine, presentation);
    StartupScene::Register();
    CoreGameScene::Register();
    engine::SceneManager::LoadScene(StartupScene::NAME);
    int frames = 0;
    do {
        engine->Step();
        ++frames;
    } while ((PersistenceObject::instance == nullptr || !PersistenceObject::instance->ReadyToGo()) && frames < 10);
    return engine;
}

// The stop (pause saves, quit, teardown), outside the measured time.
void Stop(benchmark::State& state, std::unique_ptr<engine::Engine> engine)
{
    state.PauseTiming();
    engine->DeliverQuit();
    engine.reset();
    state.ResumeTiming();
}

void BM_StartupFirstRun(benchmark::State& state)
{
    StartupFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Clear();
        state.ResumeTiming();
        Stop(state, StartOnce());
    }
}
BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond);

void BM_StartupLaterRun(benchmark::State& state)
{
    StartupFolder folder;
    StartOnce()->DeliverQuit();
    for (auto _ : state) {
        Stop(state, StartOnce());
    }
}
BENCHMARK(BM_StartupLaterRun)->Unit(benchmark::kMillisecond);

} // namespace
