// The game binary: reads the command line, sets up the application, the log and the random
// generator, starts the engine (windowed or headless), registers the scenes and runs the main loop.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "game/foundation/StartupScene.h"
#include "platform/KitServices.h"
#include "platform/backend/BackendServer.h"
#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSystem.h"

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

constexpr const char* FIRST_SCENE = StartupScene::NAME;

void RegisterScenes()
{
    engine::SceneManager::Register("Placeholder", [](engine::Scene&) {
        engine::GameObject::Create("Placeholder")->AddComponent<PlaceholderScreen>();
    });
    StartupScene::Register();
    CoreGameScene::Register();
}

// The game's own flags, taken out before the engine reads the rest: which level the level scene
// plays until the map chooses it.
struct GameArguments {
    std::optional<int> level;
    std::string levelFile;
    std::string kitsFile;
    std::string backendDb;
    std::string error;
};

constexpr const char* GAME_USAGE = "  --level N             play level N (default 1)\n"
                                   "  --level-file FILE     play a level from a level source (.txt) or resource (.bytes)\n"
                                   "  --kits FILE           fault scripts of the stand-in kits (JSON)\n"
                                   "  --backend-db FILE     the stand-in backend's server database\n";

GameArguments TakeGameArguments(std::vector<std::string>& arguments)
{
    GameArguments game;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--level" || a == "--level-file" || a == "--kits" || a == "--backend-db") {
            if (i + 1 >= arguments.size()) {
                game.error = a + " needs a value";
                break;
            }
            const std::string& value = arguments[++i];
            if (a == "--level-file") {
                game.levelFile = value;
                continue;
            }
            if (a == "--kits") {
                game.kitsFile = value;
                continue;
            }
            if (a == "--backend-db") {
                game.backendDb = value;
                continue;
            }
            try {
                size_t used = 0;
                int n = std::stoi(value, &used);
                if (used != value.size() || n < 1 || n > 999) {
                    throw std::invalid_argument(value);
                }
                game.level = n;
            } catch (const std::exception&) {
                game.error = "--level takes a level number from 1 to 999, not '" + value + "'";
                break;
            }
            continue;
        }
        rest.push_back(a);
    }
    arguments = std::move(rest);
    return game;
}

// Reads the level a flag asked for; none (with an error line) when it can't be read or fails the
// level checks, and the scene then plays its default level.
std::optional<LevelDefinition> ReadChosenLevel(const GameArguments& game)
{
    if (game.level) {
        return LevelManager::LoadLevel("level" + std::to_string(*game.level));
    }
    if (game.levelFile.empty()) {
        return std::nullopt;
    }
    std::ifstream in(game.levelFile, std::ios::binary);
    if (!in) {
        engine::log::Error("Can't open level file {}", game.levelFile);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!game.levelFile.ends_with(".txt")) {
        return LevelManager::ReadLevel(bytes, game.levelFile);
    }
    LevelDefinition level;
    std::string error;
    if (!LevelSource::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), level, error) ||
        !LevelManager::Validate(level, error)) {
        engine::log::Error("Level file {}: {}", game.levelFile, error);
        return std::nullopt;
    }
    return level;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    GameArguments game = TakeGameArguments(arguments);
    if (!game.error.empty()) {
        std::fprintf(stderr, "animalmatch: %s\n\n%s%s", game.error.c_str(), engine::CommandLine::Usage(argv[0]).c_str(),
                     GAME_USAGE);
        return 2;
    }
    engine::CommandLine::Result parsed = engine::CommandLine::Parse(arguments);
    switch (parsed.action) {
    case engine::CommandLine::Action::ERROR:
        std::fprintf(stderr, "animalmatch: %s\n\n%s%s", parsed.error.c_str(), engine::CommandLine::Usage(argv[0]).c_str(),
                     GAME_USAGE);
        return 2;
    case engine::CommandLine::Action::HELP:
        std::printf("%s%s", engine::CommandLine::Usage(argv[0]).c_str(), GAME_USAGE);
        return 0;
    case engine::CommandLine::Action::VERSION:
        std::printf("%s\n", engine::Application::Version().c_str());
        return 0;
    case engine::CommandLine::Action::RUN:
        break;
    }

    const engine::ApplicationSettings& settings = parsed.settings;
    engine::Application::Configure(settings);
    if (!game.backendDb.empty()) {
        // The server's database is not a device's: inside the data folder a second device would copy it.
        std::error_code ec;
        auto data = std::filesystem::weakly_canonical(engine::Application::PersistentDataPath(), ec);
        auto db = std::filesystem::weakly_canonical(std::filesystem::absolute(game.backendDb, ec), ec);
        auto [end, _] = std::mismatch(data.begin(), data.end(), db.begin(), db.end());
        if (end == data.end()) {
            std::fprintf(stderr, "animalmatch: --backend-db must lie outside the data folder %s\n", data.c_str());
            return 2;
        }
        platform::backend::BackendServer::SetDefaultPath(db);
    }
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
    platform::kit::KitSystem::Install(*engine);
    if (!game.kitsFile.empty()) {
        platform::kit::KitScripts::LoadFile(game.kitsFile);
    }
    engine::Presentation::Install(*engine, settings);
    platform::KitServices::Install(*engine);

    RegisterScenes();
    // The chosen level becomes the active one once the start-up's first-frame work has run.
    if (game.level) {
        StartupScene::SetChosenLevel(game.level);
    } else if (!game.levelFile.empty()) {
        StartupScene::SetChosenLevelDefinition(ReadChosenLevel(game));
    }
    engine::SceneManager::LoadScene(FIRST_SCENE);
    int code = engine->Run(settings.frames);
    engine::log::Info("Animal Match stopped after {} frames", engine::Time::FrameCount());
    engine.reset();
    engine::log::SetFile({});
    return code;
}
