// Round trips of every saved class through writer, reader and binder, and the stream layouts the
// writer chooses for them (metadata reuse, null runs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/TimeSpan.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"
#include "tests/platform/support/NrbfRecords.h"
#include "tests/platform/support/NrbfStreamBuilder.h"

using namespace platform::nrbf;
namespace t = test::nrbf;

namespace {

// Ticks are units of 100 ns counted from the start of year 1, so this is the tick count of
// 1970-01-01 and test times are written as offsets from it.
constexpr int64_t TICKS_1970 = 621355968000000000LL;

// This record feeds the round trip, the metadata count and the profile.bin seed. Changing a value
// here makes the stored seed differ, so SeedCorpusIsTheWritersOutput fails until the corpus is
// rewritten.
t::Profile SampleProfile()
{
    t::Profile p;
    p.onlineProfileId = "player-42";
    p.coins = 1234;
    p.powerups = {1, 0, 3, 0, 5};
    // The offset is 1,700,000 seconds, a little under 20 days after the base. The three timestamps
    // differ in kind as well as ticks, because both have to survive the trip.
    p.loseLiveTimestamp = {TICKS_1970 + 17'000'000'000'000LL, DateTimeValue::LOCAL};
    p.firstRunEverTimestamp = {TICKS_1970, DateTimeValue::UNSPECIFIED};
    p.missionEndTimestamp = {Format::MAX_TICKS, DateTimeValue::LOCAL};
    // Minus one hour: 36,000,000,000 ticks at ten million per second. A negative span checks that
    // the sign is kept.
    p.realPlayTime = {-36'000'000'000LL};
    p.daylyRewardGranted = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    p.lockTutorialForLevels = {8, 12};
    p.animals = {3, 1, 2};
    p.mapChests = {100};
    // Sets 143 entries, indices 0 to 994, and leaves those between at their defaults. The loop
    // indexes without resizing, so a default Profile must already hold at least 995 entries. Entry
    // 7 becomes {false, 3, 700, 2}.
    for (int i = 0; i < 1000; i += 7) {
        p.levelStats[static_cast<size_t>(i)] = {i % 2 == 0, i % 4, i * 100, i % 5};
    }
    // One set with two items brings the web-hook classes and their lists into the stream.
    // ProfileReusesClassMetadata counts on them for its seven descriptions.
    p.pendingWebhookRewards = {t::WebhookRewardsSet{{{1, 50}, {3, 2}}}};
    return p;
}

// Builds a dim x dim level with a pattern in its grids. With sparseQueue false the creatorQueue
// grid stays entirely null, which the null run test relies on; with true, dim must be at least 3
// because cell (0, 2) is written.
t::LevelDefinition SampleLevel(int dim, bool sparseQueue)
{
    t::LevelDefinition l(dim);
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // Clears the cells whose row and column sum to a multiple of five, such as (0, 0), (1,
            // 4) and (5, 5).
            l.isTile(r, c) = (r + c) % 5 != 0;
            // Gives values from -1 to 5, so negative ids are covered too. For dim 8, cell (0, 0)
            // holds -1 and cell (1, 0) holds 8 % 7 - 1 = 0.
            l.chipId(r, c) = (r * dim + c) % 7 - 1;
            l.jellyBlobLevel(r, c) = r == c ? 302 : 0;
        }
        l.chipCreator(0, r) = true;
    }
    // Covers the three states of a queue cell: a filled list, an empty list and null. Empty and
    // null must stay distinct after reading. The last cell is set so that a run of nulls ends in a
    // value rather than at the end of the grid.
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
    // The first bytes are kept as the reference for the second write at the end, which catches
    // differences that the record's own operator== might not see.
    const std::vector<uint8_t> bytes = WriteRecord(record, schema);
    auto loaded = ReadRecord(bytes, schema);
    // ASSERT_TRUE returns from this helper alone, so the loop in EveryClassRoundTrips still goes
    // on to its next case.
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    EXPECT_TRUE(loaded->record == record);
    // ABSENT alone fails here. A member that was written as null passes, which records with unset
    // optional members need.
    for (const auto& [name, presence] : loaded->report.Members()) {
        EXPECT_NE(presence, Presence::ABSENT) << name;
    }
    // Writing what was read gives the same bytes.
    EXPECT_EQ(WriteRecord(loaded->record, schema), bytes);
}

// Each case works on another record type and so on another instantiation of ExpectRoundTrip.
// Wrapping the call in a std::function lets them share one table.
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
             // Sets some state members and leaves others at their defaults, so one stream mixes
             // present and unset nested records. The negative coins value checks the sign.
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
        // Adds the case name to failures reported inside ExpectRoundTrip, which otherwise show the
        // same lines for all cases.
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
    // Records that reuse a description do not add to metas, so this number stays small however
    // many objects there are.
    counts[2] = static_cast<int>(graph->metas.size());
    for (const auto& o : graph->objects) {
        // AsClass() gives null for objects that are not class records, such as arrays, and those
        // are left out of the count.
        counts[0] += o.AsClass() != nullptr ? 1 : 0;
    }
    return counts;
}

// The size bound follows from the per-entry cost: 9 bytes for ClassWithId, 13 for one bool and
// three ints, and 5 for the reference make 27. A thousand entries take about 27,000 bytes, which
// leaves some 5,000 for the rest. Repeating the full description per entry would break the bound.
TEST(SchemaTest, ProfileReusesClassMetadata)
{
    const auto bytes = WriteRecord(SampleProfile(), t::ProfileSchema());
    const auto counts = RecordCounts(bytes);
    // Over a thousand class records from seven descriptions: Profile, LevelStats, List<int>, the
    // web-hook set and item classes and their two lists.
    EXPECT_EQ(counts[2], 7);
    // The levelStats entries alone account for about a thousand class records; the root, the lists
    // and the web-hook objects push the count above that.
    EXPECT_GT(counts[0], 1000);
    // A reused LevelStats costs 27 bytes (ClassWithId, its values and the reference to it).
    EXPECT_LT(bytes.size(), 32'000u);
}

// The two board sizes fall on either side of the one-byte count. 16 x 16 gives 256 nulls, one more
// than a byte can hold, so the four-byte form is needed; 8 x 8 gives 64, which fits the short
// form.
TEST(SchemaTest, AllNullQueueGridIsOneNullRun)
{
    const auto bytes = WriteRecord(SampleLevel(16, false), t::LevelDefinitionSchema());
    // ObjectNullMultiple with count 256 = 0E 00 01 00 00.
    const std::vector<uint8_t> run = {0x0E, 0x00, 0x01, 0x00, 0x00};
    // The search accepts the run at any offset, so the test does not depend on where the grid lies
    // in the stream.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), run.begin(), run.end()), bytes.end());
    const auto small = WriteRecord(SampleLevel(8, false), t::LevelDefinitionSchema());
    // 64 nulls: ObjectNullMultiple256 = 0D 40.
    const std::vector<uint8_t> run64 = {0x0D, 0x40};
    EXPECT_NE(std::search(small.begin(), small.end(), run64.begin(), run64.end()), small.end());
}

// The fuzz target's seed corpus is the writer's output for these records. NRBF_WRITE_CORPUS=1
// rewrites it after a deliberate change of the writer.
TEST(SchemaTest, SeedCorpusIsTheWritersOutput)
{
    // The queue carries one nested state and a single level, which gives the fuzzer a nested class
    // without a large input.
    t::TransactionsQueue queue;
    queue.levels = {5};
    queue.missionState = t::MissionState{2, 7, {1, 2, 3}, {10, 20, 30}, 15, 1'700'000'000'000LL, true};
    t::Profile small;
    // Cuts levelStats to three entries so that this seed stays short, while profile.bin covers the
    // full length.
    small.levelStats.resize(3);
    small.pendingWebhookRewards = {t::WebhookRewardsSet{{{1, 50}, {3, 2}}}};
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"analytics.bin", WriteRecord(t::AnalyticsProfile{true, false, false, 2}, t::AnalyticsProfileSchema(), "GameCode")},
        {"notifications.bin", WriteRecord(t::LocalNotificationsIds{{7, 9}}, t::LocalNotificationsIdsSchema(), "GameCode")},
        {"level8.bin", WriteRecord(SampleLevel(8, true), t::LevelDefinitionSchema())},
        {"level16.bin", WriteRecord(SampleLevel(16, false), t::LevelDefinitionSchema())},
        {"transactions.bin", WriteRecord(queue, t::TransactionsQueueSchema())},
        {"profile-small.bin", WriteRecord(small, t::ProfileSchema())},
        {"profile.bin", WriteRecord(SampleProfile(), t::ProfileSchema())},
    };
    const std::filesystem::path folder = std::filesystem::path(GAME_SOURCE_DIR) / "fuzz/corpus/NrbfReaderFuzz";
    // What counts is whether the variable is set. Its value is not looked at, so setting it to 0
    // rewrites the corpus as well.
    const bool rewrite = std::getenv("NRBF_WRITE_CORPUS") != nullptr;
    for (const auto& [name, bytes] : seeds) {
        const auto path = folder / name;
        if (rewrite) {
            std::filesystem::create_directories(folder);
            // Binary mode keeps the platform from translating newline bytes. The stream is a
            // temporary that closes at the end of this statement, so the data is on file before it
            // is opened for reading below.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        }
        // A missing file is not reported on its own: the stream fails to open, stored comes out
        // empty and the comparison below fails with the stale message.
        std::ifstream in(path, std::ios::binary);
        // istreambuf_iterator takes raw characters without skipping whitespace. The extra
        // parentheses around the first argument stop the line from being parsed as a function
        // declaration.
        const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes) << name << " is stale: run with NRBF_WRITE_CORPUS=1";
    }
}

// A record with one member of each kind, and older, newer and reordered descriptions of it.
struct Part {
    int32_t value = 0;
    // Small's defaulted comparison needs this one, because it compares an optional Part and a
    // vector of Part.
    bool operator==(const Part&) const = default;
};

struct Small {
    int32_t number = 0;
    std::string text;
    std::vector<int32_t> array;
    std::vector<int32_t> list;
    std::optional<Part> part;
    std::vector<Part> parts;
    DateTimeValue when;
    bool operator==(const Small&) const = default;
};

const Schema<Part>& PartSchema()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid for the schemas that take it.
    static const auto schema = Schema<Part>("Part").Int32("value", &Part::value);
    return schema;
}

// Describes the members of Small in declared order or in reverse. The order in which members are
// added is the order they take in the stream, and array gets a fixed length of 3.
Schema<Small> FullSchema(bool reversed)
{
    Schema<Small> s("Small");
    // Holding the additions as functions makes their order something std::reverse can change. They
    // capture s by reference, so they must run before s is returned.
    std::vector<std::function<void()>> adds = {
        [&] { s.Int32("number", &Small::number); },
        [&] { s.String("text", &Small::text); },
        [&] { s.Int32Array("array", &Small::array, 3); },
        [&] { s.Int32List("list", &Small::list); },
        [&] { s.Nested("part", &Small::part, PartSchema()); },
        [&] { s.ClassList("parts", &Small::parts, PartSchema()); },
        [&] { s.DateTime("when", &Small::when); },
    };
    if (reversed) {
        std::reverse(adds.begin(), adds.end());
    }
    for (auto& add : adds) {
        add();
    }
    return s;
}

// Uses the same class name as FullSchema but a single member. It plays the older writer in one
// test and the older reader in another.
Schema<Small> OldSchema()
{
    return Schema<Small>("Small").Int32("number", &Small::number);
}

// Every member differs from its default, so a member lost or skipped in binding shows up in the
// comparison.
Small FullSmall()
{
    return Small{42, "text", {1, 2, 3}, {4, 5}, Part{6}, {Part{7}, Part{8}}, {TICKS_1970, DateTimeValue::LOCAL}};
}

TEST(SchemaTest, OlderAndNewerStreamsBind)
{
    {
        SCOPED_TRACE("members absent from an older stream read as zero, empty or null");
        // The values other than number are there to be dropped: OldSchema does not write them, so
        // none of them may appear in the loaded record.
        const Small old{42, "lost", {9}, {9}, Part{9}, {Part{9}}, {5, 2}};
        auto loaded = ReadRecord(WriteRecord(old, OldSchema()), FullSchema(false));
        ASSERT_TRUE(loaded) << loaded.GetError().ToString();
        // The absent array reads as three zeros rather than empty because its schema fixes the
        // length at 3. The list has no fixed length and stays empty.
        EXPECT_EQ(loaded->record, (Small{42, "", {0, 0, 0}, {}, std::nullopt, {}, {}}));
        EXPECT_EQ(loaded->report.Of("number"), Presence::PRESENT);
        for (const char* name : {"text", "array", "list", "part", "parts", "when"}) {
            EXPECT_TRUE(loaded->report.Absent(name)) << name;
        }
    }
    {
        SCOPED_TRACE("unknown members of every kind are skipped");
        // The old schema knows number alone, yet the stream still holds the string, arrays, nested
        // record and lists, which must be parsed and then left unbound.
        auto loaded = ReadRecord(WriteRecord(FullSmall(), FullSchema(false)), OldSchema());
        ASSERT_TRUE(loaded) << loaded.GetError().ToString();
        EXPECT_EQ(loaded->record.number, 42);
    }
    {
        SCOPED_TRACE("members in another order");
        // Written in reverse and read in declared order, so this passes only if members are
        // matched by name and not by position.
        auto loaded = ReadRecord(WriteRecord(FullSmall(), FullSchema(true)), FullSchema(false));
        ASSERT_TRUE(loaded) << loaded.GetError().ToString();
        EXPECT_EQ(loaded->record, FullSmall());
    }
    {
        SCOPED_TRACE("bytes after MessageEnd are ignored");
        auto bytes = WriteRecord(FullSmall(), FullSchema(false));
        // The appended 0B is the MessageEnd record type and FF is no record type at all. A reader
        // that went on past the first MessageEnd would trip over them.
        bytes.insert(bytes.end(), {0x00, 0xFF, 0x05, 0x0B});
        auto loaded = ReadRecord(bytes, FullSchema(false));
        ASSERT_TRUE(loaded) << loaded.GetError().ToString();
        EXPECT_EQ(loaded->record, FullSmall());
    }
    {
        SCOPED_TRACE("a null member is reported as null");
        Small none = FullSmall();
        none.part.reset();
        auto loaded = ReadRecord(WriteRecord(none, FullSchema(false)), FullSchema(false));
        ASSERT_TRUE(loaded);
        // Null tells a member stored as null, and Missing holds for it as well. A list that was
        // stored with content is not Missing.
        EXPECT_TRUE(loaded->report.Null("part"));
        EXPECT_TRUE(loaded->report.Missing("part"));
        EXPECT_FALSE(loaded->report.Missing("list"));
    }
}

// Layouts a standard framework writer may produce and ours does not.
TEST(SchemaTest, OtherValidLayoutsBind)
{
    const std::string list = Format::Int32ListName();
    // The fields of a List<int> as the stream stores them: the backing array, the count in use and
    // a version number. Type code 8 is Int32.
    const auto listMembers = std::vector<t::MemberSpec>{t::PrimArray("_items", 8), t::Prim("_size", 8), t::Prim("_version", 8)};
    // Starts a stream up to the point where the root's one member, list, is expected, so each case
    // continues with that value. The builder is returned by value and cases do not affect one
    // another.
    auto head = [&] {
        t::StreamBuilder b;
        b.Header().Library(2, "GameCode").Class(1, "LocalNotificationsIds", {t::SysClass("list", list)}, 2);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<int32_t> expected;
    };
    // The loaded list must depend on _items and _size alone. In the first case the array has four
    // elements but _size is 2, so the trailing zeros are dropped; in the second _version is 5 and
    // has no effect. The single BinaryArray spells out its header by hand: record type 7, id 4,
    // array type 0, rank 1, length 1 and Int32 elements. Objects may come before the records that
    // refer to them, and a null list reads as an empty vector.
    const Case cases[] = {
        {"capacity larger than _size", head().Ref(3).Int32ListHead(3, 4, 2).Int32Array(4, {7, 9, 0, 0}).End(), {7, 9}},
        {"inline list and items", head().Class(3, list, listMembers, 0).Int32Array(4, {7, 9}).I32(2).I32(5).End(), {7, 9}},
        {"objects before the root", t::StreamBuilder().Header(1).Library(2, "GameCode").Int32Array(4, {7, 9}).Int32ListHead(3, 4, 2)
                                        .Class(1, "LocalNotificationsIds", {t::SysClass("list", list)}, 2).Ref(3).End(),
         {7, 9}},
        {"items as a single BinaryArray", head().Ref(3).Int32ListHead(3, 4, 1).U8(7).I32(4).U8(0).I32(1).I32(1).Hex("00 08").I32(7).End(),
         {7}},
        {"list of another core library", head().Ref(3)
                                             .Class(3, "System.Collections.Generic.List`1[[System.Int32, System.Private.CoreLib]]", listMembers, 0)
                                             .Ref(4).I32(1).I32(0).Int32Array(4, {3}).End(),
         {3}},
        {"list typed as Object", t::StreamBuilder().Header().Library(2, "GameCode").Class(1, "LocalNotificationsIds", {t::Obj("list")}, 2)
                                     .Ref(3).Int32ListHead(3, 4, 1).Int32Array(4, {8}).End(),
         {8}},
        {"null list", head().Null().End(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = ReadRecord(c.bytes, t::LocalNotificationsIdsSchema());
        ASSERT_TRUE(loaded) << loaded.GetError().ToString();
        EXPECT_EQ(loaded->record.list, c.expected);
    }
}

TEST(SchemaTest, SharedReferencesAreCopied)
{
    struct Two {
        std::vector<int32_t> a, b;
    };
    const auto schema = Schema<Two>("Two").Int32List("a", &Two::a).Int32List("b", &Two::b);
    const std::string list = Format::Int32ListName();
    // Both members refer to object 3, so the binder meets the same list twice. Had it moved the
    // elements out for a, nothing would be left for b.
    const std::vector<uint8_t> bytes = t::StreamBuilder()
                                           .Header().Library(2, "GameCode")
                                           .Class(1, "Two", {t::SysClass("a", list), t::SysClass("b", list)}, 2)
                                           .Ref(3).Ref(3).Int32ListHead(3, 4, 2).Int32Array(4, {1, 2}).End();
    auto loaded = ReadRecord(bytes, schema);
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    // Changing a after the read shows that b holds its own elements and keeps {1, 2}.
    loaded->record.a.push_back(3);
    EXPECT_EQ(loaded->record.b, (std::vector<int32_t>{1, 2}));
}

TEST(SchemaTest, ReferenceCyclesAreRejected)
{
    struct Node {
        std::unique_ptr<Node> next;
    };
    // The inner schema has no members, so binding would stop after one step anyway. The expected
    // error therefore comes from meeting object 1 again and not from running too deep.
    const auto leaf = Schema<Node>("Node");
    const auto schema = Schema<Node>("Node").Nested("next", &Node::next, leaf);
    // The member next of object 1 refers back to object 1, the shortest possible cycle.
    const std::vector<uint8_t> bytes =
        t::StreamBuilder().Header().Library(2, "GameCode").Class(1, "Node", {t::Cls("next", "Node", 2)}, 2).Ref(1).End();
    auto loaded = ReadRecord(bytes, schema);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.GetError().message.find("reference cycle through object 1"), std::string::npos);
}

TEST(SchemaTest, DateTimeKindsAndLibraryNames)
{
    // Kind 3 ("local, ambiguous daylight time") reads as local.
    const auto schema = Schema<Small>("Small").DateTime("when", &Small::when);
    // The top two bits of the 64-bit value hold the kind and the rest the ticks:
    // 0xC000000000000000 sets kind 3 and leaves 12345 ticks. Type code 13 is DateTime.
    const std::vector<uint8_t> bytes = t::StreamBuilder()
                                           .Header().Library(2, "Renamed, Version=2.0.0.0")
                                           .Class(1, "Small", {t::Prim("when", 13)}, 2)
                                           .I64(static_cast<int64_t>(0xC000000000000000ULL | 12345))
                                           .End();
    // Must exist before ReadRecord runs, because the library name is checked in what is logged
    // during the read.
    engine::log::Capture capture;
    auto loaded = ReadRecord(bytes, schema);
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    EXPECT_EQ(loaded->record.when, (DateTimeValue{12345, DateTimeValue::LOCAL}));
    // The library's name does not stop the bind; the read succeeds and the name turns up in the
    // log.
    EXPECT_TRUE(capture.Contains("Renamed, Version=2.0.0.0"));
}

TEST(SchemaTest, FixedShapesAreRestoredAfterReading)
{
    // A level whose optional members are all null reads with every array at its documented size.
    const std::vector<uint8_t> bytes = t::StreamBuilder()
                                           .Header().Library(2, "GameCode")
                                           .Class(1, "LevelDefinition",
                                                  {t::Prim("boardDim", 8), t::SysClass("isTile", "System.Boolean[,]"),
                                                   t::PrimArray("objective1", 8), t::PrimArray("monsterParams", 8)},
                                                  2)
                                           .I32(9).Null().Ref(3).Null().Int32Array(3, {5}).End();
    // Three situations meet in this stream: isTile and monsterParams are stored as null,
    // objective1 is stored with one element, and members such as objective2 and creatorQueue are
    // not described at all.
    auto loaded = ReadRecord(bytes, t::LevelDefinitionSchema());
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    const auto& level = loaded->record;
    // The side comes from boardDim, which is 9 here, so a null grid still gets 9 x 9 cells, all
    // false.
    EXPECT_EQ(level.isTile, Grid<bool>(9, 9));
    EXPECT_EQ(level.creatorQueue.Rows(), 9);
    EXPECT_FALSE(level.creatorQueue(8, 8).has_value());
    // A short array keeps its elements and is filled up with zeros, so {5} becomes {5, 0}.
    EXPECT_EQ(level.objective1, (std::vector<int32_t>{5, 0}));
    EXPECT_EQ(level.objective2, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(level.monsterParams, (std::array<int32_t, 6>{}));
    // Filling in a default does not change the report. Callers can still tell a member stored as
    // null from one the stream never described.
    EXPECT_TRUE(loaded->report.Null("isTile"));
    EXPECT_TRUE(loaded->report.Absent("chipId"));
    // And a profile whose levelStats hold nulls gets fresh records in their place.
    t::Profile profile;
    profile.levelStats.resize(2);
    profile.levelStats[1].stars = 3;
    auto p = ReadRecord(WriteRecord(profile, t::ProfileSchema()), t::ProfileSchema());
    ASSERT_TRUE(p);
    // Two entries were written, and reading brings the list up to 1000 while the entry at index 1
    // keeps its stars.
    EXPECT_EQ(p->record.levelStats.size(), 1000u);
    EXPECT_EQ(p->record.levelStats[1].stars, 3);
}

TEST(SchemaTest, AfterReadHookCanRejectAndRepair)
{
    // The hook runs once the members are bound and may change the record. An empty string accepts
    // it; other text makes ReadRecord fail with that text behind the schema name, as in "Small:
    // negative number".
    auto schema = Schema<Small>("Small").Int32("number", &Small::number).AfterRead([](Small& s, const BindReport& report) -> std::string {
        // The report is needed here because an absent number reads as 0, the same as a stored
        // zero.
        if (report.Absent("number")) {
            s.number = 7;
        }
        return s.number < 0 ? "negative number" : "";
    });
    // Writes with a schema that has no members, so number is absent and the hook sets it to 7.
    auto repaired = ReadRecord(WriteRecord(Small{}, Schema<Small>("Small")), schema);
    ASSERT_TRUE(repaired);
    EXPECT_EQ(repaired->record.number, 7);
    Small negative;
    negative.number = -1;
    // The same schema writes the negative record without complaint, since the hook takes effect on
    // reading.
    auto rejected = ReadRecord(WriteRecord(negative, schema), schema);
    ASSERT_FALSE(rejected);
    EXPECT_NE(rejected.GetError().message.find("Small: negative number"), std::string::npos);
}

// A grid type of another layer (Values() rather than Cells()) binds the same way.
template <class T>
class OtherGrid {
public:
    OtherGrid() = default;
    // In the initialisers the names in parentheses are the parameters, which hide the members. The
    // cells start value-initialised: false, 0 or an empty optional.
    OtherGrid(int rows, int columns) : rows(rows), columns(columns), cells(static_cast<size_t>(rows * columns)) {}
    int Rows() const { return rows; }
    int Columns() const { return columns; }
    // For bool this is the packed std::vector<bool>, whose elements are proxies, so code that
    // binds through Values() cannot take a bool& to a cell.
    std::vector<T>& Values() { return cells; }
    const std::vector<T>& Values() const { return cells; }
    bool operator==(const OtherGrid&) const = default;

private:
    int rows = 0;
    int columns = 0;
    std::vector<T> cells;
};

TEST(SchemaTest, OtherGridTypesBind)
{
    // dim must match the sides of the grids, because the schema below names it as the size of all
    // three.
    struct Board {
        int dim = 2;
        OtherGrid<bool> tiles{2, 2};
        OtherGrid<int> ids{2, 2};
        OtherGrid<std::optional<std::vector<int>>> queues{2, 2};
    };
    const auto schema = Schema<Board>("Board")
                            .Int32("dim", &Board::dim)
                            .BooleanGrid("tiles", &Board::tiles, &Board::dim)
                            .Int32Grid("ids", &Board::ids, &Board::dim)
                            .Int32ListGrid("queues", &Board::queues, &Board::dim);
    Board board;
    board.tiles.Values() = {true, false, false, true};
    board.ids.Values() = {1, 2, 3, 4};
    // One queue is set and the other three stay null, so the grid mixes both states.
    board.queues.Values()[2] = std::vector<int>{5};
    auto loaded = ReadRecord(WriteRecord(board, schema), schema);
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    EXPECT_EQ(loaded->record.tiles, board.tiles);
    EXPECT_EQ(loaded->record.ids, board.ids);
    EXPECT_EQ(loaded->record.queues, board.queues);
}

TEST(SchemaTest, ClockTypesBindDirectly)
{
    struct Times {
        platform::DateTime local;
        platform::DateTime plain;
        platform::TimeSpan played;
        bool operator==(const Times&) const = default;
    };
    const auto schema = Schema<Times>("Times")
                            .DateTime("local", &Times::local)
                            .DateTime("plain", &Times::plain)
                            .TimeSpan("played", &Times::played);
    // The one-argument DateTime has the kind UNSPECIFIED, which the check on plain below confirms
    // after the trip.
    const Times times{platform::DateTime(TICKS_1970 + 5, platform::DateTimeKind::LOCAL), platform::DateTime(77),
                      platform::TimeSpan(-123)};
    const auto bytes = WriteRecord(times, schema);
    auto loaded = ReadRecord(bytes, schema);
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    EXPECT_EQ(loaded->record.local.Ticks(), TICKS_1970 + 5);
    EXPECT_EQ(loaded->record.local.Kind(), platform::DateTimeKind::LOCAL);
    EXPECT_EQ(loaded->record.plain.Kind(), platform::DateTimeKind::UNSPECIFIED);
    EXPECT_EQ(loaded->record.played.Ticks(), -123);
    // The same bytes as the stream layer's own value types.
    struct Plain {
        DateTimeValue local, plain;
        TimeSpanValue played;
    };
    // The class name and member names repeat those of the first schema. They are part of the
    // stream, so any difference would break the byte comparison.
    const auto plainSchema = Schema<Plain>("Times")
                                 .DateTime("local", &Plain::local)
                                 .DateTime("plain", &Plain::plain)
                                 .TimeSpan("played", &Plain::played);
    EXPECT_EQ(WriteRecord(Plain{{TICKS_1970 + 5, DateTimeValue::LOCAL}, {77, 0}, {-123}}, plainSchema), bytes);
}

TEST(SchemaTest, MissingGridsAreMadeOnlyWithinTheLimits)
{
    struct Board {
        int32_t dim = 0;
        Grid<std::optional<std::vector<int32_t>>> queues;
    };
    const auto schema = Schema<Board>("Board").Int32("dim", &Board::dim).Int32ListGrid("queues", &Board::queues, &Board::dim);
    // A made grid counts against what a stream of this length may make; a larger budget allows more.
    ReadOptions roomy;
    // Room for two grids of 1024 x 1024, which is 1,048,576 cells each.
    roomy.limits.boundElementsAllowance = 2 * 1'048'576;
    struct Case {
        int32_t dim;
        bool roomy;
        bool ok;
    };
    // 64 x 64 is 4,096 cells and fits the default budget; 1024 x 1024 needs the larger one. A side
    // of 1025 gives 1,050,625 cells, well under the raised budget of 2,097,152, yet is refused, so
    // a separate size limit holds whatever the budget. A negative side fails as well.
    for (const auto& [dim, large, ok] : std::vector<Case>{
             {64, false, true}, {1024, false, false}, {1024, true, true}, {1025, true, false}, {-1, false, false}}) {
        SCOPED_TRACE(dim);
        // The stream describes dim and nothing else, so the queues grid has to be made from dim
        // alone.
        const std::vector<uint8_t> bytes =
            t::StreamBuilder().Header().Library(2, "GameCode").Class(1, "Board", {t::Prim("dim", 8)}, 2).I32(dim).End();
        auto loaded = ReadRecord(bytes, schema, large ? roomy : ReadOptions{});
        EXPECT_EQ(loaded.HasValue(), ok);
        if (ok) {
            EXPECT_EQ(loaded->record.queues.Rows(), dim);
        }
    }
}

// Shared references are copied on bind, so a small stream naming one big list many times must not
// make the binder copy it without end.
TEST(SchemaTest, CopiesOfSharedObjectsAreBounded)
{
    struct Inner {
        std::vector<int32_t> list;
    };
    struct Outer {
        std::vector<Inner> inners;
    };
    const auto inner = Schema<Inner>("Inner").Int32List("list", &Inner::list);
    const auto outer = Schema<Outer>("Outer").ClassList("inners", &Outer::inners, inner);
    // An outer list of n references to one Inner whose list holds n ints: n * n elements to copy.
    auto stream = [](int n) {
        // Object ids: 1 is the Outer, 3 its list, 4 that list's item array, 5 the shared Inner, 6
        // its int list and 7 the ints.
        const std::string list = Format::Int32ListName();
        const std::string inners = Format::ListName("Inner", "GameCode");
        t::StreamBuilder b;
        b.Header().Library(2, "GameCode").Class(1, "Outer", {t::SysClass("inners", inners)}, 2).Ref(3);
        b.Class(3, inners, {t::Cls("_items", "Inner[]", 2), t::Prim("_size", 8), t::Prim("_version", 8)}, 0).Ref(4).I32(n).I32(0);
        // A BinaryArray header written by hand: record type 7, id 4, single array, rank 1, length
        // n, then element type 4 for a class, followed by its name and library id.
        b.U8(7).I32(4).U8(0).I32(1).I32(n).U8(4).Lps("Inner").I32(2);
        for (int i = 0; i < n; ++i) {
            b.Ref(5);
        }
        b.Class(5, "Inner", {t::SysClass("list", list)}, 2).Ref(6).Int32ListHead(6, 7, n).Int32Array(7, std::vector<int32_t>(static_cast<size_t>(n), 1));
        return b.End().Bytes();
    };
    // 100 x 100 is 10,000 copied elements, which must still bind, so ordinary sharing is not
    // refused.
    auto few = ReadRecord(stream(100), outer);
    ASSERT_TRUE(few) << few.GetError().ToString();
    EXPECT_EQ(few->record.inners.size(), 100u);
    EXPECT_EQ(few->record.inners[99].list.size(), 100u);
    // 20,000 x 20,000 asks for 400 million copied ints from a stream of roughly 180 KB: 5 bytes
    // per reference and 4 per int. The read must end in an error instead of making those copies.
    auto many = ReadRecord(stream(20000), outer);
    ASSERT_FALSE(many);
    EXPECT_NE(many.GetError().message.find("binding copies more than"), std::string::npos);
}

} // namespace
