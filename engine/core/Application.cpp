/*
 * Answers questions about the program from one shared state: settings, folders, language, version,
 * pause and quit. Configure stores the settings and empties the cached paths and language, and
 * each getter works its value out on the next call and keeps it. The log file, the write probe and
 * the default streaming folder start from PersistentDataPath, so the first of them to run also
 * creates the data folder. Quit and pause only set flags and raise events here; acting on them is
 * left to the callers.
 */
#include "engine/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#ifndef GAME_VERSION
#define GAME_VERSION "0.0.0"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty dataPath, streamingPath or language means "not worked out yet"; the getters test for
// that instead of keeping separate flags.
struct AppState {
    ApplicationSettings settings;
    std::string dataPath;
    std::string streamingPath;
    std::string language;
    std::string dataProblem; // why the data folder could not be made
    std::string version = GAME_VERSION;
    bool quitRequested = false;
    bool pausedWithoutEngine = false;
    Event<bool> pauseChanged;
    Event<> quitting;
};

AppState& State()
{
    // Built on the first call, so code that runs during static initialisation can already use it.
    static AppState state;
    return state;
}

// A usable base folder: absolute, and not the root itself.
bool UsableBase(const fs::path& p) { return p.is_absolute() && p != p.root_path(); }

std::string WithoutTrailingSeparator(std::string path)
{
    // Stopping at one character keeps "/" as the root instead of making it empty; "/data//"
    // becomes "/data".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    return path;
}

// Empty when the folder exists or was made; else why not.
std::string MakeFolder(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    // A folder that already exists is no error for create_directories, so repeated calls succeed.
    if (!ec) {
        return {};
    }
    // The message is taken now because the checks in the loop reuse ec and overwrite it.
    std::string reason = ec.message();
    // Walks up to find a file standing where a folder is needed: for "/a/b/c" with a file at
    // "/a/b", the answer names "/a/b". The loop must stop at the root, whose parent is itself; a
    // relative path ends when its parent is empty.
    for (fs::path p = path; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (fs::exists(p, ec) && !fs::is_directory(p, ec)) {
            return p == fs::path(path) ? "it is a file, not a folder" : fmt::format("{} is a file, not a folder", p.string());
        }
    }
    return reason;
}

std::string EnsureFolder(const std::string& path, const char* what)
{
    // A failure is only logged, and the caller gets the path either way.
    if (std::string problem = MakeFolder(path); !problem.empty()) {
        log::Error("Cannot create the {} folder '{}': {}", what, path, problem);
    }
    return path;
}

} // namespace

void Application::Configure(const ApplicationSettings& settings)
{
    // Run flags and event subscribers are kept; only values derived from the settings are dropped.
    // References returned earlier by the path and language getters point at these same strings, so
    // they see them emptied.
    AppState& s = State();
    s.settings = settings;
    s.dataPath.clear();
    s.streamingPath.clear();
    s.language.clear();
}

const ApplicationSettings& Application::Settings() { return State().settings; }

std::string Application::DefaultDataFolder(const char* xdgDataHome, const char* home)
{
    // An XDG_DATA_HOME that is set but empty or relative must be ignored (the XDG rule); SDL would
    // turn an empty one into a folder at the filesystem root.
    bool xdgUsable = xdgDataHome != nullptr && UsableBase(fs::path(xdgDataHome));
    // The argument only decides whether SDL is asked, as SDL reads the environment itself. An
    // unset variable is fine, because SDL then has its own default.
    if (xdgDataHome == nullptr || xdgUsable) {
        if (char* pref = SDL_GetPrefPath("", APP_NAME)) {
            // SDL returns the path with a separator at its end and hands over the buffer, which
            // must go back through SDL_free.
            std::string path = WithoutTrailingSeparator(pref);
            SDL_free(pref);
            fs::path p(path);
            // The parent is checked too, so a folder directly under the root, such as
            // "/AnimalMatch", is refused.
            if (UsableBase(p) && p.parent_path() != p.root_path()) {
                return path;
            }
            log::Warning("Ignoring the data folder '{}' offered by the platform", path);
        }
    }
    // With home "/home/u" this gives "/home/u/.local/share/AnimalMatch".
    if (home != nullptr && UsableBase(fs::path(home))) {
        return (fs::path(home) / ".local" / "share" / APP_NAME).string();
    }
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // Last resort: "data" under the working folder, or under the temporary folder when the working
    // folder is unknown or is the root.
    if (ec || !UsableBase(cwd)) {
        cwd = fs::temp_directory_path(ec);
    }
    return (cwd / "data").string();
}

const std::string& Application::PersistentDataPath()
{
    AppState& s = State();
    if (s.dataPath.empty()) {
        // Several slashes alone shrink to "/", which the root check then catches. That check skips
        // an empty path because it would equal its own empty root path.
        std::string path = WithoutTrailingSeparator(s.settings.dataDir);
        // Saves and logs are never written straight into the filesystem root.
        if (!path.empty() && fs::path(path) == fs::path(path).root_path()) {
            log::Warning("Ignoring the data folder '{}': it is the filesystem root", path);
            path.clear();
        }
        if (path.empty()) {
            path = DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        }
        // Reported once, at start, by DataFolderProblem.
        s.dataProblem = MakeFolder(path);
        // Kept even when the folder could not be made, so creation is not tried again until
        // Configure clears the path.
        s.dataPath = path;
    }
    return s.dataPath;
}

std::string Application::DataFolderProblem()
{
    // Must come first: this call is what fills dataProblem.
    const std::string& path = PersistentDataPath();
    AppState& s = State();
    if (!s.dataProblem.empty()) {
        return s.dataProblem;
    }
    std::error_code ec;
    // The path may be cached from long ago, so the folder is looked up again.
    if (!fs::is_directory(path, ec)) {
        return "it is not a folder";
    }
    // The process id keeps two running copies from using the same probe name.
    fs::path probe = fs::path(path) / fmt::format(".write-test-{}", static_cast<long>(::getpid()));
    // Cleared so that a failure that sets no errno gets the general text instead of a stale
    // reason.
    errno = 0;
    // The "x" mode fails if the file exists, so an existing file is neither overwritten here nor
    // removed below.
    std::FILE* file = std::fopen(probe.c_str(), "wbx");
    if (file == nullptr) {
        int reason = errno;
        return reason != 0 ? std::strerror(reason) : "a file cannot be made there";
    }
    bool wrote = std::fputc('x', file) != EOF;
    // The byte may sit in the buffer until fclose, so a full disk can show up only here. fclose
    // stands before the && so that the file is closed even after a failed write.
    wrote = std::fclose(file) == 0 && wrote;
    fs::remove(probe, ec);
    return wrote ? std::string() : "a file there cannot be written (is the disk full?)";
}

const std::string& Application::StreamingAssetsPath()
{
    AppState& s = State();
    if (s.streamingPath.empty()) {
        std::string path = s.settings.streamingAssetsDir.empty() ? PersistentDataPath() + "/StreamingAssets"
                                                                 : WithoutTrailingSeparator(s.settings.streamingAssetsDir);
        s.streamingPath = EnsureFolder(path, "streaming-assets");
    }
    return s.streamingPath;
}

PlatformKind Application::Platform() { return State().settings.platform; }

bool Application::IsMobilePlatform()
{
    PlatformKind k = Platform();
    return k == PlatformKind::ANDROID || k == PlatformKind::IOS;
}

std::string_view Application::PlatformName(PlatformKind kind)
{
    switch (kind) {
    case PlatformKind::ANDROID:
        return "android";
    case PlatformKind::IOS:
        return "ios";
    case PlatformKind::DESKTOP:
        return "desktop";
    case PlatformKind::WEB:
        return "web";
    case PlatformKind::EDITOR:
        return "editor";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "android";
}

std::optional<PlatformKind> Application::ParsePlatform(std::string_view name)
{
    // Searching through PlatformName keeps both directions in step, with an exact, case-sensitive
    // match. A new kind must be added to this list as well as to the switch.
    for (PlatformKind k : {PlatformKind::ANDROID, PlatformKind::IOS, PlatformKind::DESKTOP, PlatformKind::WEB,
                           PlatformKind::EDITOR}) {
        if (PlatformName(k) == name) {
            return k;
        }
    }
    return std::nullopt;
}

std::string Application::LanguageFromLocale(std::string_view value)
{
    // Keeps the first entry of a list: "pl:en" becomes "pl". Without a colon, find gives npos and
    // the whole value stays.
    value = value.substr(0, value.find(':'));
    // Drops territory, encoding and modifier: "fr_FR.UTF-8" becomes "fr", and "C.UTF-8" becomes
    // "C", which is rejected below.
    size_t end = value.find_first_of("_.@-");
    value = value.substr(0, end);
    std::string code;
    for (char c : value) {
        // The cast is needed because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return {};
        }
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) {
        return {};
    }
    return code;
}

const std::string& Application::Language()
{
    AppState& s = State();
    if (s.language.empty()) {
        // The setting wins, then the first variable that yields a code. With LC_ALL=C and
        // LANG=de_DE and the others unset, LC_ALL gives nothing and the search goes on to "de".
        std::string code = LanguageFromLocale(s.settings.language);
        for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (!code.empty()) {
                break;
            }
            if (const char* v = std::getenv(var)) {
                code = LanguageFromLocale(v);
            }
        }
        s.language = code.empty() ? "en" : code;
    }
    return s.language;
}

const std::string& Application::Version() { return State().version; }

void Application::Quit() { State().quitRequested = true; }

bool Application::IsQuitRequested() { return State().quitRequested; }

bool Application::IsPaused()
{
    Engine* e = Engine::Current();
    // While an engine exists its own state counts; the flag serves only when there is none.
    return e != nullptr ? e->IsPaused() : State().pausedWithoutEngine;
}

Event<bool>& Application::PauseChanged() { return State().pauseChanged; }

Event<>& Application::Quitting() { return State().quitting; }

void Application::NotifyPause(bool paused)
{
    // Set before the event, so a handler that calls IsPaused without an engine sees the new value.
    State().pausedWithoutEngine = paused;
    State().pauseChanged.Invoke(paused);
}

void Application::NotifyQuit() { State().quitting.Invoke(); }

void Application::ResetRunState()
{
    AppState& s = State();
    s.quitRequested = false;
    s.pausedWithoutEngine = false;
}

void Application::StartLogFile()
{
    fs::path file = fs::path(PersistentDataPath()) / "game.log";
    std::error_code ec;
    // The old log must be moved before SetFile is given the name. A file of exactly 1048576 bytes
    // still stays in place.
    if (fs::exists(file, ec) && fs::file_size(file, ec) > 1024 * 1024) {
        fs::rename(file, fs::path(PersistentDataPath()) / "game.log.1", ec);
    }
    log::SetFile(file);
}

} // namespace engine
