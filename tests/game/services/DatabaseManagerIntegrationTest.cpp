// The offline queue's save file on disk: first start, restore of an interrupted batch, damaged files,
// and a run killed between an event and the frame's late step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/TransactionsQueueStream.h"
#include "game/support/foundation/StoppingFileLayer.h"
#include "game/support/services/TempDataFolder.h"
#include "platform/storage/RecordFile.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;
using platform::DateTime;

namespace {

// Plays process starts on the one shared DatabaseManager: Forget wipes its memory, and
// LoadTransactions then has only the disk to go by. Each test gets its own folder, as the fixture
// is built anew for each.
class DatabaseManagerIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().profile.onlineProfile = true;
        // The manager outlives each test, so the queue left by an earlier one has to go.
        Forget();
    }
    void TearDown() override
    {
        // The layers used here are local to the test bodies and are gone by now, so the manager
        // must let go of its pointer first.
        db.SetFileLayer(nullptr);
        ProfileManager::instance().ClearProfile();
    }

    // What a new process starts with before it loads the file.
    void Forget()
    {
        db.transactions = TransactionsQueue();
        db.mustSaveTransactions = false;
    }
    // Reads the file apart from the manager, leaving its queue alone, so that memory and disk can
    // be compared.
    static TransactionsQueue OnDisk()
    {
        platform::storage::SafeFile file;
        auto result = platform::storage::RecordFile::Load(file, DatabaseManager::TransactionsPath(),
                                                          TransactionsQueueStream::QueueSchema());
        // A fatal assertion cannot be used in a function that returns a value; on failure the test
        // is marked and an empty queue is returned.
        EXPECT_TRUE(result.loaded);
        return result.loaded ? result.loaded->record : TransactionsQueue();
    }
    static std::string ReadBytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Counts the files whose name begins with the given text, whatever follows it. Each comparison
    // adds 1 or 0.
    int AsideCount() const
    {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder.path))
            count += entry.path().filename().string().rfind("transactions1.dat.corrupt", 0) == 0;
        return count;
    }

    fixtures::TempDataFolder folder;
    DatabaseManager& db = DatabaseManager::instance();
};

TEST_F(DatabaseManagerIntegrationTest, FirstStartWritesANewQueueAndLaterStartsReadItBack)
{
    EXPECT_EQ(DatabaseManager::TransactionsPath(), folder.path / "transactions1.dat");
    EXPECT_TRUE(db.LoadTransactions());
    EXPECT_TRUE(fs::exists(DatabaseManager::TransactionsPath()));
    EXPECT_EQ(OnDisk(), TransactionsQueue());

    // This and the levels below change the queue in memory only. The event sent through the
    // manager afterwards writes the whole queue, and the reload relies on that.
    db.transactions.timestamp = 1234567890123;
    for (int32_t level = 1; level <= 150; ++level)
        db.transactions.ProgressionEvent(TQP::LEVEL, level);
    db.DeltaEvent(TQD::REMOVEADS, 1);
    const TransactionsQueue queued = db.transactions;
    // Taken while the 150 levels are still in the file, for the comparison with the shorter one.
    const auto longSize = fs::file_size(DatabaseManager::TransactionsPath());

    Forget();
    EXPECT_FALSE(db.LoadTransactions());
    EXPECT_EQ(db.transactions, queued);

    // A shorter queue replaces the longer file whole.
    db.transactions.ClearAll();
    ASSERT_TRUE(db.SaveTransactions());
    EXPECT_LT(fs::file_size(DatabaseManager::TransactionsPath()), longSize);
    Forget();
    db.LoadTransactions();
    // ClearAll removes what is waiting to be sent but keeps the timestamp, so that is what
    // survives the save and reload.
    EXPECT_EQ(db.transactions.timestamp, 1234567890123);
    EXPECT_FALSE(db.transactions.IsAnyFieldsToSend());
}

// A batch still marked as in request when the process ended has no known outcome, so loading
// merges it back into the waiting fields.
TEST_F(DatabaseManagerIntegrationTest, ABatchLeftInRequestIsPutBackAtStart)
{
    TransactionsQueue saved;
    saved.timestamp = 5;
    saved.coins = 5;
    saved.coinsInRequest = 10;
    saved.booster3InRequest = -1;
    saved.levels = {4, 9};
    saved.levelsInRequest = {3, 4};
    saved.animalsInRequest = {8};
    saved.missionStateInRequest = MissionState(2, 3, {1, 2, 3}, {1, 3, 5}, 1, 1'800'000'000'000, false);
    platform::storage::SafeFile file;
    // Written past the manager, so its memory knows nothing of the batch and the load has to find
    // it in the file.
    ASSERT_TRUE(platform::storage::RecordFile::Save(file, DatabaseManager::TransactionsPath(), saved,
                                                    TransactionsQueueStream::QueueSchema()));

    EXPECT_FALSE(db.LoadTransactions());
    const TransactionsQueue& q = db.transactions;
    EXPECT_FALSE(q.AnyTransactionsInRequest());
    // Amounts are added up: 5 waiting and 10 in request give 15. For booster3 nothing was waiting,
    // so -1 stays -1.
    EXPECT_EQ(q.coins, 15);
    EXPECT_EQ(q.booster3, -1);
    // Lists are joined without duplicates: 4 is already waiting and is skipped, 3 is appended at
    // the end, and nothing is sorted.
    EXPECT_EQ(q.levels, (std::vector<int32_t>{4, 9, 3}));
    EXPECT_EQ(q.animals, std::vector<int32_t>{8});
    // No newer mission state was waiting, so the one in request is taken over whole.
    EXPECT_EQ(q.missionState, saved.missionStateInRequest);
    EXPECT_EQ(OnDisk(), q); // rewritten
}

TEST_F(DatabaseManagerIntegrationTest, AnUnreadableFileFallsBackToTheBackupElseToAnEmptyQueue)
{
    struct Case {
        const char* name;
        std::function<void()> damage;
        int64_t timestamp; // of the queue loaded
        int32_t coins;
        bool isNew;
    };
    const fs::path path = DatabaseManager::TransactionsPath();
    // With a good backup the load goes back one event: the file held 20 + 30 = 50 coins, the
    // backup 20, so 20 come back with timestamp 7. Without a usable backup the result is an empty
    // queue with timestamp 0.
    const Case cases[] = {
        {"torn file, good backup", [&] { WriteBytes(path, ReadBytes(path).substr(0, 40)); }, 7, 20, false},
        {"garbage file, no backup",
         [&] {
             fs::remove(platform::storage::SafeFile::BackupPath(path));
             WriteBytes(path, "not a queue");
         },
         0, 0, true},
        {"file and backup both torn",
         [&] {
             // The backup is overwritten with a cut copy of the main file, so neither of the two
             // holds a full queue.
             WriteBytes(platform::storage::SafeFile::BackupPath(path), ReadBytes(path).substr(0, 60));
             WriteBytes(path, ReadBytes(path).substr(0, 61));
         },
         0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. A damaged file set aside by an earlier case would otherwise
        // satisfy the count below.
        for (const auto& entry : fs::directory_iterator(folder.path))
            fs::remove(entry.path());
        db.transactions = TransactionsQueue();
        db.transactions.timestamp = 7;
        db.DeltaEvent(TQD::COINS, 20); // backup: timestamp 7, 20 coins
        db.DeltaEvent(TQD::COINS, 30); // file: 50 coins
        c.damage();

        Forget();
        // Starts after the files are prepared, so only lines written during the load are searched.
        engine::log::Capture capture;
        {
            QuietLog quiet;
            EXPECT_EQ(db.LoadTransactions(), c.isNew);
        }
        EXPECT_EQ(db.transactions.timestamp, c.timestamp);
        EXPECT_EQ(db.transactions.coins, c.coins);
        EXPECT_GE(AsideCount(), 1); // the damaged file is kept aside
        if (c.isNew) {
            // Asked for only when the queue had to be started anew, not when the backup was used.
            EXPECT_TRUE(capture.Contains("downloads and merges"));
        }
        EXPECT_EQ(OnDisk(), db.transactions); // a readable file is in place again
    }
}

// Each kind of event must be on disk by the time its call returns. Waiting for the frame's late
// step would lose it if the process died in between.
TEST_F(DatabaseManagerIntegrationTest, AKillBetweenAnEventAndTheLateStepLosesNothing)
{
    const DateTime end = DateTime::FromParts(2027, 1, 3, 12, 0, 0);
    struct Case {
        const char* name;
        std::function<void()> event;
        std::function<void(const TransactionsQueue&)> check;
    };
    const Case cases[] = {
        {"delta", [&] { db.DeltaEvent(TQD::POWERUP5, 3); }, [](const TransactionsQueue& q) { EXPECT_EQ(q.powerup5, 3); }},
        {"progression", [&] { db.ProgressionEvent(TQP::ANIMAL, 11); },
         [](const TransactionsQueue& q) { EXPECT_EQ(q.animals, std::vector<int32_t>{11}); }},
        {"daily reward", [&] { db.DaylyRewardStateEvent(4, 2, 99, std::vector<int32_t>(9, 6)); },
         [](const TransactionsQueue& q) { EXPECT_EQ(q.daylyRewardState, DaylyRewardState(4, 2, 99, std::vector<int32_t>(9, 6))); }},
        {"mission", [&] { db.MissionStateEvent(9, 10, {2, 5, 6}, {50, 100, 150}, 70, end, false); },
         [&](const TransactionsQueue& q) {
             // The assertion guards the access to the optional below. It leaves only this lambda,
             // so the remaining cases still run.
             ASSERT_TRUE(q.missionState);
             EXPECT_EQ(q.missionState->actMissionValue, 70);
             // The queue stores the end as a number, so the expected date goes through the
             // manager's own conversion.
             EXPECT_EQ(q.missionState->missionEndTimestamp, DatabaseManager::MissionEndMilliseconds(end));
         }},
    };
    fixtures::StoppingFileLayer layer;
    db.SetFileLayer(&layer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer.Restart();
        Forget();
        // The result is not checked here, because the first case finds no file and makes a new
        // queue while later cases read one.
        db.LoadTransactions();
        c.event();
        layer.stopAt = layer.steps; // the process dies before the late step: nothing more reaches the disk
        layer.Restart();
        Forget();
        EXPECT_FALSE(db.LoadTransactions());
        c.check(db.transactions);
        // Saves an emptied queue, so that the next case does not start with this event still
        // waiting.
        db.transactions.ClearAll();
        db.SaveTransactions();
    }
}

// Repeats the same event, letting its write get one step further each time before it is cut off,
// so each point at which the process could die is tried once.
TEST_F(DatabaseManagerIntegrationTest, AKillDuringAnEventsWriteLosesAtMostThatEvent)
{
    fixtures::StoppingFileLayer layer;
    db.SetFileLayer(&layer);
    db.LoadTransactions();
    // A mark that an empty queue would not have, since that starts with timestamp 0.
    db.transactions.timestamp = 3;
    db.DeltaEvent(TQD::COINS, 1);
    db.DeltaEvent(TQD::COINS, 1); // a backup exists from here on
    QuietLog quiet;
    // The two events above have put 1 + 1 coins on disk.
    int32_t expected = 2;
    // There is no upper bound because the number of steps is not known here; the loop ends with
    // the first write that is not cut off.
    for (int stop = 0;; ++stop) {
        SCOPED_TRACE(stop);
        layer.Restart();
        layer.stopAt = stop;
        db.DeltaEvent(TQD::COINS, 1);
        // Read before Restart, which readies the layer for the load and must not hide how the
        // write ended.
        const bool stopped = layer.stopped;
        layer.Restart();
        Forget();
        EXPECT_FALSE(db.LoadTransactions()); // never an empty queue
        EXPECT_EQ(db.transactions.timestamp, 3);
        const int32_t coins = db.transactions.coins;
        // Only the old or the new amount is allowed: with 2 on disk, the result is 2 if the write
        // was lost and 3 if the new file was already in place.
        EXPECT_TRUE(coins == expected + 1 || coins == expected) << coins;
        if (!stopped)
            break; // the write ran through every step
        // The next round starts from what was really found. If 3 was loaded, it allows 3 or 4.
        expected = coins;
    }
}

} // namespace
