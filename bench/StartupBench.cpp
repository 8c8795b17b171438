// Start to first frame, as the game binary does it: the engine (headless, or windowed through SDL's
// dummy video driver), the presentation layer, the first scene built and one frame run. Every
// generated picture and sound is dropped between runs, so each run starts cold.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/art/ArtProvider.h"
#include "engine/art/EmojiPainter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Presentation.h"
#include "game/board/CoreGameScene.h"

namespace {

void StartToFirstFrame(benchmark::State& state, bool headless)
{
    engine::log::SetQuiet(true);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    engine::ApplicationSettings settings;
    settings.headless = headless;
    settings.dataDir = data.string();
    for (auto _ : state) {
        engine::art::ArtProvider::Instance().Clear();
        engine::art::EmojiPainter::Instance().Clear();
        engine::audio::AudioSystem::Instance().Shutdown();
        engine::audio::AudioSystem::Instance().ClearClips();
        engine::Application::Configure(settings);

        auto start = std::chrono::steady_clock::now();
        engine::EngineOptions options;
        options.headless = headless;
        auto engine = std::make_unique<engine::Engine>(options);
        engine::Presentation::Install(*engine, settings);
        CoreGameScene::Register();
        engine::SceneManager::LoadScene(CoreGameScene::NAME);
        engine->Step();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        engine.reset();
    }
    engine::audio::AudioSystem::Instance().Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    engine::log::SetQuiet(false);
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) { StartToFirstFrame(state, true); }
void BM_StartToFirstFrameDummyVideo(benchmark::State& state) { StartToFirstFrame(state, false); }

BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameDummyVideo)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
