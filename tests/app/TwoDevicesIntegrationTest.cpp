// Two devices of one player: two game processes with data folders of their own on one backend
// database. Both sign in through the title's Login, play different levels at the same moment, and
// after a further start each holds both levels and the sum of both devices' coins and tokens, as does
// the database. Then the backend misbehaves (a lost update, delays, errors, offline) and no change
// is lost or counted twice.
#include <gtest/gtest.h>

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
#include "platform/backend/BackendServer.h"

namespace fs = std::filesystem;

namespace {

class TwoDevicesIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("two-devices-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        for (const char* device : {"A", "B"}) {
            fs::create_directories(folder / device);
            // The version check asks this machine, so no request leaves it.
            std::ofstream(folder / device / "settings.json") << R"({"makerSite": "https://127.0.0.1:9"})";
        }
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(folder, ec);
    }

    // The command of one run of a device; runs in the background when `wait` is false.
    std::string Command(const std::string& device, const std::vector<std::string>& args) const
    {
        std::string command = std::string("cd '") + GAME_SOURCE_DIR + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                              GAME_BINARY + "' --headless --data '" + (folder / device).string() + "' --backend-db '" +
                              Database().string() + "'";
        for (const std::string& a : args)
            command += " '" + a + "'";
        return command + " >>'" + (folder / (device + ".log")).string() + "' 2>&1";
    }
    void Run(const std::string& device, const std::vector<std::string>& args)
    {
        const int status = std::system(Command(device, args).c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log(device);
    }
    // Both at once.
    void RunBoth(const std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        const std::string both = "(" + Command("A", a) + ") & (" + Command("B", b) + ") & wait";
        ASSERT_EQ(std::system(both.c_str()), 0) << Log("A") << Log("B");
    }
    std::string Log(const std::string& device) const
    {
        std::ifstream in(folder / (device + ".log"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path Database() const { return folder / "server" / "backend.sqlite"; }
    void WriteKits(const std::string& json) const { std::ofstream(folder / "kits.json") << json; }
    std::string Kits() const { return (folder / "kits.json").string(); }

    // The device's saved profile.
    Profile Device(const std::string& device)
    {
        engine::ApplicationSettings settings;
        settings.dataDir = (folder / device).string();
        engine::Application::Configure(settings);
        ProfileManager::instance().Load();
        return ProfileManager::instance().profile;
    }
    struct Server {
        int coins = -1, tokens = -1;
        platform::backend::DataObject levels;
    };
    Server OnServer(const std::string& account)
    {
        platform::backend::BackendServer::Options o;
        o.database = Database();
        platform::backend::BackendServer server(o);
        auto answer = server.HandleEvent(account, "GET_PROFILE", {});
        Server s;
        if (auto prof = answer.data.GetObject("profileData")) {
            s.coins = prof->GetInt("coins").value_or(-1);
            s.tokens = prof->GetInt("tokens").value_or(-1);
        }
        s.levels = answer.data.GetObject("levelsData").value_or(platform::backend::DataObject());
        return s;
    }

    fs::path folder;
};

TEST_F(TwoDevicesIntegrationTest, TwoFoldersOnOneDatabaseShareProgressBothWays)
{
    // Seeded runs of levels the autoplayer wins with that seed.
    auto play = [](int level, const std::string& seed = "1") {
        return std::vector<std::string>{"--seed", seed, "--autoplay", "--level", std::to_string(level), "--frames", "3000"};
    };
    const std::vector<std::string> title{"--frames", "400"};
    Run("A", {"--sign-in", "--frames", "400"});
    Run("B", {"--sign-in", "--frames", "400"});
    const Profile a0 = Device("A");
    const Profile b0 = Device("B");
    ASSERT_TRUE(a0.onlineProfile) << Log("A");
    ASSERT_TRUE(b0.onlineProfile) << Log("B");
    ASSERT_EQ(a0.onlineProfileId, b0.onlineProfileId);
    const std::string account = a0.onlineProfileId;

    RunBoth(play(2), play(3));
    const Profile a1 = Device("A");
    const Profile b1 = Device("B");
    ASSERT_TRUE(a1.levelStats[2].passed) << Log("A");
    ASSERT_TRUE(b1.levelStats[3].passed) << Log("B");
    // The tokens are the stars won on both devices.
    const int tokens = b0.tokens + a1.levelStats[2].stars + b1.levelStats[3].stars;
    Run("A", title);
    Run("B", title);
    Server s = OnServer(account);
    EXPECT_TRUE(s.levels.Has("LEVEL_2") && s.levels.Has("LEVEL_3"));
    EXPECT_EQ(s.tokens, tokens);
    EXPECT_GE(s.coins, a0.coins);

    // An update lost before the server applied it, and the run ends: the next start sends it once.
    WriteKits(R"({"backend": {"drop": {"UPDATE_PROFILE": {"count": 1, "when": "before"}}}})");
    Run("A", {"--kits", Kits(), "--seed", "1", "--autoplay", "--level", "1", "--frames", "3000"});
    const Profile a2 = Device("A");
    ASSERT_TRUE(a2.levelStats[1].passed) << Log("A");
    EXPECT_FALSE(OnServer(account).levels.Has("LEVEL_1"));
    Run("A", title);
    s = OnServer(account);
    EXPECT_TRUE(s.levels.Has("LEVEL_1"));
    EXPECT_EQ(s.tokens, tokens + a2.levelStats[1].stars);

    // Delays and five errors in one run, offline in the next: everything arrives once online again.
    WriteKits(R"({"backend": {"delay": {"ANY": {"count": 3, "frames": 90}}, "fail": {"IS_VALID_PROF": 5}}})");
    Run("B", {"--kits", Kits(), "--seed", "4", "--autoplay", "--level", "5", "--frames", "12000"});
    WriteKits(R"({"backend": {"offline": true}})");
    Run("B", {"--kits", Kits(), "--seed", "1", "--autoplay", "--level", "2", "--frames", "3000"});
    const Profile b3 = Device("B");
    ASSERT_TRUE(b3.levelStats[5].passed) << Log("B");
    Run("B", title);
    Run("A", title);
    s = OnServer(account);
    const Profile a3 = Device("A");
    const Profile b4 = Device("B");
    EXPECT_EQ(s.tokens, tokens + a2.levelStats[1].stars + b3.levelStats[5].stars);
    for (const Profile* p : {&a3, &b4}) {
        SCOPED_TRACE(p == &a3 ? "A" : "B");
        EXPECT_EQ(p->tokens, s.tokens);
        EXPECT_EQ(p->coins, s.coins);
        for (int level : {1, 2, 3, 5}) {
            SCOPED_TRACE(level);
            EXPECT_TRUE(p->levelStats[static_cast<size_t>(level)].passed);
            EXPECT_EQ(s.levels.GetObject("LEVEL_" + std::to_string(level))->GetInt("bestScore"),
                      p->levelStats[static_cast<size_t>(level)].bestScore);
        }
    }
}

} // namespace
