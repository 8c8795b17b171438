/*
 * Checks how the application chooses and creates its data folder, says why a folder cannot be
 * used, takes a language code from locale values, and converts platform names. The settings given
 * to Configure are process-wide, and the static getters read them back, so the tests that call it
 * end with Configure({}) to keep later tests on the defaults. Two tests also change XDG_DATA_HOME
 * for the whole process and put the old state back. Scratch folders carry the process id, so test
 * processes running side by side do not share one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

TEST(ApplicationTest, DataFolderIsNeverTheFilesystemRoot)
{
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because a later setenv may overwrite or free the text that getenv points
    // to. After this line savedXdg is only compared with null, to tell a variable that was set
    // from one that was not.
    std::string saved = savedXdg != nullptr ? savedXdg : "";
    fs::path xdg = fs::temp_directory_path() / fmt::format("xdg-test-{}", ::getpid());

    // Set but empty, or relative: ignored, the home folder's share folder is used.
    for (const char* value : {"", "relative/share"}) {
        ::setenv("XDG_DATA_HOME", value, 1);
        // Both inputs are passed as arguments, so a made-up home works here without touching the
        // real HOME.
        EXPECT_EQ(engine::Application::DefaultDataFolder(std::getenv("XDG_DATA_HOME"), "/home/player"),
                  "/home/player/.local/share/AnimalMatch")
            << "XDG_DATA_HOME='" << value << "'";
    }
    // No usable home either: a folder below the working directory, not "/data".
    std::string fallback = engine::Application::DefaultDataFolder("", "");
    // The parent of "/data" is "/", so any folder directly below the root fails here, while a
    // relative "data" has an empty parent and passes.
    EXPECT_NE(fs::path(fallback).parent_path(), fs::path("/"));

    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    EXPECT_EQ(engine::Application::DefaultDataFolder(std::getenv("XDG_DATA_HOME"), "/home/player"),
              (xdg / "AnimalMatch").string());

    // An unset variable must end up unset again: writing back the empty copy would leave it set
    // but empty, which is a different state.
    if (savedXdg != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(xdg);
}

TEST(ApplicationTest, DataOverrideAndStreamingAssetsFolderAreCreated)
{
    fs::path dir = fs::temp_directory_path() / fmt::format("data-test-{}", ::getpid());
    engine::ApplicationSettings settings;
    settings.dataDir = dir.string() + "/";
    engine::Application::Configure(settings);
    EXPECT_EQ(engine::Application::PersistentDataPath(), dir.string()); // no trailing separator
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(engine::Application::StreamingAssetsPath(), (dir / "StreamingAssets").string());
    // The folder checks come after the getters, so the test does not pin down whether Configure or
    // the first call of a getter creates the folders.
    EXPECT_TRUE(fs::is_directory(dir / "StreamingAssets"));
    // The settings are reset before the folder is deleted, so the application is not left pointing
    // at a path that is gone.
    engine::Application::Configure({});
    fs::remove_all(dir);
}

// A data folder nothing can be written to is told apart from a usable one, with the reason; the
// probe leaves nothing behind.
TEST(ApplicationTest, DataFolderProblemNamesWhyNothingCanBeKept)
{
    fs::path dir = fs::temp_directory_path() / fmt::format("data-problem-test-{}", ::getpid());
    fs::create_directories(dir);
    // The unnamed stream is closed at the end of the statement, so the file is on disk before the
    // cases run.
    std::ofstream(dir / "afile") << "x";
    // Each case pairs a data path with text the reported problem must contain. In the last one the
    // obstacle is the parent, so the message has to name "afile" and not "below".
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "good", ""},
        {dir / "afile", "it is a file, not a folder"},
        {dir / "afile" / "below", "afile is a file, not a folder"},
    };
    for (const auto& [data, problem] : cases) {
        SCOPED_TRACE(data.string());
        engine::ApplicationSettings settings;
        settings.dataDir = data.string();
        engine::Application::Configure(settings);
        std::string found = engine::Application::DataFolderProblem();
        if (*problem == 0) {
            EXPECT_EQ(found, "");
            // is_empty throws for a path that does not exist, so this line also needs the folder
            // to have been created by now.
            EXPECT_TRUE(fs::is_empty(data)) << "the probe is removed";
        } else {
            // Only a part of the message is compared, so the wording around it may change freely.
            EXPECT_NE(found.find(problem), std::string::npos) << found;
        }
    }
    engine::Application::Configure({});
    fs::remove_all(dir);
}

TEST(ApplicationTest, DataOverrideAtTheFilesystemRootFallsBackToTheDefault)
{
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    std::string saved = savedXdg != nullptr ? savedXdg : "";
    fs::path xdg = fs::temp_directory_path() / fmt::format("xdg-root-test-{}", ::getpid());
    // The default is steered into a scratch folder, so the fallback tested here does not land in
    // the data folder of whoever runs the tests.
    fs::create_directories(xdg);
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // Cutting trailing separators off either value would leave nothing, so the root has to be
    // recognised as a case of its own.
    for (const char* value : {"/", "//"}) {
        engine::ApplicationSettings settings;
        settings.dataDir = value;
        engine::Application::Configure(settings);
        EXPECT_EQ(engine::Application::PersistentDataPath(), (xdg / "AnimalMatch").string()) << value;
    }
    engine::Application::Configure({});
    if (savedXdg != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(xdg);
}

TEST(ApplicationTest, LanguageCodesFromLocaleValues)
{
    // The code is the part before the first '_', '.', ':' or '@', so "pl:en" gives its first
    // entry, "pl". "C" and "POSIX" name no language, and "x1_Y" is refused because "x1" is not
    // made of letters alone.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"pl:en", "pl"}, {"de", "de"},    {"ru_RU@cyrillic", "ru"}, {"C", ""},
        {"POSIX", ""},         {"", ""},        {"C.UTF-8", ""}, {"en_US", "en"},          {"x1_Y", ""},
    };
    for (const auto& [value, code] : cases) {
        EXPECT_EQ(engine::Application::LanguageFromLocale(value), code) << value;
    }
    engine::ApplicationSettings settings;
    // Upper case in the setting must come back as lower case.
    settings.language = "FR";
    engine::Application::Configure(settings);
    EXPECT_EQ(engine::Application::Language(), "fr");
    engine::Application::Configure({});
}

TEST(ApplicationTest, PlatformDefaultsToAndroidAndParsesEveryKind)
{
    // Holds only while no earlier test in the process has left another platform configured, which
    // is one reason for the Configure({}) calls above.
    EXPECT_EQ(engine::Application::Platform(), engine::PlatformKind::ANDROID);
    EXPECT_TRUE(engine::Application::IsMobilePlatform());
    for (auto kind : {engine::PlatformKind::ANDROID, engine::PlatformKind::IOS, engine::PlatformKind::DESKTOP,
                      engine::PlatformKind::WEB, engine::PlatformKind::EDITOR}) {
        // Going from kind to name and back must give the same kind. A new kind has to be added to
        // the list above by hand to be covered.
        EXPECT_EQ(engine::Application::ParsePlatform(engine::Application::PlatformName(kind)), kind);
    }
    EXPECT_FALSE(engine::Application::ParsePlatform("windows"));
}

} // namespace
