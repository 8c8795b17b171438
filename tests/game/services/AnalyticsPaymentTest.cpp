// The payment report: what the business event carries for each kind of receipt, and the receipt
// check's answer deciding the cheater mark before the real payment, on the answer's frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/services/AnalyticsManager.h"
#include "game/support/services/AnalyticsSinksFixture.h"
#include "support/QuietLog.h"

namespace {

using fixtures::AnalyticsSinksFixture;

class AnalyticsPaymentTest : public AnalyticsSinksFixture {};

// Counts the captured lines of level WARNING or above, relying on the levels being ordered by
// severity. The capture must exist before the call under test, or its lines are missed.
size_t Problems(const engine::log::Capture& log)
{
    size_t n = 0;
    for (const auto& [level, text] : log.Lines()) {
        n += level >= engine::log::Level::WARNING ? 1 : 0;
    }
    return n;
}

TEST_F(AnalyticsPaymentTest, TheBusinessEventCarriesTheAndroidPayloadOrNothingOfABadReceipt)
{
    // The last two members are what the business event must carry; both are empty where the
    // receipt cannot be used.
    struct Case {
        const char* name;
        std::string receipt;
        std::string json, signature;
    };
    const std::string android = AndroidReceipt("T-9", R"({"orderId":"GPA.1"})", "U0lH");
    // The other store's payload holds a json and a signature too, yet neither may be reported, so
    // the store name decides. Two of the broken receipts contain the word secret, which the log
    // check below looks for.
    const Case cases[] = {
        {"android", android, R"({"orderId":"GPA.1"})", "U0lH"},
        {"other store", R"({"Store":"AppleAppStore","TransactionID":"T","Payload":"{\"json\":\"x\",\"signature\":\"y\"}"})", "", ""},
        {"not JSON", "secret-receipt-text{", "", ""},
        {"payload not JSON", R"({"Store":"AndroidStore","TransactionID":"T","Payload":"secret-payload{"})", "", ""},
        {"no payload", R"({"Store":"AndroidStore","TransactionID":"T"})", "", ""},
        {"empty", "", "", ""},
        {"oversized", R"({"Store":"AndroidStore","Payload":")" + std::string(70 * 1024, 'a') + "\"}", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the design events are cleared between cases. The events recorder keeps growing,
        // which is why its newest entry is read below.
        design->Clear();
        QuietLog quiet;
        engine::log::Capture log;
        AnalyticsManager::LogPayment("com.velmora.zembarra.gold2", 1, 19.99f, "USD", "T-9", c.receipt, 4, 500,
                                     "Map");
        ASSERT_EQ(design->Events().size(), 1u);
        const auto& business = design->Events()[0];
        EXPECT_EQ(business.kind, "business");
        EXPECT_EQ(business.data["currency"], "USD");
        // 19.99f is 19.98999977 as a double, times 100 is 1998.99998, and dropping the fraction
        // leaves 1998, not 1999.
        EXPECT_EQ(business.data["amount"], 1998) << "whole cents of the price as a double gives it";
        EXPECT_EQ(business.data["itemType"], "Gold");
        EXPECT_EQ(business.data["itemId"], "com.velmora.zembarra.gold2");
        EXPECT_EQ(business.data["cartType"], "Map");
        EXPECT_EQ(business.data["receipt"], c.json);
        EXPECT_EQ(business.data["signature"], c.signature);
        const bool bad = c.json.empty();
        EXPECT_EQ(Problems(log), bad ? 1u : 0u) << "one line for a bad receipt";
        EXPECT_FALSE(log.Contains("secret")) << "the receipt's content stays out of the log";
        ASSERT_GE(events->Events().size(), 1u);
        EXPECT_EQ(events->Events().back().kind, "receiptCheck") << "the check still gets the whole text";
        // Lets the check started by this case give its answer before the next case begins.
        RunFrames(5);
    }
}

// Follows one payment frame by frame, once with each answer. The payment is reported in both
// cases; a negative answer only adds the cheater event in front of it.
TEST_F(AnalyticsPaymentTest, TheAnswerMarksACheaterFirstThenReportsThePaymentOnItsFrame)
{
    for (bool valid : {true, false}) {
        SCOPED_TRACE(valid ? "valid" : "invalid");
        script->SetValue("receiptValid", valid);
        records.clear();
        {
            // The caller's texts are gone before the answer: the check keeps its own copies.
            std::string product = "com.velmora.zembarra.gold4", currency = "EUR", transaction = "T-41";
            AnalyticsManager::LogPayment(product, 1, 4.99f, currency, transaction,
                                         AndroidReceipt(transaction, "{}", "c2ln"), 7, 1200, "Level");
        }
        // These two are recorded during the call itself, before any frame has run. The number also
        // makes it valid to skip two entries further down.
        ASSERT_EQ(records.size(), 2u) << "business event and the check's start only";
        RunFrames(1);
        EXPECT_EQ(records.size(), 2u) << "nothing before the answer's frame";
        // The answer is due on this second frame, and all that follows from it must be recorded
        // within the same frame.
        RunFrames(1);
        std::vector<std::string> after(records.begin() + 2, records.end());
        std::vector<std::string> expected;
        if (!valid) {
            expected.push_back(R"(event cheater {"cheater":true})");
        }
        // The price is the float 4.99f widened to a double, hence the long fraction. The product,
        // currency and transaction match although the caller's strings no longer exist.
        expected.push_back(
            R"(event realPayment com.velmora.zembarra.gold4 {"currency":"EUR","price":4.989999771118164,"transactionId":"T-41"})");
        EXPECT_EQ(after, expected);
    }
}

TEST_F(AnalyticsPaymentTest, ACheckThatNeverAnswersReportsNoPayment)
{
    // The next check is started but its answer is dropped, so the step that reports the payment
    // never gets its turn.
    script->DropNext("VerifyPayment");
    AnalyticsManager::LogPayment("com.velmora.zembarra.gold1", 1, 0.99f, "USD", "T-1",
                                 AndroidReceipt("T-1", "{}", "c2ln"), 1, 100, "Map");
    // Far more than the two frames that an answer takes in the test above.
    RunFrames(10);
    EXPECT_EQ(events->Count("realPayment"), 0);
    // With nothing left in the queue, the payment cannot turn up on a later frame either.
    EXPECT_EQ(platform::kit::KitQueue::Main().Pending(), 0u);
}

// A sink that fails on every call.
class ThrowingDesignKit final : public platform::analytics::AnalyticsKit {
public:
    void Initialize() override { Fail(); }
    void DesignEvent(const std::string&, std::optional<float>) override { Fail(); }
    void ProgressionEvent(platform::analytics::ProgressionStatus, const std::string&, const std::string&,
                          std::optional<int>) override
    {
        Fail();
    }
    void ResourceEvent(platform::analytics::ResourceFlowType, const std::string&, float, const std::string&,
                       const std::string&) override
    {
        Fail();
    }
    void BusinessEventAndroid(const std::string&, int, const std::string&, const std::string&, const std::string&,
                              const std::string&, const std::string&) override
    {
        Fail();
    }
    void SetCustomDimension01(const std::string&) override { Fail(); }

private:
    // Each override ends here, so whichever kind of event a report sends first, the caller of the
    // kit gets the same exception.
    [[noreturn]] static void Fail() { throw std::runtime_error("sink down"); }
};

TEST_F(AnalyticsPaymentTest, AFailingSinkNeverReachesTheCaller)
{
    // The kit replaced here is handed back and dropped at once, so the rest of the test looks only
    // at the log.
    platform::analytics::AnalyticsRegistry::Set(std::make_unique<ThrowingDesignKit>());
    QuietLog quiet;
    engine::log::Capture log;
    EXPECT_NO_THROW(AnalyticsManager::LogPayment("com.velmora.zembarra.gold1", 1, 0.99f, "USD", "T-1",
                                                 AndroidReceipt("T-1", "{}", "c2ln"), 1, 100, "Map"));
    EXPECT_NO_THROW(AnalyticsManager::LogLevelCompleted(3, true, 1, 0, 100, 2, 30, 1, 0, 0, 10, 3, 50));
    EXPECT_NO_THROW(AnalyticsManager::LogClaimCoinReward(10));
    // Three reports of different kinds were made, and each must leave at least one line of warning
    // or worse: the exception is stopped but not passed over in silence.
    EXPECT_GE(Problems(log), 3u);
}

} // namespace
