/*
 * Drives StandInBackend kits against an SQLite server database and checks their replies, the
 * stored state and how they recover from faults. Kits made by MakeKit share one database and one
 * queue but take a device folder by name, so two names act as two devices and a name used again
 * acts as a restart. A request only starts work; its callback runs later, while Frames drains the
 * queue. A typical test signs in, sends a request, runs some frames and then looks at the result.
 * A KitScript brings in failures, lost replies, delays and the offline state.
 */
#include "platform/backend/StandInBackend.h"

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/kit/KitCallback.h"
#include "platform/kit/KitQueue.h"
#include "tests/platform/support/TempFolder.h"

using platform::backend::BackendServer;
using platform::backend::DataObject;
using platform::backend::EventReply;
using platform::backend::StandInBackend;
using platform::kit::DropWhen;
using platform::kit::KitScript;

namespace {

// Chosen so that results can be told apart: Bo beats Ann on LEVEL_1 (1200 to 900), Bo's LEVEL_7
// was tried but not passed, and f3 is missing from the friend list that SignIn registers.
const char* SEED = R"({"accounts": [
  {"socialId": "f1", "name": "Ann Lee", "levels": {"LEVEL_1": {"passed": 1, "attempts": 2, "bestScore": 900, "stars": 3},
                                                  "LEVEL_2": {"passed": 1, "attempts": 1, "bestScore": 400, "stars": 1}}},
  {"socialId": "f2", "name": "Bo", "levels": {"LEVEL_1": {"passed": 1, "attempts": 1, "bestScore": 1200, "stars": 3},
                                             "LEVEL_7": {"passed": 0, "attempts": 4, "bestScore": 0, "stars": 0}}},
  {"socialId": "f3", "name": "Not a friend"}
]})";

// The same with faults: the valid part is loaded.
const char* DAMAGED_SEED = R"({"accounts": [
  {"socialId": "f1", "name": "Ann Lee", "levels": {"LEVEL_1": {"passed": 1, "attempts": 2, "bestScore": 900, "stars": 3}}},
  {"socialId": "f2", "name": "Bo", "levels": {"LEVEL_7": {"passed": "yes"}, "LEVEL_0": {}}},
  {"name": "no id"},
  {"socialId": "f1", "name": "Ann again"}
]})";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Bad text therefore
// marks the test as failed and goes on with an empty object.
DataObject Json(const std::string& text)
{
    auto o = DataObject::FromJson(text);
    EXPECT_TRUE(o) << text;
    return o.value_or(DataObject());
}

// A set, so that comparing keys does not depend on their order in the reply.
std::set<std::string> KeysOf(const DataObject& o)
{
    auto keys = o.Keys();
    return {keys.begin(), keys.end()};
}

class StandInBackendTest : public ::testing::Test {
protected:
    test::TempFolder tmp{"backend-test"};
    // A queue of the fixture's own instead of KitQueue::Main(). Kits get a pointer to it, so it
    // has to outlive them; the tests hold their kits in local variables, which are gone before the
    // fixture is.
    platform::kit::KitQueue queue;

    std::filesystem::path Database() const { return tmp / "server/backend.sqlite"; }

    // Without a script the kit gets a fresh one that changes nothing. Pass one in to steer the kit
    // later in the test, since the caller's pointer and the kit's then refer to the same script.
    std::unique_ptr<StandInBackend> MakeKit(const std::string& device, std::shared_ptr<KitScript> script = nullptr,
                                            int busyTimeoutMs = 2000, const char* seed = SEED)
    {
        StandInBackend::Options o;
        o.database = Database();
        o.deviceFolder = tmp / device;
        o.script = script ? script : std::make_shared<KitScript>();
        o.seedText = seed;
        o.queue = &queue;
        o.busyTimeoutMs = busyTimeoutMs;
        return std::make_unique<StandInBackend>(std::move(o));
    }

    // One drain counts as one frame. With the default latency a reply arrives in the second, which
    // is why many tests call Frames(2).
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            queue.Drain();
        }
    }

    // The player's social login as the social network's stand-in registers it.
    void SignIn(StandInBackend& kit, const std::string& token = "token-p")
    {
        // The token may differ between calls, but the provider's user stays "p", so devices
        // signing in with different tokens reach the same account.
        kit.Server().RegisterCredential("social", token, "social", "p", "Pat Doe", {"f1", "f2"});
        bool answered = false;
        kit.ConnectWithSocialToken(token, false, true, [&](const platform::backend::ConnectReply& r) {
            EXPECT_FALSE(r.HasErrors()) << r.errors.ToJson();
            answered = true;
        });
        Frames(2);
        // An ASSERT in a helper leaves only the helper: the test is marked as failed, but the
        // calling code still goes on.
        ASSERT_TRUE(answered);
        ASSERT_TRUE(kit.IsAuthenticated());
    }

    // Sends one event and runs frames until its reply comes, ten at most. Not for replies that are
    // scripted to be lost: those would be reported as a failure, so such tests call SendEvent and
    // Frames themselves.
    EventReply Send(StandInBackend& kit, const std::string& key, const DataObject& attributes = {})
    {
        std::optional<EventReply> reply;
        kit.SendEvent(key, attributes, [&](const EventReply& r) { reply = r; });
        for (int i = 0; i < 10 && !reply; ++i) {
            Frames(1);
        }
        EXPECT_TRUE(reply) << key << " got no reply";
        return reply.value_or(EventReply());
    }

    // Asks through IS_VALID_PROF, which leaves the number unchanged, so it can be called between
    // writes to see whether one was applied. An account without a profile gives 0, and a reply
    // without the number gives -1.
    int64_t Timestamp(StandInBackend& kit)
    {
        EventReply r = Send(kit, "IS_VALID_PROF");
        return r.scriptData.GetLong("profileSaveTimestamp").value_or(-1);
    }

    // The starting values matter to the sums in the tests: later updates add to the 100 coins and
    // 5 tokens and are merged into the LEVEL_1 record.
    static DataObject NewProfile()
    {
        return Json(R"({"PROF": {"coins": 100, "tokens": 5, "powerup1": 1, "powerup2": 0, "powerup3": 0, "powerup4": 0,
                                  "powerup5": 0, "removeAds": 0, "booster1": 2, "booster2": 0, "booster3": 0,
                                  "daylyRewardState": "1|0|0|0,0,0,0,0,0,0,0,0", "missionState": {"missionType": 1},
                                  "animals": "2,1"},
                        "LVL_STATS": {"LEVEL_1": {"passed": 1, "attempts": 3, "bestScore": 700, "stars": 2}},
                        "MAX_LEVEL": 1})");
    }
};

// Runs each of the three requests under each of the six scripts, on a device folder of its own so
// that no earlier sign-in is picked up.
TEST_F(StandInBackendTest, EveryRequestAnswersLaterOnTheDrainingThreadAsScripted)
{
    struct Operation {
        // Serves as label and as the name handed to the script, so it must be exactly the method
        // name or event key under which the kit looks up scripted faults.
        const char* name;
        std::function<void(StandInBackend&, std::function<void(bool errors)>)> call;
    };
    const Operation operations[] = {
        {"ConnectWithSocialToken",
         [](StandInBackend& k, auto done) {
             k.ConnectWithSocialToken("token-p", false, true, [done](const auto& r) { done(r.HasErrors()); });
         }},
        {"IS_VALID_PROF",
         [](StandInBackend& k, auto done) {
             k.SendEvent("IS_VALID_PROF", {}, [done](const auto& r) { done(r.HasErrors()); });
         }},
        {"ListGameFriends",
         [](StandInBackend& k, auto done) { k.ListGameFriends([done](const auto& r) { done(r.HasErrors()); }); }},
    };
    struct Case {
        const char* name;
        std::function<void(KitScript&, const std::string& op)> script;
        // Counted from the frame in which the request was made. The default latency is 2, and a
        // delay is added to it (2 + 5 = 7), while SetLatency(4) replaces it.
        int answeredAtFrame; // 0: never
        bool errors;
    };
    const Case cases[] = {
        {"plain", [](KitScript&, const std::string&) {}, 2, false},
        {"fail", [](KitScript& s, const std::string& op) { s.FailNext(op, 1, "down"); }, 2, true},
        {"drop", [](KitScript& s, const std::string& op) { s.DropNext(op, 1); }, 0, false},
        {"delay", [](KitScript& s, const std::string& op) { s.DelayNext(op, 1, 5); }, 7, false},
        {"latency", [](KitScript& s, const std::string&) { s.SetLatency(4); }, 4, false},
        {"offline", [](KitScript& s, const std::string&) { s.SetOffline(true); }, 2, true},
    };
    for (const Operation& op : operations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(op.name) + " / " + c.name);
            auto script = std::make_shared<KitScript>();
            auto kit = MakeKit(std::string("device-") + op.name + c.name, script);
            // The other requests need a signed-in player. Connecting is itself the request under
            // test in the first operation, so there only the credential is registered.
            if (std::string(op.name) != "ConnectWithSocialToken") {
                SignIn(*kit);
            } else {
                kit->Server().RegisterCredential("social", "token-p", "social", "p", "Pat", {});
            }
            // Set after the sign-in, which would otherwise run into the offline state or the
            // changed latency.
            c.script(*script, op.name);
            int answeredAt = 0;
            bool errors = false;
            std::thread::id thread;
            // Stays true until the request method has returned, so a callback run directly from
            // inside it is caught.
            bool insideCall = true;
            op.call(*kit, [&](bool e) {
                EXPECT_FALSE(insideCall);
                answeredAt = static_cast<int>(queue.Frame());
                errors = e;
                thread = std::this_thread::get_id();
            });
            insideCall = false;
            // Nothing has been drained since the request, so this is still the frame in which it
            // was made.
            uint64_t start = queue.Frame();
            Frames(10);
            // answeredAt is an absolute frame number, and the queue keeps counting across all
            // cases. With a start at frame 40 and an answer at 42 the result is 2; a callback that
            // never ran leaves 0.
            EXPECT_EQ(answeredAt == 0 ? 0 : answeredAt - static_cast<int>(start), c.answeredAtFrame);
            if (c.answeredAtFrame != 0) {
                EXPECT_EQ(errors, c.errors);
                EXPECT_EQ(thread, std::this_thread::get_id());
            }
            // A request that meets the offline state also changes what the kit reports: the
            // connection and the sign-in both read as gone.
            if (std::string(c.name) == "offline") {
                EXPECT_FALSE(kit->IsConnected());
                EXPECT_FALSE(kit->IsAuthenticated());
            }
        }
    }
}

TEST_F(StandInBackendTest, AReplyForAnOwnerOrAKitThatIsGoneIsDropped)
{
    auto kit = MakeKit("device");
    SignIn(*kit);
    struct Owner {
        int replies = 0;
    };
    auto owner = std::make_shared<Owner>();
    kit->SendEvent("IS_VALID_PROF", {}, platform::kit::Bind(std::weak_ptr<Owner>(owner), [](Owner& o, const EventReply&) {
                       ++o.replies;
                   }));
    // Expires only if neither the queue nor the callback holds a strong reference to the owner.
    std::weak_ptr<Owner> watch = owner;
    owner.reset();
    int kitGone = 0;
    kit->SendEvent("IS_VALID_PROF", {}, [&](const EventReply&) { ++kitGone; });
    // Destroys the kit while both replies are still pending. The frames that follow must not run
    // the second callback, although its target, a local counter, is still alive.
    kit.reset();
    Frames(5);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(kitGone, 0);
}

// The steps build on one another, so their order matters. The first ADD_NEW_PROFILE lacks PROF and
// is refused; the number is still 1 after the valid one, so refused writes do not advance it. The
// last UPDATE_PROFILE makes it 2, and reading it back leaves it there.
TEST_F(StandInBackendTest, EventsAnswerWithExactlyTheKeysTheGameReads)
{
    auto kit = MakeKit("device");
    SignIn(*kit);
    struct Step {
        const char* key;
        std::string attributes;
        std::set<std::string> replyKeys; // empty: an error reply
        int64_t timestamp;               // -1: none in the reply
    };
    const Step steps[] = {
        {"IS_VALID_PROF", "{}", {"isValidProfile", "profileSaveTimestamp"}, 0},
        {"GET_PROFILE", "{}", {}, -1},
        {"UPDATE_PROFILE", R"({"STRUCT": {"coins": 1}, "MAX_LEVEL": 0})", {}, -1},
        {"ADD_NEW_PROFILE", R"({"LVL_STATS": {}, "MAX_LEVEL": 0})", {}, -1},
        {"ADD_NEW_PROFILE", NewProfile().ToJson(), {"profileSaveTimestamp"}, 1},
        {"IS_VALID_PROF", "{}", {"isValidProfile", "profileSaveTimestamp"}, 1},
        {"UPDATE_PROFILE",
         R"({"STRUCT": {"coins": -30, "tokens": 2, "removeAds": 4, "daylyRewardState": "2|1|9|0,0,0,0,0,0,0,0,0",
                        "animals": "3,1", "levelsNumbers": "1,2",
                        "LEVEL_1": {"passed": 0, "attempts": 1, "bestScore": 500, "stars": 3},
                        "LEVEL_2": {"passed": 1, "attempts": 1, "bestScore": 650, "stars": 1}}, "MAX_LEVEL": 2})",
         {"profileSaveTimestamp"},
         2},
        {"GET_PROFILE", "{}", {"profileSaveTimestamp", "profileData", "levelsData"}, 2},
        {"GET_FR_LVL_LB", R"({"LVL_NUM": 1})", {"leaderbord"}, -1},
        {"GET_FR_LVL_LB", R"({"LVL_NUM": "1"})", {}, -1},
        {"SOMETHING_ELSE", "{}", {}, -1},
    };
    std::optional<EventReply> profile;
    std::optional<EventReply> leaderboard;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key) + " " + s.attributes);
        EventReply r = Send(*kit, s.key, Json(s.attributes));
        // An empty key set stands for an error reply, which must then carry no script data either.
        EXPECT_EQ(r.HasErrors(), s.replyKeys.empty()) << r.errors.ToJson();
        EXPECT_EQ(KeysOf(r.scriptData), s.replyKeys);
        EXPECT_EQ(r.scriptData.GetLong("profileSaveTimestamp").value_or(-1), s.timestamp);
        if (std::string(s.key) == "GET_PROFILE" && !r.HasErrors()) {
            profile = r;
        }
        if (std::string(s.key) == "GET_FR_LVL_LB" && !r.HasErrors()) {
            leaderboard = r;
        }
    }
    // Both are filled only by successful replies, so this stops the test before an empty optional
    // is read.
    ASSERT_TRUE(profile && leaderboard);
    DataObject p = *profile->scriptData.GetObject("profileData");
    // Coins and tokens are sent as differences: 100 - 30 = 70 and 5 + 2 = 7. removeAds goes from 0
    // to 1 although 4 was sent.
    EXPECT_EQ(p.GetInt("coins"), 70);
    EXPECT_EQ(p.GetInt("tokens"), 7);
    EXPECT_EQ(p.GetInt("removeAds"), 1);
    // The stored list "2,1" meets "3,1": only the new 3 is appended, and the existing order stays.
    EXPECT_EQ(p.GetString("animals"), "2,1,3");
    EXPECT_EQ(p.GetString("daylyRewardState"), "2|1|9|0,0,0,0,0,0,0,0,0");
    // The update did not mention missionState, so the stored value must survive it.
    EXPECT_EQ(p.GetObject("missionState")->GetInt("missionType"), 1);
    EXPECT_EQ(p.Keys().front(), "coins");
    DataObject levels = *profile->scriptData.GetObject("levelsData");
    // Each field keeps the larger value: passed 1 over 0, attempts 3 over 1, bestScore 700 over
    // 500, but stars 3 over 2. A worse replay therefore cannot take progress away.
    EXPECT_EQ(levels.GetObject("LEVEL_1")->ToJson(), R"({"passed":1,"attempts":3,"bestScore":700,"stars":3})");
    EXPECT_EQ(levels.GetObject("LEVEL_2")->ToJson(), R"({"passed":1,"attempts":1,"bestScore":650,"stars":1})");
    auto rows = *leaderboard->scriptData.GetObjectList("leaderbord");
    // Only the two friends are listed, best score first. The player's own 700 on LEVEL_1 does not
    // appear.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ToJson(), R"({"score":1200,"name":"Bo","fbId":"f2"})");
    EXPECT_EQ(rows[1].ToJson(), R"({"score":900,"name":"Ann Lee","fbId":"f1"})");
}

TEST_F(StandInBackendTest, FriendsWhoPlayComeWithTheirSocialIdAndHighestPassedLevel)
{
    auto kit = MakeKit("device");
    SignIn(*kit);
    std::optional<platform::backend::FriendsReply> reply;
    kit->ListGameFriends([&](const auto& r) { reply = r; });
    Frames(2);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->friends.size(), 2u);
    EXPECT_EQ(reply->friends[0].externalIds.at("FB"), "f1");
    EXPECT_EQ(reply->friends[0].displayName, "Ann Lee");
    // Ann passed LEVEL_1 and LEVEL_2, which gives 2. Bo's highest entry is LEVEL_7, but with
    // passed 0 it does not count, so the next check expects 1.
    EXPECT_EQ(reply->friends[0].scriptData.GetInt("maxLevel"), 2);
    EXPECT_EQ(reply->friends[1].scriptData.GetInt("maxLevel"), 1);
}

TEST_F(StandInBackendTest, TwoDevicesOfOneAccountSeeEachOthersWrites)
{
    auto a = MakeKit("device-a");
    auto scriptB = std::make_shared<KitScript>();
    auto b = MakeKit("device-b", scriptB);
    SignIn(*a, "token-a");
    SignIn(*b, "token-b");
    EXPECT_EQ(a->UserId(), b->UserId());
    Send(*a, "ADD_NEW_PROFILE", NewProfile());
    int64_t seenByA = Timestamp(*a);
    EventReply update = Send(*b, "UPDATE_PROFILE", Json(R"({"STRUCT": {"coins": 5}, "MAX_LEVEL": 1})"));
    EXPECT_GT(Timestamp(*a), seenByA);
    EXPECT_EQ(Timestamp(*a), *update.scriptData.GetLong("profileSaveTimestamp"));

    // B's next update reaches the server but its reply is lost: A still sees it, B never hears.
    scriptB->DropNext("UPDATE_PROFILE", 1, DropWhen::AFTER_APPLY);
    int replies = 0;
    // The profile was added as 1 and B's first update made it 2, so the lost-reply update has to
    // show up as 3.
    int64_t before = Timestamp(*a);
    b->SendEvent("UPDATE_PROFILE", Json(R"({"STRUCT": {"coins": 5}, "MAX_LEVEL": 1})"), [&](const EventReply&) { ++replies; });
    Frames(5);
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(Timestamp(*a), before + 1);
    EventReply profile = Send(*a, "GET_PROFILE");
    // 100 coins from the new profile plus 5 from each of B's two applied updates, including the
    // one whose reply was lost.
    EXPECT_EQ(profile.scriptData.GetObject("profileData")->GetInt("coins"), 110);

    // Dropped before it was applied: nothing changes.
    scriptB->DropNext("UPDATE_PROFILE", 1, DropWhen::BEFORE_APPLY);
    b->SendEvent("UPDATE_PROFILE", Json(R"({"STRUCT": {"coins": 5}, "MAX_LEVEL": 1})"), [&](const EventReply&) { ++replies; });
    Frames(5);
    // Still 3, the same value as after the previous update: a request dropped before it is applied
    // leaves the number alone.
    EXPECT_EQ(Timestamp(*a), before + 1);
    EXPECT_EQ(replies, 0);
}

// Each block ends by destroying its kit, and the next MakeKit with the same folder name plays the
// restarted game.
TEST_F(StandInBackendTest, SignInSurvivesARestartUntilReset)
{
    std::string user;
    {
        auto kit = MakeKit("device");
        int notified = 0;
        auto token = kit->OnAuthenticated([&](const std::string&) { ++notified; });
        SignIn(*kit);
        EXPECT_EQ(notified, 1);
        user = kit->UserId();
        auto perms = std::filesystem::status(tmp / "device/session.json").permissions();
        // The mask keeps just the read, write and execute bits, which must allow the owner to read
        // and write and grant group and others nothing.
        EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    {
        auto kit = MakeKit("device");
        // True straight after construction, with no frame run and no credential sent: the sign-in
        // comes from the device folder.
        EXPECT_TRUE(kit->IsAuthenticated());
        EXPECT_EQ(kit->UserId(), user);
        EXPECT_FALSE(Send(*kit, "IS_VALID_PROF").HasErrors());
        // Has to clear the stored session as well as the state in memory, or the third kit would
        // come up signed in again.
        kit->Reset();
        EXPECT_FALSE(kit->IsAuthenticated());
    }
    auto kit = MakeKit("device");
    EXPECT_FALSE(kit->IsAuthenticated());
    EXPECT_TRUE(Send(*kit, "IS_VALID_PROF").HasErrors());
    EXPECT_FALSE(std::filesystem::exists(tmp / "device/session.json"));
}

TEST_F(StandInBackendTest, OfflineAtStartKeepsTheSignInUntilReconnect)
{
    { SignIn(*MakeKit("device")); }
    auto script = std::make_shared<KitScript>();
    script->SetOffline(true);
    auto kit = MakeKit("device", script);
    EXPECT_FALSE(kit->IsConnected());
    EXPECT_FALSE(kit->IsAuthenticated());
    // Tried while still offline: it must fail without throwing away the stored sign-in, which the
    // last check of this test depends on.
    kit->Reconnect();
    Frames(3);
    EXPECT_FALSE(kit->IsConnected());
    script->SetOffline(false);
    EXPECT_FALSE(kit->IsConnected()); // back online takes a reconnect
    kit->Reconnect();
    EXPECT_FALSE(kit->IsConnected()); // never inside the call
    Frames(2);
    // No credential was sent after the restart, so this can only come from the sign-in kept on the
    // device.
    EXPECT_TRUE(kit->IsAuthenticated());
}

TEST_F(StandInBackendTest, ADamagedDatabaseIsMovedAsideAndANewSeededServerStarts)
{
    // Quiet mode does not hide messages from the capture, which is searched for them further down.
    engine::log::SetQuiet(true);
    engine::log::Capture capture;
    std::filesystem::create_directories(Database().parent_path());
    {
        std::ofstream garbage(Database(), std::ios::binary);
        // Filled with a byte that cannot begin an SQLite header, so the file exists but is not a
        // database.
        garbage << std::string(8192, 'x');
    }
    auto kit = MakeKit("device", nullptr, 2000, DAMAGED_SEED);
    engine::log::SetQuiet(false);
    EXPECT_TRUE(capture.Contains("is damaged"));
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(Database().parent_path())) {
        movedAside = movedAside || entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    EXPECT_TRUE(movedAside);
    EXPECT_TRUE(kit->IsConnected());
    // f1 and f2. Bo stays although both of his levels are rejected, since a bad level costs only
    // that level; the entry without an id and the second f1 are left out whole.
    EXPECT_EQ(kit->Server().AccountCount(), 2); // the seed's valid accounts
    EXPECT_TRUE(capture.Contains("backend seed: accounts[1].levels.LEVEL_7"));
    EXPECT_TRUE(capture.Contains("backend seed: accounts[1].levels.LEVEL_0"));
    EXPECT_TRUE(capture.Contains("backend seed: accounts[2]: needs the strings socialId and name"));
    EXPECT_TRUE(capture.Contains("backend seed: accounts[3]: socialId f1 given twice"));
}

TEST_F(StandInBackendTest, ALockedDatabaseFailsTheRequestAndTheKitReportsOffline)
{
    // A busy timeout of 50 ms instead of the default 2000 keeps the wait for the lock short.
    auto kit = MakeKit("device", nullptr, 50);
    SignIn(*kit);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Database().string().c_str(), &other), SQLITE_OK);
    // Held by a second connection until the COMMIT below, so the kit's request in between cannot
    // get at the database.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::log::SetQuiet(true);
    engine::log::Capture capture;
    EventReply r = Send(*kit, "IS_VALID_PROF");
    engine::log::SetQuiet(false);
    EXPECT_TRUE(r.HasErrors());
    EXPECT_TRUE(capture.Contains("locked"));
    EXPECT_FALSE(kit->IsConnected());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Releasing the lock is not enough, as the kit has gone offline. Reconnecting brings the
    // sign-in back without a new credential.
    kit->Reconnect();
    Frames(2);
    EXPECT_TRUE(kit->IsAuthenticated());
    EXPECT_FALSE(Send(*kit, "IS_VALID_PROF").HasErrors());
}

TEST_F(StandInBackendTest, CredentialsOfOneUserShareAnAccountAndSwitchingFollowsTheFlags)
{
    auto kit = MakeKit("device");
    // A code never registered makes an account of its own.
    std::optional<platform::backend::ConnectReply> reply;
    // Overwrites the same variable for each connect, so a reply has to be read after its frames
    // and before the next request.
    auto keep = [&](const platform::backend::ConnectReply& r) { reply = r; };
    kit->ConnectWithGamesServiceCode("code-x", "http://example.invalid/oauth2callback", "Pat", keep);
    Frames(2);
    ASSERT_TRUE(reply && !reply->HasErrors());
    EXPECT_TRUE(reply->newPlayer);
    std::string gamesAccount = reply->userId;
    // Signs out, so that the next connect starts without an account instead of from the games
    // account.
    kit->Reset();

    // Two sign-in codes of one provider user are one account; signed in elsewhere, it switches.
    kit->Server().RegisterCredential("signin", "c1", "signin", "user-7", "Pat");
    kit->Server().RegisterCredential("signin", "c2", "signin", "user-7", "Pat");
    kit->ConnectWithSignInCode("c1", "com.example", false, true, keep);
    Frames(2);
    std::string first = reply->userId;
    // Both credentials carry the name Pat, yet the accounts differ: the display name does not link
    // them.
    EXPECT_NE(first, gamesAccount);
    kit->ConnectWithSignInCode("c2", "com.example", false, true, keep);
    Frames(2);
    EXPECT_EQ(reply->userId, first);
    EXPECT_FALSE(reply->newPlayer);

    // The games account exists and that route does not switch accounts.
    kit->ConnectWithGamesServiceCode("code-x", "http://example.invalid/oauth2callback", "Pat", keep);
    Frames(2);
    EXPECT_TRUE(reply->HasErrors());
    // The refused connect must leave the current sign-in as it was.
    EXPECT_EQ(kit->UserId(), first);
}

} // namespace
