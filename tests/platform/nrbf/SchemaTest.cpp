// Round trips of every saved class through writer, reader and binder, and the stream layouts the
// writer chooses for them (metadata reuse, null runs).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"
#include "tests/platform/support/NrbfRecords.h"

using namespace platform::nrbf;
namespace t = test::nrbf;

namespace {

constexpr int64_t TICKS_1970 = 621355968000000000LL;

t::Profile SampleProfile()
{
    t::Profile p;
    p.onlineProfileId = "player-42";
    p.coins = 1234;
    p.powerups = {1, 0, 3, 0, 5};
    p.loseLiveTimestamp = {TICKS_1970 + 17'000'000'000'000LL, DateTimeValue::LOCAL};
    p.firstRunEverTimestamp = {TICKS_1970, DateTimeValue::UNSPECIFIED};
    p.missionEndTimestamp = {Format::MAX_TICKS, DateTimeValue::LOCAL};
    p.realPlayTime = {-36'000'000'000LL};
    p.daylyRewardGranted = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    p.lockTutorialForLevels = {8, 12};
    p.animals = {3, 1, 2};
    p.mapChests = {100};
    for (int i = 0; i < 1000; i += 7) {
        p.levelStats[static_cast<size_t>(i)] = {i % 2 == 0, i % 4, i * 100, i % 5};
    }
    p.pendingWebhookRewards = {t::WebhookRewardsSet{{{1, 50}, {3, 2}}}};
    return p;
}

t::LevelDefinition SampleLevel(int dim, bool sparseQueue)
{
    t::LevelDefinition l(dim);
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            l.isTile(r, c) = (r + c) % 5 != 0;
            l.chipId(r, c) = (r * dim + c) % 7 - 1;
            l.jellyBlobLevel(r, c) = r == c ? 302 : 0;
        }
        l.chipCreator(0, r) = true;
    }
    if (sparseQueue) {
        l.creatorQueue(0, 1) = std::vector<int32_t>{1, 2, 805};
        l.creatorQueue(0, 2) = std::vector<int32_t>{};
        l.creatorQueue(dim - 1, dim - 1) = std::vector<int32_t>{813};
    }
    l.availableChips = {1, 2, 3, 4, 5};
    l.objective1 = {3, 40};
    l.moves = 25;
    l.star3 = 9000;
    l.generateThiefs = true;
    l.thiefsPropability = 0.125f;
    l.thiefsParams = {2, 5};
    l.monsterParams = {1, 2, 3, 40, 5, 3};
    return l;
}

template <class T>
void ExpectRoundTrip(const T& record, const Schema<T>& schema)
{
    const std::vector<uint8_t> bytes = WriteRecord(record, schema);
    auto loaded = ReadRecord(bytes, schema);
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    EXPECT_TRUE(loaded->record == record);
    for (const auto& [name, presence] : loaded->report.Members()) {
        EXPECT_NE(presence, Presence::ABSENT) << name;
    }
    // Writing what was read gives the same bytes.
    EXPECT_EQ(WriteRecord(loaded->record, schema), bytes);
}

struct RoundTripCase {
    const char* name;
    std::function<void()> run;
};

TEST(SchemaTest, EveryClassRoundTrips)
{
    const RoundTripCase cases[] = {
        {"Profile", [] { ExpectRoundTrip(SampleProfile(), t::ProfileSchema()); }},
        {"new Profile", [] { ExpectRoundTrip(t::Profile{}, t::ProfileSchema()); }},
        {"LevelDefinition 8x8 sparse queue", [] { ExpectRoundTrip(SampleLevel(8, true), t::LevelDefinitionSchema()); }},
        {"LevelDefinition 16x16 no queue", [] { ExpectRoundTrip(SampleLevel(16, false), t::LevelDefinitionSchema()); }},
        {"TransactionsQueue without states", [] { ExpectRoundTrip(t::TransactionsQueue{}, t::TransactionsQueueSchema()); }},
        {"TransactionsQueue with states",
         [] {
             t::TransactionsQueue q;
             q.timestamp = 1'700'000'000'000LL;
             q.coins = -20;
             q.booster3InRequest = 4;
             q.levels = {1, 2, 3};
             q.levelsInRequest = {4};
             q.daylyRewardState = t::DaylyRewardState{3, 1, TICKS_1970, {1, 1, 2, 0, 0, 0, 0, 0, 0}};
             q.missionStateInRequest = t::MissionState{2, 7, {1, 2, 3}, {10, 20, 30}, 15, 1'700'000'000'000LL, true};
             ExpectRoundTrip(q, t::TransactionsQueueSchema());
         }},
        {"AnalyticsProfile", [] { ExpectRoundTrip(t::AnalyticsProfile{false, true, true, 1}, t::AnalyticsProfileSchema()); }},
        {"LocalNotificationsIds", [] { ExpectRoundTrip(t::LocalNotificationsIds{{0, 5, 2'000'000'000}}, t::LocalNotificationsIdsSchema()); }},
        {"empty LocalNotificationsIds", [] { ExpectRoundTrip(t::LocalNotificationsIds{}, t::LocalNotificationsIdsSchema()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// Counts the records of each type in a stream the writer produced.
std::vector<int> RecordCounts(const std::vector<uint8_t>& bytes)
{
    auto graph = Reader().Read(bytes);
    EXPECT_TRUE(graph);
    std::vector<int> counts(3, 0); // class records, unused, class descriptions
    counts[2] = static_cast<int>(graph->metas.size());
    for (const auto& o : graph->objects) {
        counts[0] += o.AsClass() != nullptr ? 1 : 0;
    }
    return counts;
}

TEST(SchemaTest, ProfileReusesClassMetadata)
{
    const auto bytes = WriteRecord(SampleProfile(), t::ProfileSchema());
    const auto counts = RecordCounts(bytes);
    // Over a thousand class records from seven descriptions: Profile, LevelStats, List<int>, the
    // web-hook set and item classes and their two lists.
    EXPECT_EQ(counts[2], 7);
    EXPECT_GT(counts[0], 1000);
    // A reused LevelStats costs 27 bytes (ClassWithId, its values and the reference to it).
    EXPECT_LT(bytes.size(), 32'000u);
}

TEST(SchemaTest, AllNullQueueGridIsOneNullRun)
{
    const auto bytes = WriteRecord(SampleLevel(16, false), t::LevelDefinitionSchema());
    // ObjectNullMultiple with count 256 = 0E 00 01 00 00.
    const std::vector<uint8_t> run = {0x0E, 0x00, 0x01, 0x00, 0x00};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), run.begin(), run.end()), bytes.end());
    const auto small = WriteRecord(SampleLevel(8, false), t::LevelDefinitionSchema());
    // 64 nulls: ObjectNullMultiple256 = 0D 40.
    const std::vector<uint8_t> run64 = {0x0D, 0x40};
    EXPECT_NE(std::search(small.begin(), small.end(), run64.begin(), run64.end()), small.end());
}

} // namespace
