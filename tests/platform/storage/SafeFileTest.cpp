// Whole-file saves survive a failure or a power cut at any step, and loads fall back to the backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SafeFile.h"
#include "tests/platform/support/MemoryFileLayer.h"
#include "tests/platform/support/NrbfRecords.h"

using platform::storage::LoadOutcome;
using platform::storage::RecordFile;
using platform::storage::SafeFile;
using test::storage::MemoryFileLayer;

namespace {

// A path inside the memory layer; nothing is written to disk under it.
const std::string NAME = "/data/profile1.dat";

std::vector<uint8_t> Content(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Accepts contents that start with "ok".
SafeFile::Accept Into(std::string& out)
{
    // The answer is a reason for refusing, and an empty string accepts the bytes.
    return [&out](std::span<const uint8_t> bytes) -> std::string {
        const std::string text(bytes.begin(), bytes.end());
        // A search from the end that may start no later than 0 can match only at the very
        // beginning, so this tests for the prefix.
        if (text.rfind("ok", 0) != 0) {
            return "not ok";
        }
        // Reached only for accepted bytes, so out keeps its old value when a file is refused.
        out = text;
        return "";
    };
}

// A fixed time text makes the names of moved files predictable, as in ".corrupt-T1". The file
// works on the caller's layer, which therefore has to outlive it.
SafeFile Fixed(MemoryFileLayer& layer)
{
    SafeFile file(layer);
    file.SetTimeText([] { return std::string("T1"); });
    return file;
}

TEST(SafeFileTest, SaveKeepsThePreviousFileAsBackup)
{
    MemoryFileLayer layer;
    SafeFile file = Fixed(layer);
    ASSERT_TRUE(file.Save(NAME, Content("ok-1")));
    ASSERT_TRUE(file.Save(NAME, Content("ok-2")));
    EXPECT_EQ(layer.files[NAME], Content("ok-2"));
    EXPECT_EQ(layer.files[NAME + ".bak"], Content("ok-1"));
    EXPECT_EQ(layer.files.size(), 2u); // no temporary file left
    // A shorter content replaces the whole file.
    ASSERT_TRUE(file.Save(NAME, Content("ok")));
    std::string loaded;
    EXPECT_EQ(file.Load(NAME, Into(loaded)), LoadOutcome::LOADED);
    EXPECT_EQ(loaded, "ok");
}

TEST(SafeFileTest, AFailureOrPowerCutAtAnyStepLeavesAReadableFile)
{
    // Count the steps of one save over an existing file; the folder flush is the last.
    int total = 0;
    {
        MemoryFileLayer layer;
        SafeFile file = Fixed(layer);
        ASSERT_TRUE(file.Save(NAME, Content("ok-old")));
        // Leaves out the steps of the first save, which has no earlier file to keep.
        layer.steps = 0;
        ASSERT_TRUE(file.Save(NAME, Content("ok-new")));
        total = layer.steps;
    }
    ASSERT_GE(total, 4);
    // Each step is tried twice, once as an error that the save can report and once as a power cut.
    // Steps count from 0, so the last one is total - 1.
    for (int step = 0; step < total; ++step) {
        for (bool crash : {false, true}) {
            SCOPED_TRACE(fmt::format("step {} {}", step, crash ? "power cut" : "failure"));
            MemoryFileLayer layer;
            SafeFile file = Fixed(layer);
            ASSERT_TRUE(file.Save(NAME, Content("ok-old")));
            // The first save has already used steps; counting from 0 again makes the chosen step
            // belong to the save under test.
            layer.steps = 0;
            (crash ? layer.crashAt : layer.failAt) = step;
            const platform::storage::SaveResult result = file.Save(NAME, Content("ok-new"));
            // Comes before the load in both modes, so the load sees what is left after a restart.
            layer.Restart();
            std::string loaded;
            const LoadOutcome outcome = file.Load(NAME, Into(loaded));
            EXPECT_TRUE(outcome == LoadOutcome::LOADED || outcome == LoadOutcome::LOADED_BACKUP);
            if (!result) {
                EXPECT_FALSE(result.problem.empty());
            }
            const bool folderFlush = step == total - 1;
            if (folderFlush) {
                // The new file is in place but its folder entry may not survive a power cut.
                EXPECT_FALSE(result.saved);
                EXPECT_NE(result.problem.find("flush"), std::string::npos) << result.problem;
            }
            // The promise to the caller: a save that reports success must read back as the new
            // content, with no fall back to the old. A plain failure before the folder flush must
            // leave the old content, while after a power cut either whole version will do.
            if (result) {
                EXPECT_EQ(loaded, "ok-new");
            } else if (!crash && !folderFlush) {
                EXPECT_EQ(loaded, "ok-old");
            } else {
                EXPECT_TRUE(loaded == "ok-old" || loaded == "ok-new") << loaded;
            }
        }
    }
}

TEST(SafeFileTest, LoadFallsBackAndMovesDamagedFilesAside)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        LoadOutcome outcome;
        std::string loaded;
        // The complete set of files left after the load, in path order because the lists are
        // compared element by element.
        std::vector<std::string> after;
    };
    // A refused file is renamed, and a refused backup likewise, so neither is lost. If the name is
    // already taken a number is added, as in ".corrupt-T1-2". A good backup is read where it is
    // and not moved to the main name. A damaged file without a backup is UNREADABLE; MISSING is
    // for when there was nothing at all.
    const Case cases[] = {
        {"good file", {{NAME, "ok-a"}, {NAME + ".bak", "ok-b"}}, LoadOutcome::LOADED, "ok-a", {NAME, NAME + ".bak"}},
        {"damaged file, good backup",
         {{NAME, "bad"}, {NAME + ".bak", "ok-b"}},
         LoadOutcome::LOADED_BACKUP,
         "ok-b",
         {NAME + ".bak", NAME + ".corrupt-T1"}},
        {"missing file, good backup", {{NAME + ".bak", "ok-b"}}, LoadOutcome::LOADED_BACKUP, "ok-b", {NAME + ".bak"}},
        {"both damaged",
         {{NAME, "bad"}, {NAME + ".bak", "worse"}},
         LoadOutcome::UNREADABLE,
         "",
         {NAME + ".bak.corrupt-T1", NAME + ".corrupt-T1"}},
        {"damaged twice in one second",
         {{NAME, "bad"}, {NAME + ".corrupt-T1", "older"}},
         LoadOutcome::UNREADABLE,
         "",
         {NAME + ".corrupt-T1", NAME + ".corrupt-T1-2"}},
        {"nothing there", {}, LoadOutcome::MISSING, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileLayer layer;
        for (const auto& [path, text] : c.files) {
            layer.files[path] = Content(text);
        }
        SafeFile file = Fixed(layer);
        engine::log::Capture capture;
        std::string loaded;
        EXPECT_EQ(file.Load(NAME, Into(loaded)), c.outcome);
        EXPECT_EQ(loaded, c.loaded);
        std::vector<std::string> after;
        for (const auto& [path, bytes] : layer.files) {
            after.push_back(path);
        }
        EXPECT_EQ(after, c.after);
        // Falling back must leave a trace in the log even if the main file was merely absent.
        if (c.outcome == LoadOutcome::UNREADABLE || c.outcome == LoadOutcome::LOADED_BACKUP) {
            EXPECT_FALSE(capture.Lines().empty());
        }
    }
}

TEST(SafeFileTest, RecordsOnTheRealFileSystem)
{
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("safefile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "analyticsProfile1.dat";
    SafeFile file;
    const auto& schema = test::nrbf::AnalyticsProfileSchema();
    EXPECT_EQ(RecordFile::Load(file, path, schema).outcome, LoadOutcome::MISSING);
    ASSERT_TRUE(RecordFile::Save(file, path, test::nrbf::AnalyticsProfile{true, false, false, 1}, schema));
    // The second save turns the first into the backup, and the differing values later tell which
    // of the two was read.
    ASSERT_TRUE(RecordFile::Save(file, path, test::nrbf::AnalyticsProfile{true, true, false, 2}, schema));
    auto result = RecordFile::Load(file, path, schema);
    ASSERT_EQ(result.outcome, LoadOutcome::LOADED);
    EXPECT_EQ(result.loaded->record, (test::nrbf::AnalyticsProfile{true, true, false, 2}));
    EXPECT_TRUE(std::filesystem::exists(SafeFile::BackupPath(path)));
    EXPECT_FALSE(std::filesystem::exists(SafeFile::TemporaryPath(path)));
    // A torn file is moved aside and the backup is used.
    std::filesystem::resize_file(path, 20);
    engine::log::Capture capture;
    auto fallback = RecordFile::Load(file, path, schema);
    ASSERT_EQ(fallback.outcome, LoadOutcome::LOADED_BACKUP);
    EXPECT_EQ(fallback.loaded->record, (test::nrbf::AnalyticsProfile{true, false, false, 1}));
    EXPECT_TRUE(capture.Contains("moved aside"));
    // The main file has already been moved aside, so this also shows that a delete succeeds
    // without it and takes the backup along.
    EXPECT_TRUE(file.Delete(path));
    EXPECT_FALSE(std::filesystem::exists(SafeFile::BackupPath(path)));
    std::filesystem::remove_all(folder);
}

} // namespace
