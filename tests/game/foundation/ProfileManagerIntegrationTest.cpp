/*
 * Checks how the profile manager keeps the player's save on disk: first run, reading back, the
 * backup, damaged files and saves that fail. The manager is one shared object, so the fixture
 * points the data folder at a fresh directory and clears the profile before each test. The usual
 * pattern is to save, clear the profile in memory and load again, so the values checked must come
 * from storage. Failures are produced by replacing the file layer with one that stops or refuses
 * at a chosen step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/ProfileStream.h"
#include "game/support/foundation/StoppingFileLayer.h"
#include "platform/nrbf/Utf8.h"
#include "support/QuietLog.h"
#include "tests/platform/support/MemoryFileLayer.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a data folder of its own and undoes what it changed in the shared manager and
// application settings.
class ProfileManagerIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel runs and different tests out of each
        // other's folder.
        folder = fs::temp_directory_path() /
                 (std::string("profile-test-") + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::ApplicationSettings settings = engine::Application::Settings();
        // Taken before the data folder is changed, so TearDown can put the old settings back.
        previous = settings;
        settings.dataDir = folder.string();
        engine::Application::Configure(settings);
        ProfileManager::instance().ClearProfile();
    }
    // The file layers are locals of the test bodies and no longer exist here, so the manager's
    // pointer to one is dropped first.
    void TearDown() override
    {
        ProfileManager::instance().SetFileLayer(nullptr);
        engine::Application::Configure(previous);
        fs::remove_all(folder);
    }

    static void WriteBytes(const fs::path& path, const std::string& bytes)
    {
        // The stream is a temporary and closes at the end of the statement, so the bytes are
        // written out before the helper returns.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string ReadBytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Lists the damaged saves that were put aside. Searching backwards from position 0 can match
    // only at the start of the name, so any ending after the prefix is accepted.
    std::vector<fs::path> Aside() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("profile1.dat.corrupt", 0) == 0)
                found.push_back(entry.path());
        return found;
    }

    fs::path folder;
    engine::ApplicationSettings previous;
};

TEST_F(ProfileManagerIntegrationTest, FirstRunCreatesTheSaveAndTheNextRunReadsIt)
{
    ProfileManager& manager = ProfileManager::instance();
    EXPECT_EQ(ProfileManager::SavePath(), folder / "profile1.dat");
    // Load returns true when it had to create a profile and false when it read one, and the new
    // profile is saved within the same call.
    EXPECT_TRUE(manager.Load()); // first run
    EXPECT_TRUE(fs::exists(folder / "profile1.dat"));
    EXPECT_EQ(manager.profile.coins, 100);

    manager.profile.coins = 777;
    manager.profile.levelStats[12] = {true, 2, 4000, 1};
    manager.profile.pendingWebhookRewards.push_back(WebhookRewardsSet{{{9, 50}}});
    ASSERT_TRUE(manager.Save());

    // Back to the default 100 coins in memory, so the 777 below can only come from the file.
    manager.ClearProfile();
    EXPECT_EQ(manager.profile.coins, 100);
    EXPECT_FALSE(manager.Load()); // not a first run
    EXPECT_EQ(manager.profile.coins, 777);
    EXPECT_EQ(manager.profile.levelStats[12], (LevelStats{true, 2, 4000, 1}));
    // Follows from the record of level 12, the only one marked as passed.
    EXPECT_EQ(manager.profile.GetMaxLevel(), 12);
    ASSERT_EQ(manager.profile.pendingWebhookRewards.size(), 1u);
    EXPECT_TRUE(Aside().empty());
}

TEST_F(ProfileManagerIntegrationTest, ShorterSaveReadsBackIdentically)
{
    ProfileManager& manager = ProfileManager::instance();
    manager.Load();
    // Makes the first file long, so bytes left over from it would show once a shorter save takes
    // its place.
    for (int i = 0; i < 500; ++i)
        manager.profile.animals.push_back(i);
    ASSERT_TRUE(manager.Save());
    const auto longSize = fs::file_size(ProfileManager::SavePath());
    manager.profile.animals = {3};
    ASSERT_TRUE(manager.Save());
    EXPECT_LT(fs::file_size(ProfileManager::SavePath()), longSize);
    Profile saved = manager.profile;
    manager.ClearProfile();
    EXPECT_FALSE(manager.Load());
    EXPECT_EQ(manager.profile, saved);
}

TEST_F(ProfileManagerIntegrationTest, UnreadableSaveFallsBackToTheBackup)
{
    ProfileManager& manager = ProfileManager::instance();
    manager.Load();
    manager.profile.coins = 5000;
    ASSERT_TRUE(manager.Save());
    manager.profile.coins = 6000;
    ASSERT_TRUE(manager.Save()); // the 5000 save is now the backup
    std::string good = ReadBytes(ProfileManager::SavePath());
    // Keeps only the first third of the 6000 save, as if writing had broken off.
    WriteBytes(ProfileManager::SavePath(), good.substr(0, good.size() / 3)); // torn

    engine::log::Capture capture;
    QuietLog quiet;
    manager.ClearProfile();
    EXPECT_FALSE(manager.Load());
    // The last save is lost but the one before it is not: 5000 comes from the backup, and neither
    // 6000 nor the default 100 is acceptable.
    EXPECT_EQ(manager.profile.coins, 5000);
    EXPECT_EQ(Aside().size(), 1u); // the damaged file is kept aside
    EXPECT_TRUE(capture.Contains("backup"));
}

TEST_F(ProfileManagerIntegrationTest, SaveStoppedAtAnyStepLosesAtMostThatSave)
{
    ProfileManager& manager = ProfileManager::instance();
    fixtures::StoppingFileLayer layer;
    manager.SetFileLayer(&layer);
    engine::log::Capture capture;
    QuietLog quiet;
    manager.Load();
    manager.profile.coins = 1111;
    ASSERT_TRUE(manager.Save());
    manager.profile.coins = 2222;
    ASSERT_TRUE(manager.Save()); // a backup exists from here on

    // Each round stops the save one step later than the round before. The number of steps is not
    // written down anywhere: the loop ends at the first save that runs through without being
    // stopped.
    for (int stop = 0;; ++stop) {
        SCOPED_TRACE(stop);
        layer.Restart();
        layer.stopAt = stop;
        // A different amount per round tells the new save from the previous one when the file is
        // read back.
        manager.profile.coins = 3000 + stop;
        const bool saved = manager.Save();
        // Read before the restart below, so it speaks of this save alone.
        const bool stoppedDuringSave = layer.stopped;
        layer.Restart(); // the machine comes back
        manager.ClearProfile();
        EXPECT_FALSE(manager.Load()); // never a new profile
        const int coins = manager.profile.coins;
        // Either the new save or the one before it must be there. With stop 4 that is 3004 or
        // 3003; in round 0 the save before holds 2222.
        EXPECT_TRUE(coins == 3000 + stop || coins == 3000 + stop - 1 || (stop == 0 && coins == 2222)) << coins;
        // A save that reported success must be the one that is read back; the older value is
        // allowed only after a reported failure.
        if (saved) {
            EXPECT_EQ(coins, 3000 + stop);
        }
        if (!stoppedDuringSave)
            break; // the save ran through every step
        // Puts this round's amount on disk whatever the stopped save left, so the next round can
        // expect exactly one less than its own.
        manager.profile.coins = 3000 + stop;
        ASSERT_TRUE(manager.Save()); // what the next round starts from
    }
}

TEST_F(ProfileManagerIntegrationTest, GarbageSaveWithoutBackupStartsANewProfileAndKeepsTheFile)
{
    const std::string garbage = "this is not a profile at all";
    WriteBytes(ProfileManager::SavePath(), garbage);
    engine::log::Capture capture;
    QuietLog quiet;
    ProfileManager& manager = ProfileManager::instance();
    EXPECT_TRUE(manager.Load()); // a new profile, as on a first run...
    EXPECT_TRUE(capture.Contains("recover")); // ...with a line saying why
    EXPECT_EQ(manager.profile.coins, 100);
    ASSERT_EQ(Aside().size(), 1u);
    // The file put aside holds the original bytes unchanged, so nothing the player had is
    // overwritten by the new profile.
    EXPECT_EQ(ReadBytes(Aside()[0]), garbage);
    // The new profile was saved and reads back.
    std::string error;
    std::vector<uint8_t> bytes;
    std::string saved = ReadBytes(ProfileManager::SavePath());
    bytes.assign(saved.begin(), saved.end());
    // Parsing the bytes directly shows that the main file itself is whole; a load through the
    // manager alone could also have been answered by a backup.
    EXPECT_TRUE(ProfileStream::Read(bytes, error)) << error;
    manager.ClearProfile();
    EXPECT_FALSE(manager.Load());
}

TEST_F(ProfileManagerIntegrationTest, InvalidUtf8InEveryStringSavesAndLoadsBack)
{
    // Lone continuation, truncated sequence, overlong form, surrogate, beyond U+10FFFF, stray lead.
    const std::string invalid = std::string("id-\x80-\xE2\x82-\xC0\xAF-\xED\xA0\x80-\xF4\x90\x80\x80-\xFF");
    ProfileManager& manager = ProfileManager::instance();
    manager.Load();
    // The profile's only text member is the backend id; every other member is a number or a list.
    manager.profile.onlineProfile = true;
    manager.profile.onlineProfileId = invalid;
    manager.profile.coins = 4242;
    // Text that is not valid UTF-8 must not make the save fail, since that would cost the player
    // every other value too.
    ASSERT_TRUE(manager.Save());
    ASSERT_TRUE(manager.Save()); // the backup is such a file too

    manager.ClearProfile();
    EXPECT_FALSE(manager.Load()); // the saved profile, not a new one
    EXPECT_EQ(manager.profile.coins, 4242);
    // The text comes back repaired, not byte for byte, and the coins beside it are untouched.
    EXPECT_EQ(manager.profile.onlineProfileId, platform::nrbf::Utf8::Repaired(invalid));
    EXPECT_TRUE(platform::nrbf::Utf8::Valid(manager.profile.onlineProfileId));
    // The lone byte 0x80 after the first dash becomes U+FFFD, which is EF BF BD in UTF-8, and the
    // dashes around it stay.
    EXPECT_EQ(manager.profile.onlineProfileId.rfind("id-\xEF\xBF\xBD-", 0), 0u) << manager.profile.onlineProfileId;
    // No file was put aside, so the save was read as a good one and not recovered.
    EXPECT_TRUE(Aside().empty());
}

TEST_F(ProfileManagerIntegrationTest, AFailedSaveIsLoggedOnceAndStaysMarkedUntilASaveSucceeds)
{
    ProfileManager& manager = ProfileManager::instance();
    // Holds the files in memory, so one step can be refused on demand and lifted again later.
    test::storage::MemoryFileLayer layer;
    manager.SetFileLayer(&layer);
    engine::log::Capture capture;
    QuietLog quiet;
    EXPECT_TRUE(manager.Load());
    EXPECT_FALSE(manager.HasUnsavedChanges());

    layer.refuseFolderFlush = true; // written and renamed, but not durable
    for (int coins : {10, 20, 30}) {
        manager.profile.coins = coins;
        EXPECT_FALSE(manager.Save());
        // Stays set after each failure, so the game still knows that something is left to be
        // saved.
        EXPECT_TRUE(manager.HasUnsavedChanges());
    }
    int failures = 0;
    for (const auto& [level, line] : capture.Lines())
        if (line.find("could not be saved") != std::string::npos) {
            ++failures;
            EXPECT_NE(line.find("flush"), std::string::npos) << line;
        }
    // Three saves fail for the same reason, yet only the first writes a line, so a lasting fault
    // does not fill the log.
    EXPECT_EQ(failures, 1);

    layer.refuseFolderFlush = false;
    manager.profile.coins = 40;
    EXPECT_TRUE(manager.Save());
    EXPECT_FALSE(manager.HasUnsavedChanges());
    // The first success after a failure is logged too, which closes the single failure line, and
    // it clears the mark.
    EXPECT_TRUE(capture.Contains("saved again"));
    manager.ClearProfile();
    EXPECT_FALSE(manager.Load());
    EXPECT_EQ(manager.profile.coins, 40);
}

TEST_F(ProfileManagerIntegrationTest, AFirstRunThatCannotSaveStillStartsMarkedUnsaved)
{
    ProfileManager& manager = ProfileManager::instance();
    test::storage::MemoryFileLayer layer;
    layer.failAt = 0; // the first write of the new profile
    manager.SetFileLayer(&layer);
    engine::log::Capture capture;
    QuietLog quiet;
    // True still means a new profile. The failed write is reported through the mark and the log,
    // and the player can start with the default 100 coins.
    EXPECT_TRUE(manager.Load());
    EXPECT_TRUE(manager.HasUnsavedChanges());
    EXPECT_TRUE(capture.Contains("could not be saved"));
    EXPECT_EQ(manager.profile.coins, 100);
}

} // namespace
