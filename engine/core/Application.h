#pragma once
// Application answers the game's questions about the program and the device: the persistent data
// folder, the streaming-assets folder, the platform kind, the device language, the version; and it
// carries the pause, resume and quit notifications. Settings come from the command line (app/) or
// from a test, before the first use.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class PlatformKind { ANDROID, IOS, DESKTOP, WEB, EDITOR };

struct ApplicationSettings {
    // Empty: the platform's per-user data folder (SDL_GetPrefPath).
    std::string dataDir;
    // Empty: "StreamingAssets" inside the data folder.
    std::string streamingAssetsDir;
    // Empty: the resources folder of the source tree.
    std::string resourcesDir;
    // The phone build with the first store by default, so every phone path runs here.
    PlatformKind platform = PlatformKind::ANDROID;
    // Empty: from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    std::string language;
    bool headless = false;
    int64_t frames = -1;
    std::optional<uint64_t> seed;
    int windowWidth = 540;
    int windowHeight = 960;
    // Reserved for the presentation layer: write a picture of the last frame here.
    std::string screenshotPath;
    // Reserved for the presentation layer: left, top, right, bottom insets in pixels.
    std::optional<std::array<int, 4>> safeArea;
};

class Application {
public:
    static constexpr const char* APP_NAME = "AnimalMatch";

    // Replaces the settings; folders resolve again on next use.
    static void Configure(const ApplicationSettings& settings);
    static const ApplicationSettings& Settings();

    // The folder for save files and the log, without a trailing separator; created on first use.
    // The game appends names such as "/profile1.dat".
    static const std::string& PersistentDataPath();
    static const std::string& StreamingAssetsPath();
    // Why nothing can be kept in the data folder (not a folder, cannot be made, read-only), or empty
    // when a file can be written there. Checked with a probe file; the game still runs either way.
    static std::string DataFolderProblem();

    static PlatformKind Platform();
    static bool IsMobilePlatform();
    static std::string_view PlatformName(PlatformKind kind);
    static std::optional<PlatformKind> ParsePlatform(std::string_view name);

    // Lower-case language code, for example "en", "fr", "de", "pl", "ru"; "en" when unknown.
    static const std::string& Language();
    // The language code of a locale value such as "fr_FR.UTF-8" or "pl:en"; empty for none or C.
    static std::string LanguageFromLocale(std::string_view value);

    static const std::string& Version();

    // The main loop ends after the current frame, delivering a pause first.
    static void Quit();
    static bool IsQuitRequested();
    static bool IsPaused();
    static Event<bool>& PauseChanged();
    static Event<>& Quitting();

    // The data folder the platform would give: `xdgDataHome` and `home` are the environment values
    // (null when unset). Never the filesystem root.
    static std::string DefaultDataFolder(const char* xdgDataHome, const char* home);
    // Appends lines to "game.log" in the data folder (the previous log kept as "game.log.1" once it
    // grows past a megabyte).
    static void StartLogFile();

    // Engine side.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
    static void ResetRunState();
};

} // namespace engine
