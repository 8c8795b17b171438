/*
 * Starts the built game binary as a child process through the shell and judges it by its exit
 * code, its printed text and the files it leaves behind. Each test gets a temporary folder of its
 * own, with a data folder inside that the game is pointed at unless the test names another. Files
 * a run should find, such as settings or broken levels, must be written before Run, which blocks
 * until the game has ended. One test also loads the saved profile into this process through
 * ProfileManager.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/foundation/ProfileManager.h"

namespace fs = std::filesystem;

namespace {

// Runs the game binary headless with these arguments; its exit code and what it printed.
struct Outcome {
    int code = -1;
    std::string output;
};

class GameBinaryIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("game-binary-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier, interrupted run must go
        // first.
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override
    {
        std::error_code ec;
        // Nothing inside a folder without write permission can be deleted, so the permission comes
        // back first. In tests that made no such folder the error only lands in ec, and nothing is
        // thrown.
        fs::permissions(folder / "readonly", fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }

    // With withData false no --data is added and the caller passes its own; an empty mode leaves
    // out --headless for a windowed run.
    Outcome Run(const std::vector<std::string>& args, bool withData = true, const std::string& mode = "--headless",
                const std::string& audioDriver = "dummy")
    {
        // Changing to the source folder lets tests name files such as tools/levels/level2.txt by
        // relative path. The paths and arguments stand in single quotes, so spaces survive, but
        // none may contain a single quote itself.
        std::string command = std::string("cd '") + GAME_SOURCE_DIR + "' && SDL_AUDIODRIVER=" + audioDriver +
                              " SDL_VIDEODRIVER=dummy '" + GAME_BINARY + "' " + mode + " --frames 2";
        if (withData) {
            command += " --data '" + (folder / "data").string() + "'";
        }
        // These come after the default "--frames 2", so a test that needs a longer run passes its
        // own --frames and relies on the later one counting.
        for (const std::string& a : args) {
            command += " '" + a + "'";
        }
        fs::path log = folder / "output.txt";
        // Both output streams share one file, which is emptied at each run, so the text belongs to
        // the latest run alone.
        command += " >'" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        Outcome o;
        // A child ended by a signal gives 128 plus the signal's number, as shells report it: a
        // segmentation fault (11) reads 139 and cannot pass for the exit codes 0, 1 and 2 expected
        // here.
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(log);
        o.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return o;
    }

    fs::path folder;
};

// What a new user might type: each is refused before anything starts, naming what and why.
TEST_F(GameBinaryIntegrationTest, LevelsAndFoldersThatCannotBeUsedAreErrorsBeforeStart)
{
    std::ofstream(folder / "garbage.bytes") << "not a level";
    std::ofstream(folder / "broken.txt") << "boardDim 40\n";
    fs::create_directories(folder / "noLevels");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case needs at least two arguments, as the trace below reads the first two. For files in
    // the temporary folder the message starts at the file or folder name, because the path before
    // it changes with each run.
    const Case cases[] = {
        {{"--level", "821"}, "--level 821: there is no level 821"},
        {{"--level", "999"}, "--level 999: there is no level 999"},
        {{"--level-file", "/nonexistent.txt"}, "--level-file /nonexistent.txt: no such file"},
        {{"--level-file", "README.md"}, "--level-file README.md: not a level resource"},
        {{"--level-file", (folder / "garbage.bytes").string()}, "garbage.bytes: not a level resource"},
        {{"--level-file", (folder / "broken.txt").string()}, "broken.txt: not a playable level source"},
        {{"--level-file", "tools"}, "--level-file tools: is a folder"},
        {{"--resources", (folder / "nowhere").string()}, "nowhere does not exist"},
        {{"--resources", (folder / "noLevels").string()}, "noLevels holds no Levels/ folder"},
        {{"--level", "x"}, "--level takes a level number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Outcome o = Run(c.args);
        // Code 2 stands for arguments refused at the start; a run that fails later, as with the
        // screenshot below, ends with 1.
        EXPECT_EQ(o.code, 2) << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
        // Loading a scene prints a line that begins with "Scene", so its absence shows the refusal
        // came first.
        EXPECT_EQ(o.output.find("Scene"), std::string::npos) << "nothing started: " << o.output;
    }
    // The counterpart to the refusals: a text source, a level resource and a plain level number
    // are each accepted.
    Outcome good = Run({"--level-file", "tools/levels/level2.txt"});
    EXPECT_EQ(good.code, 0) << good.output;
    Outcome resource = Run({"--level-file", "resources/Levels/level4.bytes"});
    EXPECT_EQ(resource.code, 0) << resource.output;
    Outcome level = Run({"--level", "3"});
    EXPECT_EQ(level.code, 0) << level.output;
    EXPECT_EQ(level.output.find("error"), std::string::npos) << level.output;
}

// Developer scenes open only on the editor platform, after the start-up, on the level asked for.
TEST_F(GameBinaryIntegrationTest, DeveloperScenesOpenOnlyOnTheEditorPlatform)
{
    for (const char* platform : {"android", "desktop", "web"}) {
        Outcome o = Run({"--platform", platform, "--scene", "LevelEditor"});
        EXPECT_EQ(o.code, 2) << platform << ": " << o.output;
        EXPECT_NE(o.output.find("opens only with --platform editor"), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("Scene '"), std::string::npos) << "nothing started: " << o.output;
    }
    // The editor scene follows the start-up scene, which two frames would not get through, hence
    // the 120.
    Outcome editor = Run({"--platform", "editor", "--scene", "LevelEditor", "--level", "3", "--frames", "120"});
    EXPECT_EQ(editor.code, 0) << editor.output;
    size_t startup = editor.output.find("Scene 'Startup' loaded");
    size_t opened = editor.output.find("Scene 'LevelEditor' loaded");
    EXPECT_NE(startup, std::string::npos) << editor.output;
    EXPECT_NE(opened, std::string::npos) << editor.output;
    // Offsets in the one log stand for order in time: the smaller one was printed first.
    EXPECT_LT(startup, opened);
    EXPECT_EQ(editor.output.find("Scene 'CoreGame'"), std::string::npos) << "the scene wins over --level";
}

TEST_F(GameBinaryIntegrationTest, FailedScreenshotExitsNonZeroWithTheReason)
{
    // The folder "missing" is never created, so the picture has nowhere to go.
    Outcome o = Run({"--screenshot", (folder / "missing" / "shot.png").string()});
    EXPECT_EQ(o.code, 1) << o.output;
    EXPECT_NE(o.output.find("No such file or directory"), std::string::npos) << o.output;
    Outcome ok = Run({"--screenshot", (folder / "shot.png").string()});
    EXPECT_EQ(ok.code, 0) << ok.output;
    EXPECT_TRUE(fs::exists(folder / "shot.png"));
}

// A data folder nothing can be written to: said once at start, with the folder and what is lost;
// the game still runs.
TEST_F(GameBinaryIntegrationTest, UnwritableDataFolderIsReportedAndTheGameRuns)
{
    std::ofstream(folder / "afile") << "x";
    fs::create_directories(folder / "readonly");
    fs::permissions(folder / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    // As root a read-only folder stays writable; only the file case is certain then.
    bool readOnlyHolds = ::access((folder / "readonly").c_str(), W_OK) != 0;
    // Neither path can serve as a folder, whoever runs the test: one is a plain file, the other
    // lies below that file.
    std::vector<fs::path> folders = {folder / "afile", folder / "afile" / "below"};
    if (readOnlyHolds) {
        folders.push_back(folder / "readonly");
    }
    for (const fs::path& data : folders) {
        SCOPED_TRACE(data.string());
        // Without the default --data the folder under test is the only one on the command line.
        Outcome o = Run({"--data", data.string()}, false);
        EXPECT_EQ(o.code, 0) << o.output;
        EXPECT_NE(o.output.find("The data folder " + data.string() + " cannot be written"), std::string::npos)
            << o.output;
        EXPECT_NE(o.output.find("will not be kept"), std::string::npos) << o.output;
        // The closing line shows that the run reached its normal end after the warning.
        EXPECT_NE(o.output.find("stopped after 2 frames"), std::string::npos) << o.output;
    }
    Outcome fine = Run({});
    EXPECT_EQ(fine.output.find("cannot be written"), std::string::npos) << fine.output;
    EXPECT_TRUE(fs::exists(folder / "data" / "game.log"));
}

// No sound device: one line of the game's own, windowed; nothing headless.
TEST_F(GameBinaryIntegrationTest, MissingSoundDeviceIsOneLine)
{
    // The empty mode makes this a windowed run; the dummy video driver still applies, so no
    // display is needed.
    Outcome windowed = Run({}, true, "", "no-such-driver");
    EXPECT_EQ(windowed.code, 0) << windowed.output;
    size_t first = windowed.output.find("the game runs without sound");
    ASSERT_NE(first, std::string::npos) << windowed.output;
    // The phrase found is 27 characters long and itself contains "without sound", so the second
    // search starts 30 characters on, beyond it. A hit there would be a second message.
    EXPECT_EQ(windowed.output.find("without sound", first + 30), std::string::npos) << windowed.output;
    Outcome headless = Run({}, true, "--headless", "no-such-driver");
    EXPECT_EQ(headless.output.find("sound"), std::string::npos) << headless.output;
}

// Ten seconds of a first run: the start-up hands over to the title, which is what the picture shows;
// nothing has been played, so the story is still to come.
TEST_F(GameBinaryIntegrationTest, FirstRunEndsOnTheTitleWithTheStoryNotYetSeen)
{
    // The version check asks this machine, so no request leaves it.
    std::ofstream(folder / "data" / "settings.json") << R"({"makerSite": "https://127.0.0.1:9"})";
    fs::path shot = folder / "title.png";
    Outcome o = Run({"--frames", "600", "--language", "fr", "--screenshot", shot.string()});
    ASSERT_EQ(o.code, 0) << o.output;
    EXPECT_NE(o.output.find("Scene 'TitleScreen' loaded"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("TitleScreen: version check failed"), std::string::npos) << o.output;
    EXPECT_TRUE(fs::exists(shot));

    // Points this process at the child's data folder, so that the profile checked below is the one
    // on disk.
    engine::ApplicationSettings settings;
    settings.dataDir = (folder / "data").string();
    engine::Application::Configure(settings);
    // Stops the test here if the run saved nothing; otherwise the checks below would judge a
    // profile that did not come from it.
    ASSERT_TRUE(fs::exists(folder / "data" / "profile1.dat"));
    EXPECT_FALSE(ProfileManager::instance().Load()) << "the run's profile reads back";
    EXPECT_FALSE(ProfileManager::instance().profile.introWatched);
}

// A level played by the autoplayer leaves its reports in the analytics journal, in order.
TEST_F(GameBinaryIntegrationTest, AnAutoplayedLevelIsReportedInTheAnalyticsJournal)
{
    Outcome o = Run({"--level", "1", "--autoplay", "--frames", "20000"});
    ASSERT_EQ(o.code, 0) << o.output;
    std::ifstream in(folder / "data" / "kits" / "analytics" / "events.jsonl");
    std::vector<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        // A line may contain several of these pieces. They are then added in the order of this
        // list, whatever their order within the line.
        for (const char* wanted : {"\"id\":\"Start:Level:1\"", "\"kind\":\"progressionStart\"",
                                   "\"id\":\"Complete:Level:1\"", "\"itemId\":\"LevelCompleted\"",
                                   "\"kind\":\"progressionEnd\"", "\"kind\":\"levelUp\""}) {
            if (line.find(wanted) != std::string::npos) {
                seen.push_back(wanted);
            }
        }
    }
    // The first run's own level-up comes before the level's.
    if (!seen.empty() && seen.front() == "\"kind\":\"levelUp\"") {
        seen.erase(seen.begin());
    }
    // Comparing the whole list makes a missing, repeated or misplaced report fail. The levelUp
    // that remains is the one that follows the win.
    EXPECT_EQ(seen, (std::vector<std::string>{"\"id\":\"Start:Level:1\"", "\"kind\":\"progressionStart\"",
                                               "\"id\":\"Complete:Level:1\"", "\"itemId\":\"LevelCompleted\"",
                                               "\"kind\":\"progressionEnd\"", "\"kind\":\"levelUp\""}));
}

} // namespace

TEST_F(GameBinaryIntegrationTest, NetworkFlagsOnTheEditorPlatformOnly)
{
    // Run without --platform editor, both flags must be refused like any other unusable argument.
    for (const char* flag : {"--record-samples", "--network-autoplay"}) {
        Outcome o = Run({"--level", "1", flag});
        EXPECT_EQ(o.code, 2) << flag << ": " << o.output;
        EXPECT_NE(o.output.find("is a developer tool"), std::string::npos) << o.output;
    }
    // Autoplayed level 1 with recording: two lines per accepted swap, the board before the swap.
    Outcome recorded = Run({"--platform", "editor", "--level", "1", "--autoplay", "--record-samples", "--seed", "4", "--frames", "3000"});
    EXPECT_EQ(recorded.code, 0) << recorded.output;
    std::ifstream in(folder / "data" / "StreamingAssets" / "datasets.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Four lines are two swaps, the least that shows recording goes on after the first.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.size() % 2, 0u);
    // The length of 384 one-character values with a separator between neighbours: 384 + 383 = 767.
    // The second line of the pair has 112 + 111 = 223.
    EXPECT_EQ(lines[0].size(), 384u * 2 - 1);
    EXPECT_EQ(lines[1].size(), 112u * 2 - 1);
    // The network plays level 1 to its end.
    Outcome network = Run({"--platform", "editor", "--level", "1", "--network-autoplay", "--seed", "4", "--frames", "3000"});
    EXPECT_EQ(network.code, 0) << network.output;
    EXPECT_NE(network.output.find("level 1 won"), std::string::npos) << network.output;
}
