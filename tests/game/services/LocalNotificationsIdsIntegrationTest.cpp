// The reminder ids file: written on the way to the background, read and deleted at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/services/LocalNotificationsIds.h"
#include "game/support/services/TempDataFolder.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;
namespace nrbf = platform::nrbf;

namespace {

TEST(LocalNotificationsIdsIntegrationTest, NegativeIdsAreNotKept)
{
    LocalNotificationsIds ids;
    // The cut lies below 0, not at it: 0 stays while -1 and -40 are dropped, and the kept ids hold
    // the order they were added in.
    for (int32_t id : {3, -1, 0, 17, -40})
        ids.Add(id);
    EXPECT_EQ(ids.Get(), (std::vector<int32_t>{3, 0, 17}));
}

TEST(LocalNotificationsIdsIntegrationTest, WrittenThenReadOnceAndDeleted)
{
    fixtures::TempDataFolder folder;
    const fs::path path = LocalNotificationsIds::SavePath();
    EXPECT_EQ(path, folder.path / "notifications.dat");
    EXPECT_FALSE(LocalNotificationsIds::ReadAndDelete()); // none yet

    LocalNotificationsIds ids;
    // Filling the list directly skips the sign check in Add; the ids are out of order so that a
    // sort on the way through the file would show.
    ids.list = {101, 102, 7};
    ASSERT_TRUE(LocalNotificationsIds::Save(ids));
    ASSERT_TRUE(fs::exists(path));

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parsing the bytes with the general reader pins the stored class and member names, which a
    // plain save and load through the same class would not notice changing.
    auto graph = nrbf::Reader().Read(bytes);
    ASSERT_TRUE(graph);
    const nrbf::ClassMeta& meta = graph->Meta(*graph->Root()->AsClass());
    EXPECT_EQ(meta.name, "LocalNotificationsIds");
    EXPECT_EQ(meta.memberNames, std::vector<std::string>{"list"});
    EXPECT_EQ(meta.memberTypes[0].binaryType, nrbf::BinaryType::SYSTEM_CLASS);

    EXPECT_EQ(LocalNotificationsIds::ReadAndDelete(), ids);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(LocalNotificationsIds::ReadAndDelete());

    // An empty list is a list.
    ASSERT_TRUE(LocalNotificationsIds::Save(LocalNotificationsIds()));
    // The result is an optional, so an empty list that was saved stays distinct from the empty
    // optional given when no file exists.
    EXPECT_EQ(LocalNotificationsIds::ReadAndDelete(), LocalNotificationsIds());
}

TEST(LocalNotificationsIdsIntegrationTest, AnUnreadableFileGivesNoListAndIsDeletedAnyway)
{
    fixtures::TempDataFolder folder;
    const fs::path path = LocalNotificationsIds::SavePath();
    std::ofstream(path, std::ios::binary) << "not an ids file";
    // The capture is opened outside the quiet block so that the message logged inside it can still
    // be looked up afterwards.
    engine::log::Capture capture;
    {
        QuietLog quiet;
        EXPECT_FALSE(LocalNotificationsIds::ReadAndDelete());
    }
    EXPECT_TRUE(capture.Contains("nothing is cancelled"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(LocalNotificationsIds::ReadAndDelete()); // a later start finds nothing
}

} // namespace
