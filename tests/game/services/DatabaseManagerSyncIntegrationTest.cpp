// The synchronisation chain against the stand-in backend on its SQLite database: what each state of
// device and server sends, every error ending with nothing in flight, stale and missing replies, and
// the pause after failures.
#include <gtest/gtest.h>

#include "game/support/services/BackendFixture.h"
#include "support/QuietLog.h"

using platform::backend::DataObject;
using platform::kit::DropWhen;

namespace {

class DatabaseManagerSyncIntegrationTest : public ::testing::Test, protected fixtures::BackendFixture {
protected:
    // Signed in and in step with a server that holds this device's profile.
    void Linked()
    {
        // An ASSERT that fails here leaves this helper only, and the calling test runs on. A
        // failure reported from these lines therefore explains the ones that follow it.
        ASSERT_TRUE(SignIn());
        Settle();
        ASSERT_FALSE(db.mustCheckProfileOnServer);
        // Forgets the sign-in's own requests, so a test's list starts with what it causes itself.
        kit->sent.clear();
    }
    // Needs a profile on the server, since the nested object is used without a check. The -1 for a
    // missing key cannot be mistaken for a count of 0.
    int64_t ServerCoins() { return ServerProfile().GetObject("profileData")->GetInt("coins").value_or(-1); }
    int64_t ServerTimestamp() { return ServerProfile().GetLong("profileSaveTimestamp").value_or(-1); }
    QuietLog quiet;
};

// The server does not know the account yet, so the validity check is followed by an upload and not
// by a download. The device then adopts the server's save number, which later checks compare to
// tell who is newer.
TEST_F(DatabaseManagerSyncIntegrationTest, FirstSignInUploadsTheWholeProfileAndTakesTheServersNumber)
{
    profile().coins = 120;
    // The highest passed level, and so the MAX_LEVEL of 3 expected below.
    profile().levelStats[3] = LevelStats{true, 2, 900, 1};
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(profile().onlineProfile);
    EXPECT_EQ(profile().onlineProfileId, "GOOGLE_user-1");
    Settle();
    EXPECT_EQ(kit->sent, (std::vector<std::string>{"connect games", "IS_VALID_PROF", "ADD_NEW_PROFILE"}));
    const DataObject& a = kit->lastAttributes;
    EXPECT_EQ(a.Keys(), (std::vector<std::string>{"PROF", "LVL_STATS", "MAX_LEVEL"}));
    EXPECT_EQ(a.GetInt("MAX_LEVEL"), 3);
    EXPECT_EQ(db.transactions.timestamp, ServerTimestamp());
    EXPECT_EQ(ServerCoins(), 120);
    EXPECT_FALSE(db.mustCheckProfileOnServer);
    EXPECT_FALSE(db.Busy());
}

// The chain depends on two things: whether the server's save number is newer than the device's,
// and whether anything is queued. Whichever chain runs, both sides must end with the same coins
// and number and an empty queue.
TEST_F(DatabaseManagerSyncIntegrationTest, EachStateOfDeviceAndServerSendsItsChain)
{
    struct Case {
        const char* name;
        bool checkDue;
        int queuedCoins;
        int otherDeviceCoins; // a write of another device first: the server is newer
        std::vector<std::string> sent;
        int localCoins;
        int serverCoins;
    };
    // In the third case both sides start at 100. The other device brings the server to 107, this
    // one queues 10, and the download plus the queue gives 117 here. The update then adds the same
    // 10 on the server, so the coins are counted once on each side.
    const Case cases[] = {
        {"equal numbers, nothing queued", true, 0, 0, {"IS_VALID_PROF"}, 100, 100},
        {"equal numbers, coins queued", false, 10, 0, {"IS_VALID_PROF", "UPDATE_PROFILE"}, 110, 110},
        {"server newer, coins queued: sent before the merge", false, 10, 7,
         {"IS_VALID_PROF", "IS_VALID_PROF", "GET_PROFILE", "UPDATE_PROFILE"}, 117, 117},
        {"server newer, nothing queued", true, 0, 7, {"IS_VALID_PROF", "GET_PROFILE"}, 107, 107},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.ResetSession();
        ProfileManager::instance().ClearProfile();
        db.transactions = TransactionsQueue();
        kit->Inner().Reset();
        profile().coins = 100;
        const std::string code = std::string("code-") + c.name;
        ASSERT_TRUE(SignIn(code, code));
        Settle();
        if (c.otherDeviceCoins != 0) {
            // Written through the inner kit with the reply thrown away, so this device does not
            // learn the new save number and finds the server ahead at its next check.
            DataObject batch;
            batch.SetInt("coins", c.otherDeviceCoins);
            DataObject attributes;
            attributes.SetObject("STRUCT", batch);
            attributes.SetInt("MAX_LEVEL", 0);
            kit->Inner().SendEvent("UPDATE_PROFILE", attributes, [](const auto&) {});
            Frames(3);
        }
        kit->sent.clear();
        // False in the cases with queued coins, which shows that a filled queue starts a check
        // without one being due.
        db.mustCheckProfileOnServer = c.checkDue;
        if (c.queuedCoins != 0) {
            // The profile and the queue are changed together, as DeltaEvent records the difference
            // but does not touch the profile's coins.
            profile().coins += c.queuedCoins;
            db.DeltaEvent(TQD::COINS, c.queuedCoins);
        }
        // One round is not enough for the longest chain, which checks the server twice before it
        // downloads and updates.
        for (int i = 0; i < 4; ++i)
            Settle();
        EXPECT_EQ(kit->sent, c.sent);
        EXPECT_EQ(profile().coins, c.localCoins);
        EXPECT_EQ(ServerCoins(), c.serverCoins);
        EXPECT_EQ(db.transactions.timestamp, ServerTimestamp());
        EXPECT_FALSE(db.transactions.IsAnyFieldsToSend());
        EXPECT_FALSE(db.transactions.AnyTransactionsInRequest());
        EXPECT_FALSE(db.mustCheckProfileOnServer);
    }
}

TEST_F(DatabaseManagerSyncIntegrationTest, OnlyALinkedProfileSyncsEvenWhenTheKitIsSignedIn)
{
    Linked();
    // The kit keeps its sign-in, the profile is not linked (a device that never signed in here).
    profile().onlineProfile = false;
    // A check is due and the kit is signed in, so the missing link of the profile is the one
    // reason left for sending nothing.
    db.mustCheckProfileOnServer = true;
    Frames(10);
    EXPECT_TRUE(kit->sent.empty());
    EXPECT_FALSE(db.Busy());
}

TEST_F(DatabaseManagerSyncIntegrationTest, TheHundredAndFirstLevelGoesInTheNextBatch)
{
    Linked();
    // One more than a batch holds. Levels 1 to 100 go first in queue order, and 101 follows in a
    // second batch without a further event.
    for (int n = 1; n <= 101; ++n) {
        profile().levelStats[static_cast<size_t>(n)] = LevelStats{true, 1, n, 1};
        db.ProgressionEvent(TQP::LEVEL, n);
    }
    Settle();
    // ASSERT and not EXPECT, because the lines below index both batches.
    ASSERT_EQ(kit->batches.size(), 2u);
    EXPECT_TRUE(kit->batches[0].Has("LEVEL_100"));
    EXPECT_FALSE(kit->batches[0].Has("LEVEL_101"));
    EXPECT_EQ(kit->batches[1].GetString("levelsNumbers"), "101");
    EXPECT_TRUE(db.transactions.levels.empty());
    auto levels = ServerProfile().GetObject("levelsData");
    EXPECT_TRUE(levels->Has("LEVEL_1"));
    EXPECT_TRUE(levels->Has("LEVEL_101"));
}

// Whichever request of the chain fails, the manager must be idle again, the amounts must be back
// in the queue, and a pause must hold off the next attempt.
TEST_F(DatabaseManagerSyncIntegrationTest, EveryFailedRequestEndsWithNothingInFlightAndTheBatchKept)
{
    const char* const keys[] = {"IS_VALID_PROF", "UPDATE_PROFILE", "GET_PROFILE", "ADD_NEW_PROFILE"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        db.ResetSession();
        ProfileManager::instance().ClearProfile();
        db.transactions = TransactionsQueue();
        kit->Inner().Reset();
        const std::string code = std::string("fail-") + key;
        // This request is sent during the first sign-in, so its failure is set up before signing
        // in. For the others the sign-in has to finish first, or the failure would hit the
        // sign-in's own check.
        if (std::string(key) == "ADD_NEW_PROFILE") {
            script().FailNext(key);
            ASSERT_TRUE(SignIn(code, code));
        } else {
            ASSERT_TRUE(SignIn(code, code));
            Settle();
            if (std::string(key) == "GET_PROFILE")
                db.SetSwitchToAnotherProfile(true); // forces the download
            // The update case leaves the check off, so it is the queued coins that start the
            // chain.
            db.mustCheckProfileOnServer = std::string(key) != "UPDATE_PROFILE";
            profile().coins += 4;
            db.DeltaEvent(TQD::COINS, 4);
            script().FailNext(key);
        }
        kit->sent.clear();
        Settle();
        EXPECT_FALSE(db.Busy());
        EXPECT_FALSE(db.transactions.AnyTransactionsInRequest());
        // The upload case queued no coins, so there is no batch to look for.
        if (std::string(key) != "ADD_NEW_PROFILE") {
            EXPECT_EQ(db.transactions.coins, 4);
        }
        EXPECT_GT(db.RetryPauseLeft(), 0.0);
    }
}

TEST_F(DatabaseManagerSyncIntegrationTest, AReplyThatNeverComesEndsAsAnErrorAndItsBatchGoesOutAgain)
{
    Linked();
    profile().coins += 3;
    db.DeltaEvent(TQD::COINS, 3);
    // Dropped before the server applies it, so sending the batch a second time adds the 3 coins
    // once.
    script().DropNext("UPDATE_PROFILE", 1, DropWhen::BEFORE_APPLY);
    Settle(10);
    ASSERT_TRUE(db.Busy());
    EXPECT_TRUE(db.transactions.AnyTransactionsInRequest());
    // Moves the clock by the whole time limit. The next frame then treats the silent request as
    // failed and puts its batch back.
    now += db.requestTimeoutSeconds;
    Frames(1);
    EXPECT_FALSE(db.Busy());
    EXPECT_EQ(db.transactions.coins, 3);
    now += db.RetryPauseLeft();
    Settle();
    EXPECT_EQ(ServerCoins(), profile().coins);
    EXPECT_FALSE(db.transactions.IsAnyFieldsToSend());
}

TEST_F(DatabaseManagerSyncIntegrationTest, AStaleReplyAfterASignInToAnotherAccountChangesNothing)
{
    Linked();
    // Holds the reply back well past the account change but within the 30 frames run later, so it
    // does arrive during the test.
    script().DelayNext("IS_VALID_PROF", 1, 20);
    db.mustCheckProfileOnServer = true;
    Frames(1);
    ASSERT_TRUE(db.Busy());
    // The other account's sign-in waits for the request in flight; the request's reply is then stale
    // for the account state that follows.
    db.ProcessAuthentication("GOOGLE_someone-else");
    EXPECT_FALSE(db.Busy());
    EXPECT_TRUE(db.SwitchToAnotherProfile());
    // Taken after the account change, so the comparison at the end covers what the late reply
    // could have altered.
    const int64_t before = db.transactions.timestamp;
    kit->sent.clear();
    Frames(30);
    EXPECT_EQ(kit->sent.front(), "IS_VALID_PROF"); // a check of its own, not the stale one's chain
    EXPECT_FALSE(db.Busy());
    EXPECT_EQ(db.transactions.timestamp, before);
}

// Three failures give pauses of 5, 10 and 20 seconds. Each turn of the loop checks the pause left
// by the last failure, waits it out and lets the next attempt run, so the third turn ends with the
// attempt that succeeds.
TEST_F(DatabaseManagerSyncIntegrationTest, FailuresPauseTheNextAttemptDoublingUntilASuccess)
{
    Linked();
    profile().coins += 1;
    db.DeltaEvent(TQD::COINS, 1);
    script().FailNext("IS_VALID_PROF", 3);
    Settle();
    const double pauses[] = {5.0, 10.0, 20.0};
    for (double pause : pauses) {
        SCOPED_TRACE(pause);
        EXPECT_NEAR(db.RetryPauseLeft(), pause, 1e-6);
        kit->sent.clear();
        // Stops half a second short of the pause to prove that nothing goes out early; the other
        // half then releases the attempt.
        now += pause - 0.5;
        Frames(5);
        EXPECT_TRUE(kit->sent.empty());
        now += 0.5;
        Settle();
        EXPECT_FALSE(kit->sent.empty());
    }
    EXPECT_EQ(db.RetryAt(), 0.0); // the fourth attempt went through
    EXPECT_EQ(ServerCoins(), profile().coins);
}

TEST_F(DatabaseManagerSyncIntegrationTest, SignInAndDisconnectStates)
{
    ASSERT_TRUE(SignIn("same", "same"));
    Settle();
    profile().coins += 2;
    db.DeltaEvent(TQD::COINS, 2);
    // The same account again: the queue stays, no switch, a check is due.
    db.ProcessAuthentication("GOOGLE_same");
    EXPECT_EQ(db.transactions.coins, 2);
    EXPECT_FALSE(db.SwitchToAnotherProfile());
    EXPECT_TRUE(db.mustCheckProfileOnServer);
    // Another account: the queue is dropped and the next check downloads it.
    db.ProcessAuthentication("GOOGLE_other");
    EXPECT_EQ(db.transactions.coins, 0);
    EXPECT_TRUE(db.SwitchToAnotherProfile());
    // Disconnect: nothing queued afterwards, number 0 on disk, local progress kept.
    profile().levelStats[2].passed = true;
    db.Disconnect();
    EXPECT_FALSE(profile().onlineProfile);
    EXPECT_EQ(profile().onlineProfileId, "");
    EXPECT_FALSE(kit->IsAuthenticated());
    // The profile is no longer linked, so this event must leave the queue equal to a new one.
    db.DeltaEvent(TQD::COINS, 9);
    EXPECT_EQ(db.transactions, TransactionsQueue());
    // A number that was never saved. Loading has to replace it with the 0 from disk, which proves
    // that the disconnect wrote its cleared queue.
    DatabaseManager::instance().transactions.timestamp = 77;
    db.LoadTransactions();
    EXPECT_EQ(db.transactions.timestamp, 0);
    EXPECT_TRUE(profile().levelStats[2].passed);
    // Includes the 2 coins added above: neither the account change nor the disconnect takes them
    // back.
    EXPECT_EQ(profile().coins, 102);
}

} // namespace
