// The backend queue's save file: its record layout and a round trip of full and empty states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/TransactionsQueueStream.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"

namespace nrbf = platform::nrbf;

namespace {

// Gives each counter a value of its own and fills every list and state, so the comparison after
// the round trip catches a member that is dropped or exchanged with another.
TransactionsQueue FullQueue()
{
    TransactionsQueue q;
    // Negative and far outside the 32-bit range, so both the sign and the full 64-bit width have
    // to survive.
    q.timestamp = -9'000'000'000'123;
    int32_t n = 1;
    // n runs from 1 to 22 over the two calls per type: type 0 gets 1 and -2, type 10 gets 21 and
    // -22. Odd values are thus the plain counters, negative even ones the in-request counters.
    for (int32_t type = 0; type <= 10; ++type) {
        *q.Counter(static_cast<TQD>(type)) = n++;
        *q.CounterInRequest(static_cast<TQD>(type)) = -(n++);
    }
    q.animals = {5, 1, 9};
    q.levels = {12, 13};
    q.animalsInRequest = {2};
    q.levelsInRequest = {7, 8, 9, 10};
    q.daylyRewardState = DaylyRewardState(7, 3, 638'000'000'000'000'000, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // A state that is present but has an empty list must stay different from a state that is
    // absent.
    q.daylyRewardStateInRequest = DaylyRewardState(1, 0, 0, {});
    q.missionState = MissionState(9, 12, {7, 8, 9}, {5, 10, 15}, 15, 1'900'000'000'000, true);
    q.missionStateInRequest = MissionState(1, 1, {1, 2, 3}, {2, 4, 6}, 0, 0, false);
    return q;
}

TEST(TransactionsQueueStreamTest, FullAndEmptyStatesReadBackEqual)
{
    // One state of each kind is missing, on opposite sides, so an absent state must be read back
    // into its own member and not its neighbour's.
    TransactionsQueue oneSided = FullQueue();
    oneSided.daylyRewardStateInRequest.reset();
    oneSided.missionState.reset();
    for (const TransactionsQueue& queue : {TransactionsQueue(), FullQueue(), oneSided}) {
        const std::vector<uint8_t> bytes = nrbf::WriteRecord(queue, TransactionsQueueStream::QueueSchema());
        auto loaded = nrbf::ReadRecord(bytes, TransactionsQueueStream::QueueSchema());
        // The assertion has to stop the test here, because the next line dereferences the result.
        ASSERT_TRUE(loaded) << loaded.GetError().ToString();
        EXPECT_EQ(loaded->record, queue);
    }
}

// Reads the bytes with the general reader instead of the queue's schema. A wrong name or order in
// the schema would cancel out in the round trip above, but not here.
TEST(TransactionsQueueStreamTest, LayoutIsTheQueuesMembersInOrderWithListsAndStatesByReference)
{
    const std::vector<uint8_t> bytes = nrbf::WriteRecord(FullQueue(), TransactionsQueueStream::QueueSchema());
    auto graph = nrbf::Reader().Read(bytes);
    ASSERT_TRUE(graph) << graph.GetError().ToString();
    const nrbf::ClassObject* root = graph->Root()->AsClass();
    ASSERT_NE(root, nullptr);
    const nrbf::ClassMeta& meta = graph->Meta(*root);
    EXPECT_EQ(meta.name, "TransactionsQueue");
    EXPECT_EQ(graph->LibraryOf(meta), nrbf::GameLibrary::Name());

    const std::vector<std::string> counters = {"coins",    "tokens",    "powerup1", "powerup2", "powerup3", "powerup4",
                                               "powerup5", "removeAds", "booster1", "booster2", "booster3"};
    std::vector<std::string> names = {"timestamp"};
    names.insert(names.end(), counters.begin(), counters.end());
    // The in-request counters follow as a block after all plain ones; the two kinds are not
    // interleaved.
    for (const std::string& counter : counters)
        names.push_back(counter + "InRequest");
    for (const char* name : {"animals", "levels", "animalsInRequest", "levelsInRequest", "daylyRewardState",
                             "daylyRewardStateInRequest", "missionState", "missionStateInRequest"})
        names.emplace_back(name);
    // 1 timestamp, 2 x 11 counters, 4 lists and 4 states make 31. The index ranges below depend on
    // this sum.
    ASSERT_EQ(names.size(), 31u);
    EXPECT_EQ(meta.memberNames, names);

    EXPECT_EQ(meta.memberTypes[0].primitive, nrbf::PrimitiveType::INT64);
    for (size_t i = 1; i <= 22; ++i)
        EXPECT_EQ(meta.memberTypes[i].primitive, nrbf::PrimitiveType::INT32) << names[i];
    for (size_t i = 23; i <= 26; ++i) {
        EXPECT_EQ(meta.memberTypes[i].binaryType, nrbf::BinaryType::SYSTEM_CLASS) << names[i];
        // Only the start of the type name is compared; whatever follows System.Int32 is left open.
        EXPECT_NE(meta.memberTypes[i].className.find("System.Collections.Generic.List`1[[System.Int32"),
                  std::string::npos)
            << meta.memberTypes[i].className;
    }
    const char* states[] = {"DaylyRewardState", "DaylyRewardState", "MissionState", "MissionState"};
    for (size_t i = 27; i <= 30; ++i) {
        EXPECT_EQ(meta.memberTypes[i].binaryType, nrbf::BinaryType::CLASS) << names[i];
        EXPECT_EQ(meta.memberTypes[i].className, states[i - 27]);
    }

    // The nested records carry their members in order.
    std::vector<std::vector<std::string>> nested;
    // The queue holds two states of each kind, yet one entry per class is expected: the second
    // instance shares the first one's member description.
    for (const nrbf::ClassMeta& m : graph->metas)
        if (m.name == "DaylyRewardState" || m.name == "MissionState")
            nested.push_back(m.memberNames);
    const std::vector<std::vector<std::string>> expected = {
        {"day", "set", "timestamp", "granted"},
        {"missionType", "missionId", "missionRewardsSets", "missionTresholds", "actMissionValue", "missionEndTimestamp",
         "missionSuccess"},
    };
    EXPECT_EQ(nested, expected);
}

} // namespace
