/*
 * Checks the journal shared by the recording analytics kits, and the event kit's receipt check.
 * One test sends calls through three kits and reads the JSON lines back from disk, one writes
 * until the file rolls over, and one runs VerifyPayment under different scripts. The fixture opens
 * the journal on its own file before a test and closes it afterwards. The main kit queue outlives
 * a single test, so it is emptied on both sides, and receipt answers arrive only when a test
 * drains it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/RecordingAnalyticsKit.h"
#include "platform/analytics/RecordingEngineAnalyticsKit.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"
#include "platform/kit/KitCallback.h"
#include "platform/kit/KitQueue.h"
#include "tests/platform/support/TempFolder.h"

namespace {

using test::TempFolder;

using namespace platform::analytics;
using platform::kit::KitQueue;
using platform::kit::KitScript;

// Parses each line as a JSON document of its own. A line that is cut off or is not JSON makes
// parse throw, which fails the test, while a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AnalyticsJournalTest : public ::testing::Test {
protected:
    // Must stay declared before file: members are initialised in this order, and file is built
    // from folder.
    TempFolder folder{"analytics"};
    std::filesystem::path file = folder / "events.jsonl";

    void SetUp() override
    {
        KitQueue::Main().Clear();
        AnalyticsJournal::Open(file);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the journal is closed while folder
        // still exists.
        AnalyticsJournal::Close();
        KitQueue::Main().Clear();
    }
};

TEST_F(AnalyticsJournalTest, EverySinkWritesOneLinePerEventAndNoSecret)
{
    RecordingAnalyticsKit design;
    RecordingEventAnalyticsKit events;
    RecordingEngineAnalyticsKit engineEvents;

    design.Initialize();
    design.DesignEvent("Gold:Shop:Displayed");
    design.DesignEvent("OutOfLives", 12.0f);
    design.ProgressionEvent(ProgressionStatus::COMPLETE, "Level", "12", 4200);
    design.ResourceEvent(ResourceFlowType::SINK, "Gold", 90, "Continuity", "5Moves");
    design.BusinessEventAndroid("USD", 1998, "Gold", "com.velmora.zembarra.gold4", "Map", "{}", "sig");
    design.SetCustomDimension01("TestGroupB");
    events.Initialize("0b9c1d2e-0000-4000-8000-123456789abc", "topsecretvalue");
    events.CustomEvent("MissionStarted", {{"missionId", 3}});
    events.StartProgressionEvent("Level_12", {});
    events.EndProgressionEvent("Level_12", {true, 61.5, {{"Moves", 20}}, {{"Stars", 3}}});
    events.LevelUp(13, {{"Gold", 250}});
    events.VirtualCurrencyPayment("5Lives", "Continuity_5Lives", 1, 90, "Gold");
    events.CurrencyAccrual(100, "Gold", AccrualType::EARNED);
    events.RealPayment("AS.1", 19.99f, "com.velmora.zembarra.gold4", "USD");
    events.SocialNetworkConnect("social");
    events.MarkCheater(true);
    engineEvents.CustomEvent("v1_level_finish_time_20", {{"hours", 2.5}});
    AnalyticsJournal::Append("social", "appEvent", {{"name", "fb_mobile_add_to_cart"}, {"valueToSum", 0.99}});

    // The journal is still open, so the lines must already have reached the file. Indexes follow
    // the call order: the design kit wrote 0 to 6, the event kit 7 to 16, the engine kit 17 and
    // the direct Append 18. Setup calls such as Initialize take a line too.
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1]["id"], "Gold:Shop:Displayed");
    EXPECT_EQ(lines[2]["value"], 12.0);
    EXPECT_EQ(lines[3]["kind"], "progression");
    EXPECT_EQ(lines[3]["score"], 4200);
    EXPECT_EQ(lines[5]["amount"], 1998);
    EXPECT_EQ(lines[10]["earned"]["Stars"], 3);
    EXPECT_EQ(lines[17]["sink"], "engine");
    EXPECT_EQ(lines[18]["sink"], "social");
    // Searches the raw text instead of parsed fields, so the values given to events.Initialize are
    // found wherever they might have been written.
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("topsecretvalue"), std::string::npos);
    EXPECT_EQ(all.find("0b9c1d2e"), std::string::npos);
    EXPECT_EQ(design.Count("OutOfLives"), 1);
    EXPECT_EQ(events.Count("custom", "MissionStarted"), 1);
}

TEST_F(AnalyticsJournalTest, StaysUnderItsLimitKeepingTheOlderLinesAside)
{
    // 1500 lines of more than 1000 bytes each come to over 1.5 MB, which has to push the journal
    // past its limit.
    std::string filler(1000, 'x');
    for (int i = 0; i < 1500; ++i) {
        AnalyticsJournal::Append("design", "design", {{"id", filler}, {"n", i}});
    }
    EXPECT_LE(std::filesystem::file_size(file), AnalyticsJournal::MAX_BYTES);
    auto older = file;
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    auto recent = Lines(file);
    auto previous = Lines(older);
    EXPECT_EQ(recent.back()["n"], 1499);
    // The numbering runs on across the two files: if the older one ends with n = 700, the current
    // one must start with 701, so the switch neither loses nor repeats a line.
    EXPECT_EQ(previous.back()["n"].get<int>() + 1, recent.front()["n"].get<int>());
}

TEST_F(AnalyticsJournalTest, ReceiptChecksAnswerLaterAsScripted)
{
    // Payload is itself JSON held in a string, hence the escaped quotes inside it.
    const std::string good = R"({"Store":"AndroidStore","TransactionID":"AS.1","Payload":"{\"json\":\"{}\",\"signature\":\"c2ln\"}"})";
    struct Case {
        std::string name;
        std::string receipt;
        std::function<void(KitScript&)> script;
        // nullopt means that no answer has come by the end of the second drain.
        std::optional<ReceiptStatus> expected;
    };
    const Case cases[] = {
        {"valid", good, [](KitScript&) {}, ReceiptStatus::VALID},
        {"not a receipt", "{\"Store\":\"AndroidStore\"}", [](KitScript&) {}, ReceiptStatus::INVALID},
        {"not JSON", "receipt", [](KitScript&) {}, ReceiptStatus::INVALID},
        {"judged invalid", good, [](KitScript& s) { s.SetValue("receiptValid", false); }, ReceiptStatus::INVALID},
        {"offline", good, [](KitScript& s) { s.SetOffline(true); }, ReceiptStatus::SERVER_ERROR},
        {"failed", good, [](KitScript& s) { s.FailNext("VerifyPayment"); }, ReceiptStatus::SERVER_ERROR},
        {"dropped", good, [](KitScript& s) { s.DropNext("VerifyPayment"); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case keeps a scripted failure or drop from spilling into the next
        // one.
        auto script = std::make_shared<KitScript>();
        c.script(*script);
        RecordingEventAnalyticsKit events(script);
        std::optional<ReceiptStatus> answer;
        events.VerifyPayment(c.receipt, "MIIBIjANBgkq", [&](ReceiptStatus s) { answer = s; });
        EXPECT_FALSE(answer) << "answered inside the call";
        KitQueue::Main().Drain();
        EXPECT_FALSE(answer) << "answered before the latency";
        KitQueue::Main().Drain();
        EXPECT_EQ(answer, c.expected);
    }

    // An owner that is gone hears nothing.
    RecordingEventAnalyticsKit events;
    auto owner = std::make_shared<int>(0);
    events.VerifyPayment(good, "key", platform::kit::Bind(std::weak_ptr<int>(owner), [](int& n, ReceiptStatus) { ++n; }));
    // Watches the int without owning it. If the pending callback held a strong reference, the int
    // would outlive reset() and expired() would be false.
    std::weak_ptr<int> watch = owner;
    owner.reset();
    KitQueue::Main().Drain();
    KitQueue::Main().Drain();
    EXPECT_TRUE(watch.expired());
}

} // namespace
