// The hardened reader: every damaged or hostile layout is refused with a clear message and an offset,
// never a crash; every proper prefix of a valid stream is refused.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Record.h"
#include "tests/platform/support/NrbfBytes.h"
#include "tests/platform/support/NrbfRecords.h"
#include "tests/platform/support/NrbfStreamBuilder.h"

using namespace platform::nrbf;
namespace t = test::nrbf;
using t::StreamBuilder;

namespace {

// NotificationsHead uses this name as the declared type of the member, and the hand-written list
// records use it as their class name, so the two sides agree.
const std::string LIST = Format::Int32ListName();

// The four members that AnalyticsProfile's schema knows, in stream order. The second argument is
// the primitive type code: 1 for a Boolean of one byte, 8 for an Int32 of four. Values carry no
// names in the stream, so whoever appends them must keep to this order and these widths.
std::vector<t::MemberSpec> AnalyticsMembers()
{
    return {t::Prim("first5MinutesReported", 1), t::Prim("first10MinutesReported", 1), t::Prim("first15MinutesReported", 1),
            t::Prim("experiment", 8)};
}

// An AnalyticsProfile with one more member; its value is appended by the caller, then MessageEnd.
StreamBuilder AnalyticsWith(const t::MemberSpec& extra)
{
    // The extra member goes last, so the stream stops exactly where its value is due and the next
    // record or bytes the caller appends are taken as that value. Ending the stream at once leaves
    // the object unfinished, which is itself one of the cases below.
    auto members = AnalyticsMembers();
    members.push_back(extra);
    StreamBuilder b;
    // Three Boolean bytes and a little-endian Int32: true, false, false and 2.
    b.Header().Library(2, "GameCode").Class(1, "AnalyticsProfile", members, 2).Hex("01 00 00 02000000");
    return b;
}

// The object is complete here but MessageEnd is not written. Callers either add more top-level
// records or call End; passing the builder on as it is gives the "no MessageEnd" case.
StreamBuilder Analytics()
{
    StreamBuilder b;
    b.Header().Library(2, "GameCode").Class(1, "AnalyticsProfile", AnalyticsMembers(), 2).Hex("01 00 00 02000000");
    return b;
}

// LocalNotificationsIds whose list record (id 3) is written by the caller.
StreamBuilder NotificationsHead()
{
    StreamBuilder b;
    // The only member is a forward reference to object 3. The caller has to define an object with
    // that id before the end, or the stream fails as a dangling reference before binding is even
    // tried.
    b.Header().Library(2, "GameCode").Class(1, "LocalNotificationsIds", {t::SysClass("list", LIST)}, 2).Ref(3);
    return b;
}

// The caller chooses the members and must append their values in the same order. Leaving a member
// out is allowed by the format, and the field then keeps its default: without boardDim the
// dimension is 0, which the schema's range of 1..16 refuses.
StreamBuilder LevelHead(const std::vector<t::MemberSpec>& members)
{
    StreamBuilder b;
    b.Header().Library(2, "GameCode").Class(1, "LevelDefinition", members, 2);
    return b;
}

// How far a stream is taken. PARSE only builds the object graph; the others go on to bind the
// graph to one record schema, so they can also fail on class names, member types and value ranges.
enum class Target { PARSE, ANALYTICS, NOTIFICATIONS, LEVEL };

// Turns success round for the tests: no value means the stream was accepted, otherwise the caller
// gets the error. The limits reach the parser directly for PARSE and through the options for the
// binding targets, so a case can tighten them on either path.
std::optional<Error> ReadAs(const std::vector<uint8_t>& bytes, Target target, const Limits& limits = {})
{
    ReadOptions options;
    options.limits = limits;
    // Generic because Read and the ReadRecord calls return different result types that share the
    // same error interface.
    auto fail = [](const auto& result) -> std::optional<Error> {
        if (result) {
            return std::nullopt;
        }
        return result.GetError();
    };
    switch (target) {
    case Target::PARSE:
        return fail(Reader(limits).Read(bytes));
    case Target::ANALYTICS:
        return fail(ReadRecord(bytes, t::AnalyticsProfileSchema(), options));
    case Target::NOTIFICATIONS:
        return fail(ReadRecord(bytes, t::LocalNotificationsIdsSchema(), options));
    case Target::LEVEL:
        return fail(ReadRecord(bytes, t::LevelDefinitionSchema(), options));
    }
    // Reached only by a value outside the enumeration, since each target returns from the switch.
    return std::nullopt;
}

// One damaged stream and the text its error must contain. The text is a fragment rather than the
// full message, chosen so that a refusal for another reason does not pass. The limits come last
// and have a default, so only a case that tests a limit names them.
struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    Target target;
    const char* expected;
    Limits limits = {};
};

// Starts from the default limits and lets the caller change what it needs. The other limits keep
// their usual values, so a refusal can be put down to the changed one.
Limits With(const std::function<void(Limits&)>& change)
{
    Limits l;
    change(l);
    return l;
}

// Builds a chain of object arrays inside the extra member. Each has one slot, and the next array
// is written straight into that slot, so the reader has to go one level deeper each time.
// Nested(40) opens 40 such arrays with ids 10 to 49, well past the limit of 32 levels.
std::vector<uint8_t> Nested(int depth)
{
    StreamBuilder b = AnalyticsWith(t::Obj("extra"));
    for (int i = 0; i < depth; ++i) {
        b.U8(16).I32(10 + i).I32(1);
    }
    // The innermost array has no slots and closes the chain. Its id follows the last one of the
    // loop, so the stream is refused for its depth and not for a duplicate id.
    b.U8(16).I32(10 + depth).I32(0);
    return b.End();
}

// Every case is well formed up to the one fault it tests, because the reader stops at the first
// fault it finds. A new case should therefore be checked for the message it gives, not just for
// being refused.
TEST(ReaderTest, MalformedStreamsAreRejected)
{
    // The first tick count beyond the range, so the DateTime case sits right at the boundary.
    const int64_t tooLate = Format::MAX_TICKS + 1;
    // The cases go from framing through strings, counts, array sizes and ids to limits and, last,
    // binding. Some worked sizes: a 2000 by 2000 array claims 4000000 elements, over 1048576, and
    // is refused for that although no element follows. An array of 2 slots holding another of 2
    // makes 4 in all, over a total limit of 3. A null run of 3 does not fit an array of 2. A list
    // with _size 3 over two items fails, as the size may only be 0 to 2.
    const BadCase cases[] = {
        // Framing.
        {"empty input", {}, Target::PARSE, "truncated"},
        {"no header", StreamBuilder().End(), Target::PARSE, "does not start with a SerializationHeader"},
        {"second header", StreamBuilder().Header().Header().End(), Target::PARSE, "second SerializationHeader"},
        {"version 2.0", StreamBuilder().Header(1, 2, 0).End(), Target::PARSE, "unsupported format version 2.0"},
        {"version 1.1", StreamBuilder().Header(1, 1, 1).End(), Target::PARSE, "unsupported format version 1.1"},
        {"no MessageEnd", Analytics(), Target::PARSE, "end of input before MessageEnd"},
        {"root never defined", StreamBuilder().Header(5).Library(2, "G").Class(1, "A", {}, 2).End(), Target::PARSE,
         "root object 5 is never defined"},
        {"root is a string", StreamBuilder().Header(1).String(1, "x").End(), Target::PARSE, "not a class record"},
        {"record type 2", StreamBuilder().Header().U8(2).End(), Target::PARSE, "without member types"},
        {"record type 3", StreamBuilder().Header().U8(3).End(), Target::PARSE, "without member types"},
        {"record type 18", StreamBuilder().Header().U8(18).End(), Target::PARSE, "unsupported record type 18"},
        {"record type 21", StreamBuilder().Header().U8(21).End(), Target::PARSE, "unsupported record type 21"},
        {"record type 22", StreamBuilder().Header().U8(22).End(), Target::PARSE, "unsupported record type 22"},
        {"record type 200", StreamBuilder().Header().U8(200).End(), Target::PARSE, "unsupported record type 200"},
        {"member value record 21", AnalyticsWith(t::Obj("extra")).U8(21).End(), Target::PARSE, "unsupported record type 21"},
        // Records out of context.
        {"null between records", StreamBuilder().Header().Null().End(), Target::PARSE, "outside a value slot"},
        {"null run in a member", AnalyticsWith(t::Obj("extra")).Hex("0D 02").End(), Target::PARSE, "null run outside an array"},
        {"null run past the array", AnalyticsWith(t::Obj("extra")).U8(16).I32(5).I32(2).Hex("0D 03").End(), Target::PARSE,
         "only 2 array slots left"},
        {"null run of 0", AnalyticsWith(t::Obj("extra")).U8(16).I32(5).I32(2).Hex("0D 00").End(), Target::PARSE, "null run of 0"},
        {"null run of -1", AnalyticsWith(t::Obj("extra")).U8(16).I32(5).I32(2).U8(14).I32(-1).End(), Target::PARSE,
         "null run of -1"},
        {"MessageEnd inside an object", AnalyticsWith(t::Obj("extra")).End(), Target::PARSE, "MessageEnd inside an unfinished object"},
        {"library in a value slot", AnalyticsWith(t::Obj("extra")).Library(7, "X").Null().End(), Target::PARSE,
         "not followed by the record that uses it"},
        // Strings.
        {"length field of 6 bytes", StreamBuilder().Header().U8(6).I32(3).Hex("FFFFFFFFFF01").End(), Target::PARSE,
         "over 2^31-1"},
        {"length over 2^31-1", StreamBuilder().Header().U8(6).I32(3).Hex("FFFFFFFF08").End(), Target::PARSE, "over 2^31-1"},
        {"length past the end", StreamBuilder().Header().U8(6).I32(3).Hex("05 41"), Target::PARSE, "truncated"},
        {"string over the limit", StreamBuilder().Header().String(3, "hello").End(), Target::PARSE, "over the limit of 4",
         With([](Limits& l) { l.maxStringBytes = 4; })},
        {"invalid UTF-8 in a name", StreamBuilder().Header().Library(2, "G").Class(1, "\xC3\x28", {}, 2).End(), Target::PARSE,
         "invalid UTF-8 in a name"},
        {"invalid UTF-8 in a value", StreamBuilder().Header().String(3, "ok\xFF").End(), Target::PARSE, "invalid UTF-8 in a string value"},
        {"overlong UTF-8", StreamBuilder().Header().String(3, "\xC0\xAF").End(), Target::PARSE, "invalid UTF-8"},
        {"UTF-8 surrogate", StreamBuilder().Header().String(3, "\xED\xA0\x80").End(), Target::PARSE, "invalid UTF-8"},
        // Counts and types.
        {"member count -1", StreamBuilder().Header().U8(5).I32(1).Lps("A").I32(-1).End(), Target::PARSE, "member count -1"},
        {"member count 300", StreamBuilder().Header().U8(5).I32(1).Lps("A").I32(300).End(), Target::PARSE, "member count 300"},
        {"duplicate member names", StreamBuilder().Header().Library(2, "G").Class(1, "A", {t::Prim("x", 8), t::Prim("x", 8)}, 2).End(),
         Target::PARSE, "duplicate member name \"x\""},
        {"empty class name", StreamBuilder().Header().Library(2, "G").Class(1, "", {}, 2).End(), Target::PARSE, "empty class name"},
        {"member type 8", StreamBuilder().Header().Library(2, "G").Class(1, "A", {{"x", 8, ""}}, 2).End(), Target::PARSE,
         "invalid member type 8"},
        {"primitive type 0", AnalyticsWith(t::Prim("x", 0)).End(), Target::PARSE, "invalid primitive type 0"},
        {"primitive type 4", AnalyticsWith(t::Prim("x", 4)).End(), Target::PARSE, "invalid primitive type 4"},
        {"primitive type Null", AnalyticsWith(t::Prim("x", 17)).End(), Target::PARSE, "invalid primitive type 17"},
        {"primitive type String", AnalyticsWith(t::Prim("x", 18)).End(), Target::PARSE, "invalid primitive type 18"},
        {"primitive type 19", AnalyticsWith(t::Prim("x", 19)).End(), Target::PARSE, "invalid primitive type 19"},
        {"array of String primitives", AnalyticsWith(t::PrimArray("x", 18)).End(), Target::PARSE, "invalid primitive type 18"},
        {"array kind 6", AnalyticsWith(t::Obj("extra")).U8(7).I32(5).U8(6).End(), Target::PARSE, "invalid array kind 6"},
        {"non-zero lower bound", AnalyticsWith(t::Obj("extra")).U8(7).I32(5).U8(3).I32(1).I32(2).I32(1).Hex("00 08").End(),
         Target::PARSE, "non-zero lower bound"},
        // Array sizes.
        {"rank 0", AnalyticsWith(t::Obj("extra")).U8(7).I32(5).U8(2).I32(0).End(), Target::PARSE, "array rank 0"},
        {"rank 3", AnalyticsWith(t::Obj("extra")).U8(7).I32(5).U8(2).I32(3).End(), Target::PARSE, "array rank 3"},
        {"single array of rank 2", AnalyticsWith(t::Obj("extra")).U8(7).I32(5).U8(0).I32(2).End(), Target::PARSE,
         "single or jagged array of rank 2"},
        {"negative length", AnalyticsWith(t::Obj("extra")).U8(15).I32(5).I32(-1).U8(8).End(), Target::PARSE, "negative array length"},
        {"too many elements", AnalyticsWith(t::Obj("extra")).U8(7).I32(5).U8(2).I32(2).I32(2000).I32(2000).Hex("00 08").End(),
         Target::PARSE, "array of more than 1048576 elements"},
        {"elements past the end", AnalyticsWith(t::Obj("extra")).U8(15).I32(5).I32(1000).U8(8).End(), Target::PARSE,
         "longer than the"},
        {"too many elements in all",
         AnalyticsWith(t::Obj("extra")).U8(16).I32(5).I32(2).U8(16).I32(6).I32(2).Hex("0D 02 0A").End(), Target::PARSE,
         "in all", With([](Limits& l) { l.maxTotalElements = 3; })},
        // Ids.
        {"object id 0", StreamBuilder().Header().String(0, "x").End(), Target::PARSE, "object id 0"},
        {"duplicate object id", StreamBuilder().Header().String(3, "a").String(3, "b").End(), Target::PARSE, "duplicate object id 3"},
        {"inline duplicate of the parent's id", AnalyticsWith(t::Obj("extra")).String(1, "a").End(), Target::PARSE,
         "duplicate object id 1"},
        {"duplicate library id", StreamBuilder().Header().Library(2, "A").Library(2, "B").End(), Target::PARSE, "duplicate library id 2"},
        {"class of an undefined library", StreamBuilder().Header().Class(1, "A", {}, 7).End(), Target::PARSE,
         "library id 7 is not defined"},
        {"member class of an undefined library", StreamBuilder().Header().Library(2, "G").Class(1, "A", {t::Cls("x", "B", 7)}, 2).End(),
         Target::PARSE, "library id 7 is not defined"},
        {"ClassWithId before its metadata", StreamBuilder().Header().ClassWithId(1, 5).End(), Target::PARSE, "not an earlier class record"},
        {"ClassWithId naming a string", StreamBuilder().Header().String(5, "s").ClassWithId(1, 5).End(), Target::PARSE,
         "not an earlier class record"},
        {"dangling reference", AnalyticsWith(t::Obj("extra")).Ref(99).End(), Target::PARSE, "never defines"},
        {"negative reference", AnalyticsWith(t::Obj("extra")).Ref(-3).End(), Target::PARSE, "invalid id -3"},
        // Limits.
        {"nesting too deep", Nested(40), Target::PARSE, "nested deeper than 32"},
        {"too many records", Analytics().String(5, "a").String(6, "b").End(), Target::PARSE, "more than 3 records",
         With([](Limits& l) { l.maxRecords = 3; })},
        {"too many classes", StreamBuilder().Header().Library(2, "G").Class(1, "A", {}, 2).Class(3, "B", {}, 2).End(), Target::PARSE,
         "more than 1 class descriptions", With([](Limits& l) { l.maxClasses = 1; })},
        {"input over the limit", Analytics().End(), Target::PARSE, "over the limit of 10", With([](Limits& l) { l.maxInputBytes = 10; })},
        // Values.
        {"DateTime past year 9999", AnalyticsWith(t::Prim("when", 13)).I64(tooLate).End(), Target::PARSE, "beyond year 9999"},
        {"invalid Char", AnalyticsWith(t::Prim("c", 3)).U8(0xFF).End(), Target::PARSE, "invalid UTF-8 in a Char"},
        // Binding.
        {"root of another class", NotificationsHead().Int32ListHead(3, 4, 0).Int32Array(4, {}).End(), Target::ANALYTICS,
         "found class LocalNotificationsIds where AnalyticsProfile belongs"},
        {"Int64 where Int32 belongs",
         StreamBuilder().Header().Library(2, "G").Class(1, "AnalyticsProfile", {t::Prim("experiment", 9)}, 2).I64(2).End(),
         Target::ANALYTICS, "AnalyticsProfile.experiment is a Int64"},
        {"boardDim as a string", LevelHead({t::Str("boardDim")}).String(3, "8").End(), Target::LEVEL, "LevelDefinition.boardDim is a String"},
        {"boardDim 17", LevelHead({t::Prim("boardDim", 8)}).I32(17).End(), Target::LEVEL, "boardDim is 17, outside 1..16"},
        {"boardDim absent", LevelHead({}).End(), Target::LEVEL, "boardDim is 0, outside 1..16"},
        {"grid not [dim, dim]",
         LevelHead({t::Prim("boardDim", 8), t::SysClass("isTile", "System.Boolean[,]")})
             .I32(2).Ref(3).U8(7).I32(3).U8(2).I32(2).I32(2).I32(3).Hex("00 01 000000000000").End(),
         Target::LEVEL, "isTile is 2x3, expected 2x2"},
        {"grid of rank 1",
         LevelHead({t::Prim("boardDim", 8), t::SysClass("isTile", "System.Boolean[,]")})
             .I32(2).Ref(3).U8(7).I32(3).U8(0).I32(1).I32(4).Hex("00 01 00000000").End(),
         Target::LEVEL, "isTile is not a two-dimensional array"},
        {"grid of Int32 where Boolean belongs",
         LevelHead({t::Prim("boardDim", 8), t::SysClass("isTile", "System.Boolean[,]")})
             .I32(1).Ref(3).U8(7).I32(3).U8(2).I32(2).I32(1).I32(1).Hex("00 08").I32(1).End(),
         Target::LEVEL, "isTile is not a grid of Boolean"},
        {"list _size over capacity", NotificationsHead().Int32ListHead(3, 4, 3).Int32Array(4, {7, 9}).End(), Target::NOTIFICATIONS,
         "_size 3 outside 0..2"},
        {"list _size negative", NotificationsHead().Int32ListHead(3, 4, -1).Int32Array(4, {7, 9}).End(), Target::NOTIFICATIONS,
         "_size -1 outside 0..2"},
        {"null _items with a size",
         NotificationsHead()
             .Class(3, LIST, {t::PrimArray("_items", 8), t::Prim("_size", 8), t::Prim("_version", 8)}, 0)
             .Null().I32(1).I32(0).End(),
         Target::NOTIFICATIONS, "_size 1 outside 0..0"},
        {"list without _size",
         NotificationsHead().Class(3, LIST, {t::PrimArray("_items", 8)}, 0).Ref(4).Int32Array(4, {1}).End(), Target::NOTIFICATIONS,
         "lacks _items or _size"},
        {"list items of Int64", NotificationsHead().Int32ListHead(3, 4, 1).U8(15).I32(4).I32(1).U8(9).I64(5).End(),
         Target::NOTIFICATIONS, "not an Int32 array"},
        {"list items that are the list itself",
         NotificationsHead()
             .Class(3, LIST, {t::Obj("_items"), t::Prim("_size", 8), t::Prim("_version", 8)}, 0)
             .Ref(3).I32(0).I32(0).End(),
         Target::NOTIFICATIONS, "_items that are not an array"},
        {"list member naming a string", NotificationsHead().String(3, "x").End(), Target::NOTIFICATIONS, "not a class record"},
        {"primitive where an object belongs",
         StreamBuilder().Header().Library(2, "G").Class(1, "LocalNotificationsIds", {t::Obj("list")}, 2).U8(8).U8(8).I32(5).End(),
         Target::NOTIFICATIONS, "holds a primitive where an object belongs"},
        {"binding deeper than the limit", NotificationsHead().Int32ListHead(3, 4, 0).Int32Array(4, {}).End(), Target::NOTIFICATIONS,
         "nested deeper than 1", With([](Limits& l) { l.maxBindingDepth = 1; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = ReadAs(c.bytes, c.target, c.limits);
        // Stops the test here if a stream was accepted, since the next lines read the error that
        // would then be missing.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->message.find(c.expected), std::string::npos) << error->ToString();
        // The offset may equal the input's length, which is where a truncated stream ends, but it
        // may not point past it. For the empty input that leaves only 0.
        EXPECT_LE(error->offset, c.bytes.size());
    }
}

TEST(ReaderTest, ErrorsPointAtTheFaultyRecord)
{
    // The dangling reference is the last record before MessageEnd.
    const std::vector<uint8_t> bytes = AnalyticsWith(t::Obj("extra")).Ref(99).End();
    // The name is misleading on success: this holds the result of the read, which tests as false
    // when it carries an error.
    const auto error = Reader().Read(bytes);
    ASSERT_FALSE(error);
    // Counted from the end: MessageEnd takes 1 byte, and the reference record takes 5, one for its
    // type and four for the id. The offset thus names the first byte of the faulty record, not the
    // place where reading stopped or where the missing object was noticed.
    EXPECT_EQ(error.GetError().offset, bytes.size() - 6);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // text begins with the offset.
    EXPECT_EQ(error.GetError().ToString().rfind("at byte ", 0), 0u);
}

TEST(ReaderTest, EveryProperPrefixOfAValidStreamIsRejected)
{
    // The records are filled so that their streams hold more than flat members: a queue inside one
    // grid cell, forty level entries, nested reward sets and an optional state that is present. A
    // cut can then fall inside many kinds of record.
    t::LevelDefinition level(8);
    level.creatorQueue(0, 3) = std::vector<int32_t>{1, 2};
    t::Profile profile;
    profile.levelStats.resize(40);
    profile.pendingWebhookRewards = {t::WebhookRewardsSet{{{1, 2}}}};
    t::TransactionsQueue queue;
    queue.daylyRewardState = t::DaylyRewardState{};
    // The first three streams are also bound to their schemas. The profile and the queue are only
    // parsed, so for them the parser alone has to notice the cut.
    const std::vector<std::pair<Target, std::vector<uint8_t>>> streams = {
        {Target::ANALYTICS, WriteRecord(t::AnalyticsProfile{true, false, true, 1}, t::AnalyticsProfileSchema())},
        {Target::NOTIFICATIONS, WriteRecord(t::LocalNotificationsIds{{1, 2, 3}}, t::LocalNotificationsIdsSchema())},
        {Target::LEVEL, WriteRecord(level, t::LevelDefinitionSchema())},
        {Target::PARSE, WriteRecord(profile, t::ProfileSchema())},
        {Target::PARSE, WriteRecord(queue, t::TransactionsQueueSchema())},
    };
    for (const auto& [target, bytes] : streams) {
        // The whole stream has to be accepted first. Otherwise the refusal of its prefixes would
        // prove nothing.
        ASSERT_FALSE(ReadAs(bytes, target).has_value());
        // Runs from the empty input up to the stream without its last byte, which is MessageEnd.
        // Each length is read from the start again, so the work grows with the square of the
        // stream's size; keep the sample records small.
        for (size_t n = 0; n < bytes.size(); ++n) {
            // A copy of exactly n bytes. Had the reader been given the full buffer with a smaller
            // length, reading too far would find the real bytes and go unnoticed.
            const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            ASSERT_TRUE(ReadAs(prefix, target).has_value()) << "prefix of " << n << " of " << bytes.size() << " bytes";
        }
    }
}

TEST(ReaderTest, DecodesEveryPrimitiveTypeOfUnknownMembers)
{
    // One unknown member of each primitive type, then the known ones still bind.
    std::vector<t::MemberSpec> members = AnalyticsMembers();
    // The class record lists all names and types before the first value, so the values are
    // collected in a builder of their own and appended once the member list is complete.
    StreamBuilder values;
    // The values of the four known members come first, as they do in the member list: true, false,
    // true and 7.
    values.Hex("01 00 01").I32(7);
    // Pairs of a primitive type code and the bytes of one value. Code 4 is absent because the
    // reader refuses it, as the table of bad streams shows, and 8 is already covered by the
    // experiment member. The widths differ, so a type read with the wrong width would shift all
    // that follows and the stream would no longer end properly.
    const std::vector<std::pair<uint8_t, std::string>> primitives = {
        {1, "01"}, {2, "FF"}, {3, "C3A9"}, {5, "04 2D312E35"}, {6, "000000000000F03F"}, {7, "FFFF"}, {9, "0100000000000000"},
        {10, "80"}, {11, "0000803F"}, {12, "FFFFFFFFFFFFFFFF"}, {13, "0000000000000080"}, {14, "FFFF"}, {15, "FFFFFFFF"},
        {16, "FFFFFFFFFFFFFFFF"}};
    for (const auto& [code, hex] : primitives) {
        // Name and value are added in the same round, which keeps the two lists in step. The code
        // in the name makes each one unique, as duplicate member names are refused.
        members.push_back(t::Prim("p" + std::to_string(code), code));
        values.Hex(hex);
    }
    StreamBuilder b;
    b.Header().Library(2, "GameCode").Class(1, "AnalyticsProfile", members, 2).Hex(t::ToHex(values.Bytes())).End();
    auto loaded = ReadRecord(b.Bytes(), t::AnalyticsProfileSchema());
    ASSERT_TRUE(loaded) << loaded.GetError().ToString();
    // The schema knows none of the added members. They are decoded, so the reader can find its way
    // past them, and then ignored instead of failing the binding.
    EXPECT_EQ(loaded->record, (t::AnalyticsProfile{true, false, true, 7}));
}

TEST(ReaderTest, ReadsTheGoldenStreams)
{
    // A round trip: the writer's own output has to be readable with the same schema and give back
    // an equal record. Only the agreement of the two sides is tested here, not the exact bytes.
    auto analytics = ReadRecord(WriteRecord(t::AnalyticsProfile{true, false, false, 2}, t::AnalyticsProfileSchema(), "GameCode"),
                                t::AnalyticsProfileSchema());
    ASSERT_TRUE(analytics);
    EXPECT_EQ(analytics->record, (t::AnalyticsProfile{true, false, false, 2}));
    // This stream is put together by hand and does not depend on the writer. The root refers to
    // list 3, whose items are in array 4; with a size of 2 both elements, 7 and 9, belong to the
    // list.
    auto ids = ReadRecord(NotificationsHead().Int32ListHead(3, 4, 2).Int32Array(4, {7, 9}).End().Bytes(),
                          t::LocalNotificationsIdsSchema());
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->record.list, (std::vector<int32_t>{7, 9}));
}

} // namespace
