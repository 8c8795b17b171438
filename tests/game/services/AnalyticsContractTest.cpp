// The analytics facade held to its contract: tests/fixtures/analytics/contract.txt lists every
// operation with its arguments, the profile facts it reads and the exact records, in order, that
// the recording stand-ins give for it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/support/services/AnalyticsSinksFixture.h"

namespace {

using Args = std::vector<std::string>;
using fixtures::AnalyticsSinksFixture;

// A missing argument makes at() throw std::out_of_range and a word that is no number makes stoi
// throw, so a short or misspelt contract line fails the test instead of passing a default.
int I(const Args& a, size_t i) { return std::stoi(a.at(i)); }
// The value is a float, so a price such as 4.99 reaches the facade as 4.989999771118164; expected
// records that print a price as a double have to show that longer number.
float F(const Args& a, size_t i) { return std::stof(a.at(i)); }
// Only the exact word true counts as true. Any other word, such as True or 1, is read as false
// without an error.
bool B(const Args& a, size_t i) { return a.at(i) == "true"; }
// The reference points into the block's own argument list, so it holds for the call because the
// blocks outlive it.
const std::string& S(const Args& a, size_t i) { return a.at(i); }

// A receipt named by a word of the contract.
std::string ReceiptText(const std::string& word)
{
    // Only the exact word android is turned into a full receipt. Any other word is handed on as
    // the receipt text itself, so a contract line can also give a receipt that does not parse.
    return word == "android" ? AnalyticsSinksFixture::AndroidReceipt("T-2", R"({"orderId":"T-2"})", "c2ln") : word;
}

using M = AnalyticsManager;
// Maps the operation word of a contract line to the facade call it stands for. Each entry takes
// the same argument list and converts it by position, so the order of words in the contract is the
// order of the facade's parameters. The map serves twice: to find the operation of a block, and to
// check at the end that each entry had a block.
const std::map<std::string, std::function<void(const Args&)>>& Operations()
{
    // Built once, on first use, and then shared. The test compares an iterator from one call of
    // this function with end() from another, which is valid only because both calls return the
    // same map.
    static const std::map<std::string, std::function<void(const Args&)>> ops = {
        {"LogFirstRun", [](const Args&) { M::LogFirstRun(); }},
        {"UpdateMaxLevel", [](const Args& a) { M::UpdateMaxLevel(I(a, 0), I(a, 1)); }},
        {"LogLevelStarted", [](const Args& a) { M::LogLevelStarted(I(a, 0)); }},
        {"LogLevelCompleted",
         [](const Args& a) {
             // Needs thirteen words, positions 0 to 12, of which only position 1 is a boolean.
             // With fewer words at() throws before the facade is called.
             M::LogLevelCompleted(I(a, 0), B(a, 1), I(a, 2), I(a, 3), I(a, 4), I(a, 5), I(a, 6), I(a, 7), I(a, 8),
                                  I(a, 9), I(a, 10), I(a, 11), I(a, 12));
         }},
        {"LogLevelCompletedAfterHours", [](const Args& a) { M::LogLevelCompletedAfterHours(I(a, 0), B(a, 1)); }},
        {"LogLevelFailed",
         [](const Args& a) {
             // Needs ten whole numbers, positions 0 to 9; unlike the completed call there is no
             // boolean among them, so the positions of the two lists do not match from the second
             // word on.
             M::LogLevelFailed(I(a, 0), I(a, 1), I(a, 2), I(a, 3), I(a, 4), I(a, 5), I(a, 6), I(a, 7), I(a, 8),
                               I(a, 9));
         }},
        {"LogOutOfLives", [](const Args& a) { M::LogOutOfLives(I(a, 0)); }},
        {"LogSkipFinisherTapped", [](const Args&) { M::LogSkipFinisherTapped(); }},
        {"LogGameTutorialTipShow", [](const Args& a) { M::LogGameTutorialTipShow(I(a, 0), I(a, 1)); }},
        {"LogGameTutorialTipDone", [](const Args& a) { M::LogGameTutorialTipDone(I(a, 0), I(a, 1)); }},
        {"Log5MinutesPlaying", [](const Args&) { M::Log5MinutesPlaying(); }},
        {"Log10MinutesPlaying", [](const Args&) { M::Log10MinutesPlaying(); }},
        {"Log15MinutesPlaying", [](const Args&) { M::Log15MinutesPlaying(); }},
        {"SetCustom1", [](const Args& a) { M::SetCustom1(S(a, 0)); }},
        {"LogBought5Lives", [](const Args& a) { M::LogBought5Lives(I(a, 0), S(a, 1)); }},
        {"LogBought5Moves", [](const Args& a) { M::LogBought5Moves(I(a, 0), B(a, 1)); }},
        {"LogGetFree5Moves", [](const Args& a) { M::LogGetFree5Moves(I(a, 0)); }},
        {"LogBoughtPowerup", [](const Args& a) { M::LogBoughtPowerup(I(a, 0), S(a, 1), I(a, 2), I(a, 3)); }},
        {"LogPowerupUse", [](const Args& a) { M::LogPowerupUse(I(a, 0), S(a, 1), I(a, 2)); }},
        {"LogBoughtBooster", [](const Args& a) { M::LogBoughtBooster(S(a, 0), I(a, 1), I(a, 2)); }},
        {"LogBoosterUse", [](const Args& a) { M::LogBoosterUse(I(a, 0), S(a, 1), I(a, 2)); }},
        {"LogPhotoWasTaken", [](const Args& a) { M::LogPhotoWasTaken(I(a, 0), I(a, 1), I(a, 2)); }},
        {"LogFreeGoldAtStart", [](const Args&) { M::LogFreeGoldAtStart(); }},
        {"LogClaimCoinReward", [](const Args& a) { M::LogClaimCoinReward(I(a, 0)); }},
        {"LogClaimDaylyRewardGold", [](const Args& a) { M::LogClaimDaylyRewardGold(I(a, 0)); }},
        {"LogClaimChestGold", [](const Args& a) { M::LogClaimChestGold(I(a, 0)); }},
        {"LogClaimNotificationRewardGold", [](const Args& a) { M::LogClaimNotificationRewardGold(I(a, 0)); }},
        {"LogClaimWebhookRewardGold", [](const Args& a) { M::LogClaimWebhookRewardGold(I(a, 0)); }},
        {"LogClaimMissionRewardGold", [](const Args& a) { M::LogClaimMissionRewardGold(I(a, 0)); }},
        {"LogClaimPictureReward", [](const Args& a) { M::LogClaimPictureReward(I(a, 0), I(a, 1), B(a, 2)); }},
        {"LogIAPProductPurchased",
         [](const Args& a) { M::LogIAPProductPurchased(I(a, 0), I(a, 1), S(a, 2), S(a, 3), S(a, 4)); }},
        {"LogPayment",
         [](const Args& a) {
             // Needs nine words. Position 2 is the only fraction, and position 5 passes through
             // ReceiptText because a receipt is JSON text, too unwieldy to write as one word of
             // the contract.
             M::LogPayment(S(a, 0), I(a, 1), F(a, 2), S(a, 3), S(a, 4), ReceiptText(S(a, 5)), I(a, 6), I(a, 7),
                           S(a, 8));
         }},
        {"LogCustomIAPProductTapped", [](const Args& a) { M::LogCustomIAPProductTapped(S(a, 0)); }},
        {"LogCustomIAPProductPurchased", [](const Args&) { M::LogCustomIAPProductPurchased(); }},
        {"LogCustomIAPProductPurchaseFailed", [](const Args&) { M::LogCustomIAPProductPurchaseFailed(); }},
        {"LogCustomGoldShopApear", [](const Args& a) { M::LogCustomGoldShopApear(S(a, 0)); }},
        {"LogCustomSpecialOfferApear", [](const Args&) { M::LogCustomSpecialOfferApear(); }},
        {"LogCustomGoldShopApearWithError", [](const Args& a) { M::LogCustomGoldShopApearWithError(S(a, 0)); }},
        {"LogCustomGoldShopClosed", [](const Args& a) { M::LogCustomGoldShopClosed(S(a, 0)); }},
        {"LogCustomGoldShopClosedNoPurchase", [](const Args& a) { M::LogCustomGoldShopClosedNoPurchase(S(a, 0)); }},
        {"LogCustomPowerupBuyWindowApear", [](const Args&) { M::LogCustomPowerupBuyWindowApear(); }},
        {"LogCustomPowerupBuySuccess", [](const Args&) { M::LogCustomPowerupBuySuccess(); }},
        {"LogCustomPowerupBuyCanceled", [](const Args&) { M::LogCustomPowerupBuyCanceled(); }},
        {"LogCustomTryBuyPowerupWhenNoCash", [](const Args&) { M::LogCustomTryBuyPowerupWhenNoCash(); }},
        {"LogSpecialOfferPopupShow", [](const Args& a) { M::LogSpecialOfferPopupShow(S(a, 0)); }},
        {"LogSpecialOfferPopupBuyTapped", [](const Args& a) { M::LogSpecialOfferPopupBuyTapped(S(a, 0)); }},
        {"LogCustomCoinApear", [](const Args&) { M::LogCustomCoinApear(); }},
        {"LogCustomCoinCollected", [](const Args&) { M::LogCustomCoinCollected(); }},
        {"LogCustomCoinNotCollected", [](const Args&) { M::LogCustomCoinNotCollected(); }},
        {"LogCustomCallendarDisplayed", [](const Args&) { M::LogCustomCallendarDisplayed(); }},
        {"LogCustomDaylyRewardCollected", [](const Args& a) { M::LogCustomDaylyRewardCollected(I(a, 0)); }},
        {"LogDaylyRewardGranted", [](const Args&) { M::LogDaylyRewardGranted(); }},
        {"LogDaylyRewardDoubled", [](const Args&) { M::LogDaylyRewardDoubled(); }},
        {"LogGalleryClaimShow", [](const Args& a) { M::LogGalleryClaimShow(I(a, 0)); }},
        {"LogClaimWebhookReward", [](const Args&) { M::LogClaimWebhookReward(); }},
        {"LogFecebookPresentShownOnMap", [](const Args&) { M::LogFecebookPresentShownOnMap(); }},
        {"LogFecebookPresentPopupShowMeTapped", [](const Args&) { M::LogFecebookPresentPopupShowMeTapped(); }},
        {"LogMissionStarted", [](const Args& a) { M::LogMissionStarted(S(a, 0)); }},
        {"LogMissionThresholdAchieved", [](const Args& a) { M::LogMissionThresholdAchieved(S(a, 0), I(a, 1)); }},
        {"LogAllMissionsFinished", [](const Args& a) { M::LogAllMissionsFinished(I(a, 0)); }},
        {"LogRewardedVideoWatched", [](const Args& a) { M::LogRewardedVideoWatched(S(a, 0)); }},
        {"LogAdECPM", [](const Args& a) { M::LogAdECPM(std::stod(a.at(0)), S(a, 1), S(a, 2)); }},
        {"LogInterstitialShow", [](const Args&) { M::LogInterstitialShow(); }},
        {"LogInterstitialClosed", [](const Args&) { M::LogInterstitialClosed(); }},
        {"LogTitleScreenSceneLoaded", [](const Args&) { M::LogTitleScreenSceneLoaded(); }},
        {"LogTitleScreenPlayTapped", [](const Args&) { M::LogTitleScreenPlayTapped(); }},
        {"LogIntroStart", [](const Args&) { M::LogIntroStart(); }},
        {"LogIntroEnd", [](const Args&) { M::LogIntroEnd(); }},
        {"LogIntroSkip", [](const Args&) { M::LogIntroSkip(); }},
        {"LogMapSceneLoaded", [](const Args&) { M::LogMapSceneLoaded(); }},
        {"LogGallerySceneLoaded", [](const Args&) { M::LogGallerySceneLoaded(); }},
        {"LogGalleryBackToMapTapped", [](const Args&) { M::LogGalleryBackToMapTapped(); }},
        {"LogGalleryButtonTapped", [](const Args&) { M::LogGalleryButtonTapped(); }},
        {"LogMapLevelTapped", [](const Args& a) { M::LogMapLevelTapped(I(a, 0)); }},
        {"LogMapPlayTapped", [](const Args&) { M::LogMapPlayTapped(); }},
        {"LogInviteFriendsTapped", [](const Args&) { M::LogInviteFriendsTapped(); }},
        {"FacebookLoginSuccess", [](const Args&) { M::FacebookLoginSuccess(); }},
        {"LogRateWindowShow", [](const Args&) { M::LogRateWindowShow(); }},
        {"LogRateWindowRateClicked", [](const Args&) { M::LogRateWindowRateClicked(); }},
        {"LogRateWindowCancelClicked", [](const Args&) { M::LogRateWindowCancelClicked(); }},
        {"LogRateFromSettings", [](const Args&) { M::LogRateFromSettings(); }},
        {"LogNewVersionWindowShow", [](const Args&) { M::LogNewVersionWindowShow(); }},
        {"LogNewVersionWindowUpdateClicked", [](const Args&) { M::LogNewVersionWindowUpdateClicked(); }},
        {"LogNewVersionWindowCancelClicked", [](const Args&) { M::LogNewVersionWindowCancelClicked(); }},
        {"IncrementCounter", [](const Args&) { M::IncrementCounter(); }},
        {"LogCustomCallendarClosed", [](const Args&) { M::LogCustomCallendarClosed(); }},
        {"LogTitleScreenFacebookLoginTapped", [](const Args&) { M::LogTitleScreenFacebookLoginTapped(); }},
        {"LogTitleScreenFacebookLoginBackToGame", [](const Args&) { M::LogTitleScreenFacebookLoginBackToGame(); }},
        {"LogTitleScreenFacebookLoginSuccess", [](const Args&) { M::LogTitleScreenFacebookLoginSuccess(); }},
        {"LogTitleScreenFacebookLoginFailed", [](const Args&) { M::LogTitleScreenFacebookLoginFailed(); }},
        {"LogTitleScreenFacebookLikeTapped", [](const Args&) { M::LogTitleScreenFacebookLikeTapped(); }},
        {"LogMapStartLevelWindowCloseTapped", [](const Args&) { M::LogMapStartLevelWindowCloseTapped(); }},
        {"LogMapSettingsTapped", [](const Args&) { M::LogMapSettingsTapped(); }},
        {"LogMapAddLivesTapped", [](const Args&) { M::LogMapAddLivesTapped(); }},
        {"LogMapTutorialTipShow", [](const Args& a) { M::LogMapTutorialTipShow(I(a, 0)); }},
        {"LogMapTutorialTipDone", [](const Args& a) { M::LogMapTutorialTipDone(I(a, 0)); }},
        {"LogCoinTutorialTipShow", [](const Args& a) { M::LogCoinTutorialTipShow(I(a, 0), I(a, 1)); }},
        {"LogCoinTutorialTipDone", [](const Args& a) { M::LogCoinTutorialTipDone(I(a, 0), I(a, 1)); }},
    };
    return ops;
}

// One call line of the contract with the given lines and record lines that follow it, up to the
// next call line. ReadContract fills it by position, so the order of the members matters.
struct Block {
    // Counted from 1 and used only in the failure trace, to lead the reader to the call line.
    int line = 0;
    std::string operation;
    Args args;
    // Each fact keeps its name as the first word and its values after it, so a line "given
    // maxLevel 3" is stored as maxLevel, 3.
    std::vector<Args> facts;
    // The record texts without their leading mark, in the order in which they must be recorded.
    std::vector<std::string> expected;
};

// Reads the file line by line; the block added last is the one that facts and records are attached
// to. A file that cannot be opened gives no lines and so an empty list, which the test's check on
// the number of blocks turns into a failure.
std::vector<Block> ReadContract()
{
    std::ifstream in(std::string(GAME_TEST_FIXTURES) + "/analytics/contract.txt");
    std::vector<Block> blocks;
    std::string text;
    // The count goes up in the loop header, so lines left early by continue are counted too and
    // the number stays that of the line in the file.
    for (int number = 1; std::getline(in, text); ++number) {
        // Tested before the line is split into words, because a record must keep its inner spaces
        // exactly for the later comparison. The rfind call with position 0 is a test for a prefix.
        if (text.rfind("> ", 0) == 0) {
            // back() needs a block to exist, so a record line may stand only after a call line.
            // The same holds for a given line.
            blocks.back().expected.push_back(text.substr(2));
            continue;
        }
        // Splitting on white space means that no argument or fact value can contain a space.
        std::istringstream words(text);
        std::string head;
        words >> head;
        Args rest;
        for (std::string w; words >> w;) {
            rest.push_back(w);
        }
        // A line with any other first word is skipped, and so is a blank line, for which head
        // stays empty.
        if (head == "call") {
            // For "call LogMapLevelTapped 7" the operation is LogMapLevelTapped and the arguments
            // are the single word 7. A call line without a name throws at rest.at(0).
            blocks.push_back({number, rest.at(0), Args(rest.begin() + 1, rest.end()), {}, {}});
        } else if (head == "given") {
            blocks.back().facts.push_back(rest);
        }
    }
    return blocks;
}

// Adds to the shared fixture the means to turn a block's facts into game state before its
// operation runs.
class AnalyticsContractTest : public AnalyticsSinksFixture {
protected:
    // The test points PersistenceObject::instance at this member, so a level set here is what
    // readers of that instance see.
    PersistenceObject persistence;

    // Writes one fact into the state it names, with values taken by position after the name. Facts
    // of a block are applied in file order and add up, since nothing is reset between them.
    void Given(const Args& fact)
    {
        Profile& profile = ProfileManager::instance().profile;
        const std::string& what = fact.at(0);
        if (what == "level1Passed") {
            profile.levelStats[1].passed = true;
        } else if (what == "maxLevel") {
            // Marks each level from 1 up to the number as passed, so "maxLevel 3" passes levels 1,
            // 2 and 3, and 0 passes none.
            for (int level = 1; level <= I(fact, 1); ++level) {
                profile.levelStats[static_cast<size_t>(level)].passed = true;
            }
        } else if (what == "activeLevel") {
            persistence.levelNumber = I(fact, 1);
        } else if (what == "hours") {
            // Counted back from the fixture's Now(), so the age of the first run does not depend
            // on how long the test takes. Fractions are allowed: 1.5 puts the first run 90 minutes
            // back.
            profile.firstRunEverTimestamp = Now() - platform::TimeSpan::FromHours(std::stod(fact.at(1)));
        } else if (what == "product") {
            store->AddProduct(fact.at(1), std::stod(fact.at(2)), fact.at(3));
        } else if (what == "receiptInvalid") {
            // The word needs no value; its presence makes the scripted receipt check answer that
            // the receipt is not valid.
            script->SetValue("receiptValid", false);
        } else {
            // FAIL leaves only this function. The test is marked as failed, but the block still
            // goes on with its remaining facts and its call.
            FAIL() << "unknown fact " << what;
        }
    }
};

// Runs each block on its own: reset, facts, snapshots, call, frames, comparison. The order
// matters, since the snapshots must include the facts and the record list must be empty just
// before the call.
TEST_F(AnalyticsContractTest, EveryOperationGivesItsRecordsInOrder)
{
    PersistenceObject::instance = &persistence;
    const auto blocks = ReadContract();
    // Without this a missing or cut file would leave the loop with little or nothing to check.
    ASSERT_GT(blocks.size(), 100u);
    std::set<std::string> covered;
    for (const Block& block : blocks) {
        SCOPED_TRACE("contract.txt line " + std::to_string(block.line) + ": " + block.operation);
        ResetFacts();
        // This object belongs to the test class, so its level is put back here, beside the
        // fixture's own reset; otherwise an activeLevel fact would leak into the next block.
        persistence.levelNumber = 0;
        for (const Args& fact : block.facts) {
            Given(fact);
        }
        auto op = Operations().find(block.operation);
        // The iterator is used below, so an unknown name has to stop the test here; later blocks
        // then do not run.
        ASSERT_NE(op, Operations().end()) << "no such operation";
        // Copies, not references, taken after the facts are in place, so a difference later can
        // come only from the operation or the frames after it.
        const Profile profileBefore = ProfileManager::instance().profile;
        const AnalyticsProfile analyticsBefore = AnalyticsProfileManager::instance().profile;
        // Drops whatever was recorded while the block was being set up.
        records.clear();
        op->second(block.args);
        // Some records come only with a later frame: the payment report waits for the receipt
        // check's answer, which arrives on the second frame. Comparing right after the call would
        // miss them.
        RunFrames(5);
        // The whole lists are compared, so an extra, missing or misplaced record fails. A block
        // without record lines states that the operation reports nothing.
        EXPECT_EQ(records, block.expected);
        EXPECT_TRUE(ProfileManager::instance().profile == profileBefore) << "a report changed the profile";
        EXPECT_TRUE(AnalyticsProfileManager::instance().profile == analyticsBefore);
        covered.insert(block.operation);
    }
    // The other direction of the check: the lookup above catches a block without an operation,
    // this catches a table entry without a block. A new entry therefore needs a block in the
    // contract too.
    for (const auto& [name, call] : Operations()) {
        EXPECT_TRUE(covered.count(name)) << name << " has no block in the contract";
    }
    // The object is a member of the test and dies with it, so the global pointer must not keep its
    // address.
    PersistenceObject::instance = nullptr;
}

} // namespace
