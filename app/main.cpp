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

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FileReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Presentation.h"
#include "engine/render/ScreenshotSystem.h"
#include "game/board/CoreGameScene.h"
#include "game/devtools/DeveloperScenes.h"
#include "game/devtools/LevelEditor.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/foundation/Constans.h"
#include "game/devtools/InternalBuildVersionDisplay.h"
#include "game/devtools/LevelsList.h"
#include "game/devtools/ProfileViewer.h"
#include "game/devtools/NeuralNetworkGraphController.h"
#include "game/devtools/TestScreenController.h"
#include "game/foundation/CreditsScene.h"
#include "game/foundation/IntroScene.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/LevelSource.h"
#include "game/foundation/StartupScene.h"
#include "game/foundation/TitleScreenScene.h"
#include "game/map/MapScene.h"
#include "game/map/PinBoardScene.h"
#include "game/map/MissionViews.h"
#include "platform/KitServices.h"
#include "platform/backend/BackendServer.h"
#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSystem.h"

namespace {

// Handles a run from the command line to the exit code. main first strips the game's own flags,
// lets the engine's parser read what is left, and checks the resources folder and the chosen level
// before it configures the application. Then come the data folder, the log, the seed and the
// signal handlers, and only after them the engine, its systems and the scenes. The order matters:
// each step reads what an earlier one has set. The signal handler and the running loop share one
// flag, which SignalWatch polls.
volatile std::sig_atomic_t interrupted = 0;

// A signal handler may do very little, so it only stores to a volatile sig_atomic_t. Logging,
// allocating or quitting from here could interrupt the same code halfway and corrupt its state or
// deadlock.
void OnSignal(int) { interrupted = 1; }

// Turns Ctrl-C or a termination request into an orderly quit (pause first, then quit), so that
// what the game saves on pause is saved in headless runs too.
class SignalWatch : public engine::EngineSystem {
public:
    // Nothing sets the flag back to 0, so a signal that arrived before the first frame still
    // counts, and Quit is called again on each later BeginFrame until the loop ends.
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

// The default for `first` in main. A plain --scene replaces it, while a developer scene leaves it
// in place and is handed to StartupScene instead.
constexpr const char* FIRST_SCENE = StartupScene::NAME;

// Must run before main looks up --scene with IsRegistered and before LoadScene. The developer
// scenes are registered on every platform; main does the platform check when one is asked for.
void RegisterScenes()
{
    engine::SceneManager::Register("Placeholder", [](engine::Scene&) {
        engine::GameObject::Create("Placeholder")->AddComponent<PlaceholderScreen>();
    });
    StartupScene::Register();
    LevelScene::Register();
    TitleScreenScene::Register();
    MapScene::Register();
    PinBoardScene::Register();
    MissionViews::Register();
    IntroScene::Register();
    CreditsScene::Register();
    LevelEditor::Register();
    TestScreenController::Register();
    NeuralNetworkGraphController::Register();
    LevelsList::Register();
    ProfileViewer::Register();
}

// The game's own flags, taken out before the engine reads the rest: which level the level scene
// plays until the map chooses it.
struct GameArguments {
    // Empty when --level was not given. If --level-file is given as well, the number wins, because
    // both ReadChosenLevel and main test this field first.
    std::optional<int> level;
    std::string levelFile;
    std::string scene;
    std::string kitsFile;
    std::string backendDb;
    // The last of --autoplay and --autoplay-queue on the command line decides. With
    // --network-autoplay, main turns OFF into HINTS.
    GameController::AutoplayStart autoplay = GameController::AutoplayStart::OFF;
    bool recordSamples = false;
    bool networkAutoplay = false;
    // Not empty when parsing stopped early. main then prints it with the usage and returns 2
    // without looking at the other fields.
    std::string error;
};

constexpr const char* GAME_USAGE = "  --level N             play level N (default 1)\n"
                                   "  --level-file FILE     play a level from a level source (.txt) or resource (.bytes)\n"
                                   "  --kits FILE           fault scripts of the stand-in kits (JSON)\n"
                                   "  --backend-db FILE     the stand-in backend's server database\n"
                                   "  --autoplay            levels play themselves by hint moves (bots, headless runs)\n"
                                   "  --autoplay-queue      levels play their recorded autoplay queue (else hint moves)\n"
                                   "  --scene NAME          start in a registered scene (Intro, Credits, ...) instead of the first;\n"
                                   "                        a developer scene (LevelEditor, LevelsList, ...) opens after the\n"
                                   "                        start-up, on --platform editor only\n"
                                   "  --record-samples      append every swap as a training sample to StreamingAssets/datasets.txt (editor platform)\n"
                                   "  --network-autoplay    autoplay asks the move network first (editor platform)\n";

// Makes one pass: the game's flags fill the result and everything else goes to `rest` in its old
// order, which replaces the caller's list at the end. So `--level 3 --headless` gives level 3 and
// leaves only `--headless`. After an error the remaining arguments are dropped, which has no
// effect because main exits.
GameArguments TakeGameArguments(std::vector<std::string>& arguments)
{
    GameArguments game;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A reference into `arguments`, valid for the whole pass because the list is replaced only
        // after the loop.
        const std::string& a = arguments[i];
        if (a == "--autoplay" || a == "--autoplay-queue") {
            game.autoplay = a == "--autoplay" ? GameController::AutoplayStart::HINTS : GameController::AutoplayStart::QUEUE;
            continue;
        }
        if (a == "--record-samples" || a == "--network-autoplay") {
            (a == "--record-samples" ? game.recordSamples : game.networkAutoplay) = true;
            continue;
        }
        if (a == "--level" || a == "--level-file" || a == "--kits" || a == "--backend-db" || a == "--scene") {
            if (i + 1 >= arguments.size()) {
                game.error = a + " needs a value";
                break;
            }
            // The increment steps over the value so that the loop does not read it as a flag. The
            // next word is taken whatever it looks like: `--level --autoplay` reports '--autoplay'
            // as a bad number.
            const std::string& value = arguments[++i];
            if (a == "--level-file") {
                game.levelFile = value;
                continue;
            }
            if (a == "--scene") {
                game.scene = value;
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
                // stoi stops at the first character that is not a digit, so `used` shows whether
                // the whole value was a number: "12abc" gives 12 with 2 of 5 characters used and
                // is refused. Its own exceptions for no digits or overflow reach the same catch as
                // the throw below.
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

// Reads the level a flag asked for. A level asked for on the command line that cannot be played
// is the user's mistake: the reason comes back in `error` and the game does not start.
std::optional<LevelDefinition> ReadChosenLevel(const GameArguments& game, std::string& error)
{
    // A numbered resource and a binary file both end up in `bytes` and share the decoding and
    // validation at the end. A .txt source has its own branch and returns from there.
    std::vector<uint8_t> bytes;
    std::string origin;
    std::string why;
    if (game.level) {
        std::string resource = "Levels/level" + std::to_string(*game.level);
        // Asked first so that a missing level gets a message naming the folder and file. A
        // resource that exists can still fail to load, hence the try below.
        if (!engine::Resources::Exists(resource)) {
            error = fmt::format("--level {}: there is no level {} ({} holds no {}.bytes)", *game.level, *game.level,
                                (engine::Resources::Root() / "Levels").string(), "level" + std::to_string(*game.level));
            return std::nullopt;
        }
        try {
            bytes = engine::Resources::LoadBytes(resource);
        } catch (const std::exception& e) {
            error = fmt::format("--level {}: {}", *game.level, e.what());
            return std::nullopt;
        }
        origin = fmt::format("--level {}", *game.level);
    } else {
        std::string content;
        if (!engine::FileReader::ReadAll(game.levelFile, content, why)) {
            error = fmt::format("--level-file {}: {}", game.levelFile, why);
            return std::nullopt;
        }
        origin = "--level-file " + game.levelFile;
        // The ending alone picks the format, and the comparison is case-sensitive: a name in .TXT
        // goes to the binary decoder.
        if (game.levelFile.ends_with(".txt")) {
            LevelDefinition level;
            // The || keeps Validate from seeing a level that did not parse, and `why` serves
            // whichever of the two failed.
            if (!LevelSource::Parse(content, level, why) || !LevelManager::Validate(level, why)) {
                error = fmt::format("{}: not a playable level source: {}", origin, why);
                return std::nullopt;
            }
            return level;
        }
        bytes.assign(content.begin(), content.end());
    }
    std::optional<LevelDefinition> level = LevelDefinitionStream::Read(bytes, why);
    if (!level) {
        error = fmt::format("{}: not a level resource (.bytes) or source (.txt): {}", origin, why);
        return std::nullopt;
    }
    // Bytes that decode well can still describe a level that cannot be played, so decoding and
    // validation are separate steps with separate messages.
    if (!LevelManager::Validate(*level, why)) {
        error = fmt::format("{}: not a playable level: {}", origin, why);
        return std::nullopt;
    }
    return level;
}

// The resources folder must hold the levels; anything else is a wrong --resources (or a binary
// moved away from its source tree).
std::string CheckResourcesFolder()
{
    // Reads the root, so SetRoot must come first. The error_code overloads do not throw; a path
    // that cannot be queried simply counts as no folder.
    std::filesystem::path root = engine::Resources::Root();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        // If the path exists but is a file, for example, the message ends in "does not exist as a
        // folder".
        return fmt::format("the resources folder {} does not exist{}", root.string(),
                           std::filesystem::exists(root, ec) ? " as a folder" : "");
    }
    if (!std::filesystem::is_directory(root / "Levels", ec)) {
        return fmt::format("the resources folder {} holds no Levels/ folder; is it the game's resources/?", root.string());
    }
    // The empty string means no problem was found; main tests for that.
    return {};
}

} // namespace

// Returns 2 when an argument or a folder it names is refused, 1 when the engine cannot be created
// or a screenshot failed, 0 after help or version, and otherwise what Engine::Run returns.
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
    // Help and version return before the resources folder is checked, so they work without one.
    case engine::CommandLine::Action::HELP:
        std::printf("%s%s", engine::CommandLine::Usage(argv[0]).c_str(), GAME_USAGE);
        return 0;
    case engine::CommandLine::Action::VERSION:
        std::printf("%s\n", engine::Application::Version().c_str());
        return 0;
    case engine::CommandLine::Action::RUN:
        break;
    }

    // The level editor is laid out for a landscape screen.
    if (game.scene == LevelEditor::SCENE_NAME &&
        std::find(arguments.begin(), arguments.end(), "--window") == arguments.end()) {
        // Applies only when `--window` is absent, so a size given by the user is kept. It must
        // happen before the settings are used for Configure and for the engine options.
        parsed.settings.windowWidth = 1600;
        parsed.settings.windowHeight = 900;
    }
    const engine::ApplicationSettings& settings = parsed.settings;
    // Comes before the folder check and the level read, as both go through Resources::Root. An
    // empty value leaves the root alone.
    if (!settings.resourcesDir.empty()) {
        engine::Resources::SetRoot(settings.resourcesDir);
    }
    if (std::string error = CheckResourcesFolder(); !error.empty()) {
        std::fprintf(stderr, "animalmatch: %s\n", error.c_str());
        return 2;
    }
    std::optional<LevelDefinition> chosenLevel;
    // Read this early so that a bad level ends the run before a window or a log file exists.
    if (game.level || !game.levelFile.empty()) {
        std::string error;
        chosenLevel = ReadChosenLevel(game, error);
        if (!chosenLevel) {
            std::fprintf(stderr, "animalmatch: %s\n", error.c_str());
            return 2;
        }
    }

    // The checks below ask Constans and Application rather than `settings`, so the settings have
    // to be applied first.
    engine::Application::Configure(settings);
    if ((game.recordSamples || game.networkAutoplay) && !Constans::DeveloperToolsOn()) {
        std::fprintf(stderr, "animalmatch: %s is a developer tool: run with --platform editor\n",
                     game.recordSamples ? "--record-samples" : "--network-autoplay");
        return 2;
    }
    Constans::saveDatasetsForNeuralNetwork = game.recordSamples;
    Constans::useNeuralNetworkForAutoplay = game.networkAutoplay;
    // The network flag alone would leave autoplay off, so it switches on hint moves. A queue
    // chosen with --autoplay-queue stays.
    if (game.networkAutoplay && game.autoplay == GameController::AutoplayStart::OFF) {
        game.autoplay = GameController::AutoplayStart::HINTS;
    }
    if (!game.backendDb.empty()) {
        // The server's database is not a device's: inside the data folder a second device would copy it.
        std::error_code ec;
        // Both paths are resolved so that links and ".." cannot hide that one lies inside the
        // other. The weak form is used because the file or folder need not exist yet, and
        // absolute() comes first so that a relative name is resolved too.
        auto data = std::filesystem::weakly_canonical(engine::Application::PersistentDataPath(), ec);
        auto db = std::filesystem::weakly_canonical(std::filesystem::absolute(game.backendDb, ec), ec);
        // Compares whole path components, not characters. With data at /a/data, /a/data2/x differs
        // at the last data component and passes, while /a/data/x matches to the end of `data` and
        // is refused; so is the data folder itself.
        auto [end, _] = std::mismatch(data.begin(), data.end(), db.begin(), db.end());
        if (end == data.end()) {
            std::fprintf(stderr, "animalmatch: --backend-db must lie outside the data folder %s\n", data.c_str());
            return 2;
        }
        platform::backend::BackendServer::SetDefaultPath(db);
    }
    // Unlike the checks above this does not end the run: it warns and goes on without opening a
    // log file.
    if (std::string problem = engine::Application::DataFolderProblem(); !problem.empty()) {
        engine::log::Warning("The data folder {} cannot be written ({}): the progress, settings and the log of this run "
                             "will not be kept",
                             engine::Application::PersistentDataPath(), problem);
    } else {
        engine::Application::StartLogFile();
    }
    engine::log::Info("Animal Match {} starting ({}, {}, data in {})", engine::Application::Version(),
                      engine::Application::PlatformName(settings.platform), settings.headless ? "headless" : "windowed",
                      engine::Application::PersistentDataPath());
    // The installation's addresses and keys: the shipped resource, then the data folder's file.
    Constans::LoadSettings();
    // Tests whether a seed was given, not its value, so a seed of 0 is applied too. It precedes
    // the engine and the scenes so that their draws already follow it.
    if (settings.seed) {
        engine::Random::Seed(*settings.seed);
    }
    // Installed before the engine is created: from here on a signal during set-up is only noted,
    // and takes effect once SignalWatch runs.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::EngineOptions options;
    options.headless = settings.headless;
    options.width = settings.windowWidth;
    options.height = settings.windowHeight;
    // Gets the options after they are filled and before the engine is built from them; a change
    // made later would come too late.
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
    InternalBuildVersionDisplay::InstallOverlays();
    // Set before the first scene is loaded, so a level scene opened directly by --scene finds it.
    GameController::autoplayAtStart = game.autoplay;
    // The chosen level (checked above) becomes the active one once the start-up's first-frame work
    // has run: a level number through the level resources, a file's level as it was read.
    if (game.level) {
        // Only the number is passed on here; the definition in `chosenLevel` has done its work as
        // a check.
        StartupScene::SetChosenLevel(game.level);
    } else if (chosenLevel) {
        StartupScene::SetChosenLevelDefinition(std::move(chosenLevel));
    }
    std::string first = FIRST_SCENE;
    if (!game.scene.empty()) {
        // Can only be asked after RegisterScenes, which is why a wrong name is noticed this late.
        // The early returns still destroy the engine through its unique_ptr.
        if (!engine::SceneManager::IsRegistered(game.scene)) {
            std::fprintf(stderr, "animalmatch: no scene named '%s'\n", game.scene.c_str());
            return 2;
        }
        if (DeveloperScenes::Contains(game.scene)) {
            // Developer scenes need the start-up's work (the active level) and the editor platform.
            if (settings.platform != engine::PlatformKind::EDITOR) {
                std::fprintf(stderr, "animalmatch: the developer scene '%s' opens only with --platform editor\n",
                             game.scene.c_str());
                return 2;
            }
            StartupScene::SetChosenScene(game.scene);
        } else {
            first = game.scene;
        }
    }
    engine::SceneManager::LoadScene(first);
    int code = engine->Run(settings.frames);
    // Asked while the engine still lives, since the system belongs to it. The pointer is null when
    // no such system is installed; a failed screenshot overrides the loop's own exit code.
    if (auto* shot = engine->GetSystem<engine::ScreenshotSystem>(); shot != nullptr && shot->Failed()) {
        code = 1;
    }
    engine::log::Info("Animal Match stopped after {} frames", engine::Time::FrameCount());
    // The engine is destroyed before the log file is let go, so whatever its systems log while
    // shutting down still reaches the file.
    engine.reset();
    engine::log::SetFile({});
    return code;
}
