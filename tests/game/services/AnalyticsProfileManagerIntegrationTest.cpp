// The analytics profile's save file: layout, first start, later starts, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/support/services/TempDataFolder.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;
namespace nrbf = platform::nrbf;

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(AnalyticsProfileManagerIntegrationTest, TheFileHoldsFourPrimitivesInOrder)
{
    const AnalyticsProfile profile{true, false, true, 2};
    const auto bytes = nrbf::WriteRecord(profile, AnalyticsProfileManager::ProfileSchema());
    auto graph = nrbf::Reader().Read(bytes);
    ASSERT_TRUE(graph);
    const nrbf::ClassMeta& meta = graph->Meta(*graph->Root()->AsClass());
    EXPECT_EQ(meta.name, "AnalyticsProfile");
    EXPECT_EQ(meta.memberNames, (std::vector<std::string>{"first5MinutesReported", "first10MinutesReported",
                                                          "first15MinutesReported", "experiment"}));
    const nrbf::PrimitiveType types[] = {nrbf::PrimitiveType::BOOLEAN, nrbf::PrimitiveType::BOOLEAN,
                                         nrbf::PrimitiveType::BOOLEAN, nrbf::PrimitiveType::INT32};
    // Types are matched by position with the names above: 0 to 2 are Boolean and 3 is Int32.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(meta.memberTypes[i].binaryType, nrbf::BinaryType::PRIMITIVE);
        EXPECT_EQ(meta.memberTypes[i].primitive, types[i]);
    }
    auto loaded = nrbf::ReadRecord(bytes, AnalyticsProfileManager::ProfileSchema());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->record, profile);
}

// Each case prepares the folder, loads, and then loads a second time. Load returns true when it
// had to make a profile and false when it read one, from the file or from its backup.
TEST(AnalyticsProfileManagerIntegrationTest, StartsFromTheFileANewProfileOrOneWithTheReportsDone)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        AnalyticsProfile expected;
        bool isNew;
    };
    // One object serves all cases, and the prepare steps use it to write their files, so its
    // profile has to be overwritten before each load.
    AnalyticsProfileManager& manager = AnalyticsProfileManager::instance();
    const Case cases[] = {
        {"no file: a new profile", [](const fs::path&) {}, AnalyticsProfile{}, true},
        {"a saved profile",
         [&](const fs::path&) {
             manager.profile = {true, false, false, 2};
             manager.Save();
         },
         AnalyticsProfile{true, false, false, 2}, false},
        {"a torn file: the backup",
         [&](const fs::path& path) {
             // Two saves are needed: the second one turns the first into the backup. After the
             // main file is torn the first profile comes back, so the third flag is false again.
             manager.profile = {true, true, false, 1};
             manager.Save();
             manager.profile = {true, true, true, 1};
             manager.Save();
             WriteBytes(path, "torn");
         },
         AnalyticsProfile{true, true, false, 1}, false},
        {"garbage without a backup: new, reports counted as done",
         [](const fs::path& path) { WriteBytes(path, "garbage"); }, AnalyticsProfile{true, true, true, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no file or backup of an earlier case can be picked up.
        // The save path is asked for only after this, since it lies inside the folder.
        fixtures::TempDataFolder folder;
        EXPECT_EQ(AnalyticsProfileManager::SavePath(), folder.path / "analyticsProfile1.dat");
        c.prepare(AnalyticsProfileManager::SavePath());
        // No case expects the experiment value 9, so a load that left the profile untouched would
        // be noticed.
        manager.profile = {false, false, false, 9};
        {
            QuietLog quiet;
            EXPECT_EQ(manager.Load(), c.isNew);
        }
        EXPECT_EQ(manager.profile, c.expected);
        // What was loaded or made is on disk for the next start.
        manager.profile = {};
        // False even for the cases that began with a new profile, because the first load has
        // already written it to disk.
        EXPECT_FALSE(manager.Load());
        EXPECT_EQ(manager.profile, c.expected);
    }
}

} // namespace
