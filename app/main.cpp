// The game binary: reads the command line, sets up the application, the log and the random
// generator, starts the engine (windowed or headless), registers the scenes and runs the main loop.

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Presentation.h"
#include "game/board/CoreGameScene.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

// Turns Ctrl-C or a termination request into an orderly quit (pause first, then quit), so that
// what the game saves on pause is saved in headless runs too.
class SignalWatch : public engine::EngineSystem {
public:
    void BeginFrame() override
    {
        if (interrupted != 0) {
            engine::Application::Quit();
        }
    }
};

// Stands in until the game registers its scenes: a clear screen in the palette's blue.
class PlaceholderScreen : public engine::Component {
protected:
    void Awake() override { engine::Engine::Require().SetClearColor(engine::Color::FromBytes(12, 127, 217)); }
};

// The level scene until the start-up and title scenes come before it.
constexpr const char* FIRST_SCENE = CoreGameScene::NAME;

void RegisterScenes()
{
    engine::SceneManager::Register("Placeholder", [](engine::Scene&) {
        engine::GameObject::Create("Placeholder")->AddComponent<PlaceholderScreen>();
    });
    CoreGameScene::Register();
}

} // namespace

int main(int argc, char** argv)
{
    engine::CommandLine::Result parsed = engine::CommandLine::Parse(argc, argv);
    switch (parsed.action) {
    case engine::CommandLine::Action::ERROR:
        std::fprintf(stderr, "animalmatch: %s\n\n%s", parsed.error.c_str(), engine::CommandLine::Usage(argv[0]).c_str());
        return 2;
    case engine::CommandLine::Action::HELP:
        std::printf("%s", engine::CommandLine::Usage(argv[0]).c_str());
        return 0;
    case engine::CommandLine::Action::VERSION:
        std::printf("%s\n", engine::Application::Version().c_str());
        return 0;
    case engine::CommandLine::Action::RUN:
        break;
    }

    const engine::ApplicationSettings& settings = parsed.settings;
    engine::Application::Configure(settings);
    engine::Application::StartLogFile();
    engine::log::Info("Animal Match {} starting ({}, {}, data in {})", engine::Application::Version(),
                      engine::Application::PlatformName(settings.platform), settings.headless ? "headless" : "windowed",
                      engine::Application::PersistentDataPath());
    if (settings.seed) {
        engine::Random::Seed(*settings.seed);
    }
    if (!settings.resourcesDir.empty()) {
        engine::Resources::SetRoot(settings.resourcesDir);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::EngineOptions options;
    options.headless = settings.headless;
    options.width = settings.windowWidth;
    options.height = settings.windowHeight;
    engine::Presentation::AdjustOptions(options, settings);
    std::unique_ptr<engine::Engine> engine;
    try {
        engine = std::make_unique<engine::Engine>(options);
    } catch (const std::exception& e) {
        engine::log::Error("{}; run with --headless where there is no display", e.what());
        return 1;
    }
    engine->AddSystem(std::make_unique<SignalWatch>());
    engine::Presentation::Install(*engine, settings);

    RegisterScenes();
    engine::SceneManager::LoadScene(FIRST_SCENE);
    int code = engine->Run(settings.frames);
    engine::log::Info("Animal Match stopped after {} frames", engine::Time::FrameCount());
    engine.reset();
    engine::log::SetFile({});
    return code;
}
