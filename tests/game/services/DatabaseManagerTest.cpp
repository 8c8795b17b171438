// The offline queue's events and batches: the edge cases of the queue, and the diagnostic lines.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/services/TempDataFolder.h"
#include "tests/platform/support/MemoryFileLayer.h"
#include "support/QuietLog.h"

using platform::DateTime;

namespace {

// Both ends are included, so Range(101, 150) has 50 values. With an end more than one below the
// start the size would turn negative and wrap to a huge number.
std::vector<int32_t> Range(int32_t from, int32_t to)
{
    std::vector<int32_t> values(static_cast<size_t>(to - from + 1));
    std::iota(values.begin(), values.end(), from);
    return values;
}

// The events under test write the queue to disk at once. The memory layer takes those writes,
// which lets a test look at the files, count the steps and make a step fail.
class DatabaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileManager::instance().ClearProfile();
        // Events are ignored for a profile that is not linked, so without this line the queue
        // cases would see no change at all.
        ProfileManager::instance().profile.onlineProfile = true;
        db.transactions = TransactionsQueue();
        // A save still pending from another test would make Update write a file that the current
        // test did not cause.
        db.mustSaveTransactions = false;
        db.SetFileLayer(&layer);
    }
    void TearDown() override
    {
        // The manager outlives the fixture, and the layer is a member of it. The pointer has to be
        // taken back before the layer is destroyed.
        db.SetFileLayer(nullptr);
        // The switch is static and stays on after a diagnostic case unless it is turned off here.
        DatabaseManager::logingEnabled = false;
        ProfileManager::instance().ClearProfile();
    }

    // The layer keys its files by path text, so this asks whether the queue's own file exists,
    // whatever it contains.
    bool FileWritten() const { return layer.files.count(DatabaseManager::TransactionsPath().string()) != 0; }

    fixtures::TempDataFolder folder;
    test::storage::MemoryFileLayer layer;
    DatabaseManager& db = DatabaseManager::instance();
};

TEST_F(DatabaseManagerTest, QueueEdgeCases)
{
    // The queue handed to a case is the manager's own, so events sent through db show up in q
    // without copying.
    struct Case {
        const char* name;
        std::function<void(DatabaseManager&, TransactionsQueue&)> run;
    };
    const Case cases[] = {
        {"150 levels: the first 100 go in order, the other 50 in the next batch",
         [](DatabaseManager& db, TransactionsQueue& q) {
             for (int32_t level = 1; level <= 150; ++level)
                 db.ProgressionEvent(TQP::LEVEL, level);
             // Moves up to 100 levels from the front of the queue and leaves the rest, which is
             // why there is still something to send.
             q.MoveToRequest();
             EXPECT_EQ(q.levelsInRequest, Range(1, 100));
             EXPECT_EQ(q.levels, Range(101, 150));
             EXPECT_TRUE(q.IsAnyFieldsToSend());
             // Stands for a successful reply. It frees the request half, so the second move holds
             // 101 to 150 and nothing of the first batch.
             q.ClearRequest();
             q.MoveToRequest();
             EXPECT_EQ(q.levelsInRequest, Range(101, 150));
             EXPECT_TRUE(q.levels.empty());
         }},
        {"exactly 100 levels go at once",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // The limit itself: the hundredth level still fits, and no empty second batch is left
             // waiting.
             for (int32_t level = 1; level <= 100; ++level)
                 db.ProgressionEvent(TQP::LEVEL, level);
             q.MoveToRequest();
             EXPECT_EQ(q.levelsInRequest, Range(1, 100));
             EXPECT_FALSE(q.IsAnyFieldsToSend());
         }},
        {"a level or animal queued twice is there once",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // Levels and animals are kept as lists without repeats, since a second report of the
             // same one adds nothing for the server.
             db.ProgressionEvent(TQP::LEVEL, 7);
             db.ProgressionEvent(TQP::LEVEL, 7);
             db.ProgressionEvent(TQP::ANIMAL, 3);
             db.ProgressionEvent(TQP::ANIMAL, 3);
             EXPECT_EQ(q.levels, std::vector<int32_t>{7});
             EXPECT_EQ(q.animals, std::vector<int32_t>{3});
         }},
        {"a level queued again while in request, then a failed reply: once, behind the newer ones",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // Levels 7 and 8 go out, then 9 and 7 are queued. The failed reply appends what is
             // missing to the newer list: 7 is there already, so only 8 is added and the result is
             // 9, 7, 8.
             db.ProgressionEvent(TQP::LEVEL, 7);
             db.ProgressionEvent(TQP::LEVEL, 8);
             db.ProgressionEvent(TQP::ANIMAL, 2);
             q.MoveToRequest();
             db.ProgressionEvent(TQP::LEVEL, 9);
             db.ProgressionEvent(TQP::LEVEL, 7);
             db.ProgressionEvent(TQP::ANIMAL, 2);
             q.RestoreFromRequest();
             EXPECT_EQ(q.levels, (std::vector<int32_t>{9, 7, 8}));
             EXPECT_EQ(q.animals, std::vector<int32_t>{2});
             EXPECT_FALSE(q.AnyTransactionsInRequest());
         }},
        {"+5 and -5 cancel: nothing to send",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // Whether there is something to send depends on the sums and not on the number of
             // events, so changes that cancel out cause no request.
             db.DeltaEvent(TQD::POWERUP3, 5);
             db.DeltaEvent(TQD::POWERUP3, -5);
             EXPECT_EQ(q.powerup3, 0);
             EXPECT_FALSE(q.IsAnyFieldsToSend());
         }},
        {"each type feeds its own counter; a type outside the table changes nothing",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // Type 0 gets 1, type 1 gets 2 and so on up to 11, so the counters read in order must
             // be 1 to 11. Two swapped entries in the table would show at once.
             for (int32_t type = 0; type <= 10; ++type)
                 db.DeltaEvent(static_cast<TQD>(type), type + 1);
             // Values just past both ends of the table and a progression type of 2 are dropped.
             // The 99 must not turn up in a counter or a list.
             db.DeltaEvent(static_cast<TQD>(11), 99);
             db.DeltaEvent(static_cast<TQD>(-1), 99);
             db.ProgressionEvent(static_cast<TQP>(2), 99);
             const std::vector<int32_t> counters = {q.coins,    q.tokens,    q.powerup1, q.powerup2,
                                                    q.powerup3, q.powerup4,  q.powerup5, q.removeAds,
                                                    q.booster1, q.booster2,  q.booster3};
             EXPECT_EQ(counters, Range(1, 11));
             EXPECT_TRUE(q.levels.empty() && q.animals.empty());
         }},
        {"a failed batch sums back onto what was queued meanwhile; sums saturate",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // The coins sum to 100 - 30 = 70. The tokens would reach 2147484000, above the 32-bit
             // limit, and stop at 2147483647 where a plain addition would overflow.
             db.DeltaEvent(TQD::COINS, 100);
             db.DeltaEvent(TQD::TOKENS, 2147483000);
             q.MoveToRequest();
             EXPECT_EQ(q.coinsInRequest, 100);
             EXPECT_EQ(q.coins, 0);
             db.DeltaEvent(TQD::COINS, -30);
             db.DeltaEvent(TQD::TOKENS, 1000);
             q.RestoreFromRequest();
             EXPECT_EQ(q.coins, 70);
             EXPECT_EQ(q.tokens, 2147483647);
         }},
        {"a mission end before 1970 is queued as 0; later ends in whole milliseconds",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // One second before the epoch would be a negative number of milliseconds; it is
             // raised to 0.
             db.MissionStateEvent(1, 1, {1, 2, 3}, {2, 4, 6}, 0, DateTime::FromParts(1969, 12, 31, 23, 59, 59), false);
             ASSERT_TRUE(q.missionState);
             EXPECT_EQ(q.missionState->missionEndTimestamp, 0);
             // One day is 86400000 milliseconds, plus 500. The extra 9999 ticks are one short of a
             // further millisecond and are cut off, not rounded up.
             db.MissionStateEvent(4, 2, {4, 5, 6}, {3, 6, 10}, 2,
                                  DateTime::FromParts(1970, 1, 2, 0, 0, 0, 500).AddTicks(9999), true);
             const MissionState expected(4, 2, {4, 5, 6}, {3, 6, 10}, 2, 86'400'500, true);
             EXPECT_EQ(*q.missionState, expected); // the newer state replaces the queued one
         }},
        {"a daily-reward state queued while a batch without one is out survives the failed reply",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // The batch carries coins but no daily state. Restoring must not copy that absence
             // over the state queued in the meantime.
             db.DeltaEvent(TQD::COINS, 10);
             q.MoveToRequest();
             db.DaylyRewardStateEvent(3, 1, 123456789, {0, 5, 0, 0, 0, 0, 0, 0, 0});
             q.RestoreFromRequest();
             ASSERT_TRUE(q.daylyRewardState);
             EXPECT_EQ(*q.daylyRewardState, DaylyRewardState(3, 1, 123456789, {0, 5, 0, 0, 0, 0, 0, 0, 0}));
         }},
        {"a state queued while an older one is out is kept as the newer after a failed reply",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // Day 2 and the mission go out, and day 3 is queued after them. A state replaces and
             // does not add up, so the newer day stays, while the mission returns because its
             // place in the queue is empty.
             db.DaylyRewardStateEvent(2, 0, 100, std::vector<int32_t>(9, 0));
             db.MissionStateEvent(3, 5, {1, 1, 1}, {1, 2, 3}, 1, DateTime::Zero(), false);
             q.MoveToRequest();
             EXPECT_FALSE(q.daylyRewardState || q.missionState);
             db.DaylyRewardStateEvent(3, 0, 200, std::vector<int32_t>(9, 1));
             q.RestoreFromRequest();
             EXPECT_EQ(q.daylyRewardState->day, 3);
             ASSERT_TRUE(q.missionState); // the request's state goes back where none was queued
             EXPECT_EQ(q.missionState->missionId, 5);
         }},
        {"the event keeps its own copy of the arrays",
         [](DatabaseManager& db, TransactionsQueue& q) {
             std::vector<int32_t> granted(9, 4);
             db.DaylyRewardStateEvent(1, 0, 0, granted);
             // Changing the caller's array after the event must not reach the queue, which may be
             // sent much later.
             granted[0] = 99;
             EXPECT_EQ(q.daylyRewardState->granted, std::vector<int32_t>(9, 4));
         }},
        {"ClearAll empties both halves and keeps the save number",
         [](DatabaseManager& db, TransactionsQueue& q) {
             // Fills both halves before clearing: the booster and the level are moved to the
             // request, and the mission state is queued behind them. The number must survive, as
             // it tells which server save this device matches.
             q.timestamp = 42;
             db.DeltaEvent(TQD::BOOSTER2, 1);
             db.ProgressionEvent(TQP::LEVEL, 1);
             q.MoveToRequest();
             db.MissionStateEvent(1, 1, {1, 1, 1}, {1, 2, 3}, 0, DateTime::Zero(), false);
             q.ClearAll();
             EXPECT_FALSE(q.IsAnyFieldsToSend());
             EXPECT_FALSE(q.AnyTransactionsInRequest());
             EXPECT_EQ(q.timestamp, 42);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns into the same object, so the reference passed as q shows the emptied queue.
        db.transactions = TransactionsQueue();
        c.run(db, db.transactions);
    }
}

TEST_F(DatabaseManagerTest, AcceptedEventsWriteTheFileAtOnceAndUnlinkedOnesDoNothing)
{
    // A delta of 0 changes no counter but is an accepted event: the file is written.
    db.DeltaEvent(TQD::COINS, 0);
    EXPECT_TRUE(FileWritten());
    EXPECT_FALSE(db.mustSaveTransactions);
    EXPECT_FALSE(db.transactions.IsAnyFieldsToSend());

    layer.files.clear();
    ProfileManager::instance().profile.onlineProfile = false;
    // The step count also catches a file operation that would leave no file behind, which a look
    // at the files alone would miss.
    const int steps = layer.steps;
    db.DeltaEvent(TQD::COINS, 10);
    db.ProgressionEvent(TQP::LEVEL, 3);
    db.DaylyRewardStateEvent(1, 0, 0, std::vector<int32_t>(9, 0));
    db.MissionStateEvent(1, 1, {1, 1, 1}, {1, 2, 3}, 0, DateTime::Zero(), false);
    EXPECT_EQ(db.transactions, TransactionsQueue());
    EXPECT_FALSE(db.mustSaveTransactions);
    EXPECT_EQ(layer.steps, steps); // nothing touched the disk
}

TEST_F(DatabaseManagerTest, WritesThatFailAreTriedAgainAndLoggedOnce)
{
    // Placed outside the quiet block, so the lines can still be read after it has ended.
    engine::log::Capture capture;
    {
        QuietLog quiet;
        layer.down = true; // every write fails
        db.DeltaEvent(TQD::TOKENS, 3);
        db.DeltaEvent(TQD::TOKENS, 4);
        // The third failing attempt after the two events. All three together may log a single
        // line, or a full disk would fill the log frame by frame.
        db.Update();
    }
    EXPECT_FALSE(FileWritten());
    int lines = 0;
    // Adds 1 for each line that contains the text, since the comparison is worked out before the
    // addition.
    for (const auto& [level, text] : capture.Lines())
        lines += text.find("could not be saved") != std::string::npos;
    EXPECT_EQ(lines, 1);

    layer.down = false;
    // A delta of 0 triggers the write without changing the sum, so the 3 and 4 tokens from the
    // failed attempts are saved by it.
    db.DeltaEvent(TQD::TOKENS, 0); // the next change writes everything kept in memory
    EXPECT_TRUE(FileWritten());
    EXPECT_FALSE(db.mustSaveTransactions);

    // Aims the failure at the very next file step, so the event's own write fails and a later one
    // succeeds. The files are cleared as well, because the file from the write before would
    // otherwise pass for a new one.
    layer.failAt = layer.steps; // the event's write fails once; the late step writes the file
    layer.files.clear();
    {
        QuietLog quiet;
        db.DeltaEvent(TQD::COINS, 1);
    }
    // The flag stays set after the failure, and it is what makes Update write again.
    EXPECT_TRUE(db.mustSaveTransactions);
    db.Update();
    EXPECT_TRUE(FileWritten());
    EXPECT_FALSE(db.mustSaveTransactions);
}

TEST_F(DatabaseManagerTest, DiagnosticLinesOnlyBehindTheSwitch)
{
    const DateTime end = DateTime::FromParts(2026, 12, 28, 10, 0, 0);
    struct Case {
        std::function<void()> event;
        std::string line;
    };
    // The expected texts are exact, including the double space in the daily reward line and the
    // capitalised True and False. The lambdas run later, inside the loop, once the switch has its
    // value.
    const Case cases[] = {
        {[&] { db.DeltaEvent(TQD::COINS, -40); }, "DatabaseManager: delta event COINS -40"},
        {[&] { db.DeltaEvent(TQD::BOOSTER3, 2); }, "DatabaseManager: delta event BOOSTER3 2"},
        {[&] { db.ProgressionEvent(TQP::LEVEL, 12); }, "DatabaseManager: delta event LEVEL 12"},
        {[&] { db.ProgressionEvent(TQP::ANIMAL, 4); }, "DatabaseManager: delta event ANIMAL 4"},
        {[&] { db.DaylyRewardStateEvent(3, 1, 638000000000000000, {0, 5, 0, 0, 0, 0, 0, 0, 0}); },
         "DatabaseManager: dayly reward state event  3 1 638000000000000000 0,5,0,0,0,0,0,0,0"},
        {[&] { db.MissionStateEvent(4, 7, {1, 2, 3}, {5, 10, 20}, 6, end, false); },
         "DatabaseManager: mission state event 4 7 1,2,3 5,10,20 6 2026-12-28 10:00:00 False"},
        {[&] { db.MissionStateEvent(4, 7, {1, 2, 3}, {5, 10, 20}, 20, end, true); },
         "DatabaseManager: mission state event 4 7 1,2,3 5,10,20 20 2026-12-28 10:00:00 True"},
    };
    for (bool on : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            DatabaseManager::logingEnabled = on;
            // Shown in brackets in the save line, so it is set before each event.
            db.transactions.timestamp = 9;
            // A new capture for each case, so the lines of an earlier event are not counted with
            // this one's.
            engine::log::Capture capture;
            c.event();
            std::vector<std::string> lines;
            for (const auto& [level, text] : capture.Lines())
                lines.push_back(text);
            // Switched on, an event gives exactly two lines, its own first and then the save it
            // causes. Switched off, the same event must log nothing.
            if (on)
                EXPECT_EQ(lines, (std::vector<std::string>{c.line, "DatabaseManager: save transactions (9)"}));
            else
                EXPECT_TRUE(lines.empty());
        }
    }
}

} // namespace
