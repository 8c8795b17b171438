// The merge of a downloaded profile as a function of the local profile, the download and the queue,
// and the three upload structures as exact JSON.
#include <gtest/gtest.h>

#include <functional>

#include "game/foundation/ProfileManager.h"
#include "game/map/MissionsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/services/TempDataFolder.h"
#include "support/QuietLog.h"

using platform::backend::DataObject;
using platform::DateTime;

namespace {

// A text that does not parse fails the test through EXPECT, which does not stop it, and the test
// then goes on with an empty object. Look at the printed text first, since the failures after it
// come from merging an object without keys.
DataObject Json(const std::string& text)
{
    auto o = DataObject::FromJson(text);
    EXPECT_TRUE(o) << text;
    return o.value_or(DataObject());
}

// Ids 1, 2 and 3 are the reward sets the mission cases can name, and set 3 counts as known
// although its list is empty. The mission test relies on id 9 being absent here, so adding such a
// set would turn its unknown-set case into an accepted mission.
const char* const REWARDS = R"({"version": 1, "sets": [{"id": 1, "rewards": [{"type": 9, "value": 50}]},
    {"id": 2, "rewards": [{"type": 1, "value": 1}]}, {"id": 3, "rewards": []}]})";

class DatabaseManagerMergeTest : public ::testing::Test {
protected:
    // The managers are singletons, so whatever a test leaves in them reaches the next one. That is
    // why the profile, the queue and the session are put back both here and in TearDown.
    void SetUp() override
    {
        MissionsManager::LoadMissions(R"({"version": 1, "missions": []})", REWARDS);
        ProfileManager::instance().ClearProfile();
        Profile& p = profile();
        // The small local profile every case starts from.
        p.onlineProfile = true;
        p.coins = 40;
        p.tokens = 7;
        p.powerups = {1, 2, 3, 4, 5};
        p.boosters = {1, 1, 1, 0, 0};
        p.animals = {1, 2};
        p.levelStats[10] = LevelStats{true, 2, 900, 4};
        p.daylyRewardDay = 2;
        p.daylyRewardSet = 1;
        p.daylyRewardGranted = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Queued amounts are added to the server's counters during a merge, so a queue left filled
        // by another test would shift the expected numbers.
        db.transactions = TransactionsQueue();
        db.ResetSession();
    }
    void TearDown() override
    {
        db.transactions = TransactionsQueue();
        db.ResetSession();
        ProfileManager::instance().ClearProfile();
        // Drops the fixed clock the mission test installs, so that its date does not leak into
        // later tests.
        DateTime::SetNowSource({});
    }
    // The coins argument is the amount that went out in the request's batch. Amounts queued
    // meanwhile are not passed here: the merge takes them from db.transactions, which a test fills
    // beforehand. With the defaults the download is merged as if no batch had been out.
    MergeFlags Merge(const std::string& prof, const std::string& levels = "{}", int coins = 0,
                     const std::vector<int32_t>* powerups = nullptr)
    {
        return db.MergeProfile(Json(prof), Json(levels), coins, 0, powerups, nullptr);
    }
    // Returns a reference into the singleton, so a test's edits are what the merge sees, and the
    // merge's result is read back through the same call.
    static Profile& profile() { return ProfileManager::instance().profile; }

    DatabaseManager& db = DatabaseManager::instance();
    QuietLog quiet;
};

// A counter becomes server value plus batch plus queue, held between 0 and 2147483647. The flag
// reports a difference from the local value, not the arrival of a key, so a sum that lands on the
// local 40 leaves it false.
TEST_F(DatabaseManagerMergeTest, CountersTakeTheServerPlusTheBatchPlusWhatWasQueuedMeanwhile)
{
    struct Case {
        const char* name;
        std::string prof;
        int inRequest;
        int queued;
        int coins;
        bool changed;
    };
    // Worked sums: 50 - 80 gives -30 and is raised to 0; 10 + 20 + 10 gives the local 40, hence no
    // change; 2147483600 + 200 passes the 32-bit limit and stops at 2147483647. Where the key is
    // missing or holds a text, the batch is not added either: 5 in the request still leaves 40.
    const Case cases[] = {
        {"server value", R"({"coins": 55})", 0, 0, 55, true},
        {"same value", R"({"coins": 40})", 0, 0, 40, false},
        {"server 50, batch -80: not below 0", R"({"coins": 50})", -80, 0, 0, true},
        {"batch and queued added", R"({"coins": 10})", 20, 10, 40, false},
        {"missing key keeps the local value", R"({"tokens": 1})", 5, 0, 40, false},
        {"a text is not a number", R"({"coins": "99"})", 0, 0, 40, false},
        {"overflow clamps", R"({"coins": 2147483600})", 100, 100, 2147483647, true},
        {"a server value beyond 32 bits clamps", R"({"coins": 9000000000})", 0, 0, 2147483647, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change flag is measured against this value, so each case has to start from 40 again
        // and not from the previous result.
        profile().coins = 40;
        db.transactions.coins = c.queued;
        const MergeFlags flags = Merge(c.prof, "{}", c.inRequest);
        EXPECT_EQ(profile().coins, c.coins);
        EXPECT_EQ(flags.coinsChanged, c.changed);
    }
    // Each power-up on its own; a missing one keeps its count.
    const std::vector<int32_t> batch{1, 0, 0, 0, -9};
    const MergeFlags flags = Merge(R"({"powerup1": 5, "powerup2": 2, "powerup4": 0, "powerup5": 3})", "{}", 0, &batch);
    EXPECT_EQ(profile().powerups, (std::vector<int>{6, 2, 3, 0, 0}));
    EXPECT_TRUE(flags.powerupsChanged);
}

// The purchase counts as made when the server, the batch or the queue has it. A download that was
// prepared before the batch arrived still says 0, and taking that alone would remove what the
// player has just bought.
TEST_F(DatabaseManagerMergeTest, RemoveAdsBoughtInTheBatchOrQueuedIsNotTakenBack)
{
    struct Case {
        int server, inRequest, queued;
        bool removeAds;
    };
    const Case cases[] = {{0, 0, 0, false}, {1, 0, 0, true}, {0, 1, 0, true}, {0, 0, 1, true}};
    for (const Case& c : cases) {
        // Shows the case as three digits in the order server, request, queue: 100 is bought on the
        // server, 10 in the batch, 1 in the queue.
        SCOPED_TRACE(c.server * 100 + c.inRequest * 10 + c.queued);
        // Starts each case unbought, so that a true result comes from the three sources and not
        // from the case before.
        profile().removeAds = false;
        // Unlike the coins, the batch's part is read from the request half of the queue, so it is
        // set there and not passed to Merge.
        db.transactions.removeAdsInRequest = c.inRequest;
        db.transactions.removeAds = c.queued;
        Merge(R"({"removeAds": )" + std::to_string(c.server) + "}");
        EXPECT_EQ(profile().removeAds, c.removeAds);
    }
}

// The text is day, set, ticks and nine granted values, split by bars. It is taken whole or not at
// all: one bad part leaves the day and the granted values as they were, and the flag stays false.
TEST_F(DatabaseManagerMergeTest, TheDailyRewardTextIsTakenOnlyWhenWholeAndInRange)
{
    struct Case {
        const char* text;
        bool taken;
    };
    // The first text is good, and the others up to the empty one each spoil a single part of it,
    // so a refusal points at the rule that caused it. The trailing bar shows that extra text after
    // the last value is refused as well.
    const Case cases[] = {
        {"3|1|5000|0,5,0,0,0,0,0,0,0", true},
        {"8|1|5000|0,5,0,0,0,0,0,0,0", false},  // day 8
        {"3|1|5000|0,5,0,0,0,0,0,0", false},    // eight granted values
        {"3|1|5000|0,13,0,0,0,0,0,0,0", false}, // a value outside the reward types
        {"3|4|5000|0,5,0,0,0,0,0,0,0", false},  // set 4
        {"3|1|-1|0,5,0,0,0,0,0,0,0", false},
        {"3|1|5000|0,5,0,0,0,0,0,0,0|", false},
        {"3|x|5000|0,5,0,0,0,0,0,0,0", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Day 2 and nine zeros differ from the good text's day 3 and its 5 at index 1, so both
        // outcomes can be told apart.
        profile().daylyRewardDay = 2;
        profile().daylyRewardGranted = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        DataObject prof;
        prof.SetString("daylyRewardState", c.text);
        const MergeFlags flags = db.MergeProfile(prof, DataObject(), 0, 0, nullptr, nullptr);
        EXPECT_EQ(flags.daylyRewardsChanged, c.taken);
        EXPECT_EQ(profile().daylyRewardDay, c.taken ? 3 : 2);
        EXPECT_EQ(profile().daylyRewardGranted[1], c.taken ? 5 : 0);
        if (c.taken) {
            EXPECT_EQ(profile().daylyRewardTimestamp.ticks, 5000);
        }
    }
    // A state sent after the download (or queued) is newer than the download's.
    db.transactions.daylyRewardStateInRequest = DaylyRewardState(4, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    // This is the text the first case accepted, and the refused last case left the day at 2. The
    // state waiting in the request half is therefore what keeps day 3 out.
    Merge(R"({"daylyRewardState": "3|1|5000|0,5,0,0,0,0,0,0,0"})");
    EXPECT_EQ(profile().daylyRewardDay, 2);
}

// The same mission is matched by type and id. For type 1 the server's progress replaces the local
// one even when it is smaller; for type 3 it has to be larger. A different mission never displaces
// a running one, and with none running the server's is taken if all its parts are valid.
TEST_F(DatabaseManagerMergeTest, TheServersMissionRespectsARunningLocalOne)
{
    // Fixes the present at 1 May 2026, so the local mission ending on 1 June is still running
    // whatever day the tests are run.
    DateTime::SetNowSource([] { return DateTime::FromParts(2026, 5, 1); });
    // The server's ends are Unix milliseconds while DateTime counts ticks of 100 nanoseconds, so
    // the distance from the epoch is divided by 10000.
    const std::string future = std::to_string(
        (DateTime::FromParts(2026, 6, 1).Ticks() - DateTime::UNIX_EPOCH_TICKS) / 10000);
    // The defaults describe a valid mission, so a case passes only the part it spoils. An empty
    // end stands for the future date above.
    auto mission = [&](int type, int id, int act, const std::string& tresholds = "5,10,20",
                       const std::string& end = "", const std::string& sets = "1,2,3") {
        return R"({"missionState": {"missionType": )" + std::to_string(type) + R"(, "missionId": )" +
               std::to_string(id) + R"(, "missionRewardsSets": ")" + sets + R"(", "missionTresholds": ")" + tresholds +
               R"(", "actMissionValue": )" + std::to_string(act) + R"(, "missionEndTimestamp": )" +
               (end.empty() ? future : end) + R"(, "missionSuccess": 0}})";
    };
    struct Case {
        const char* name;
        int localType; // 0: no mission running
        int localAct;
        std::string server;
        int act;
        int id;
        bool changed;
    };
    // In the first case progress falls from 5 to 3 and still counts as a change. Among the ignored
    // ones, 25 lies above the last threshold 20, set 9 is not in REWARDS, and the late end times
    // 10000 is 9e21 ticks, more than 64 bits hold.
    const Case cases[] = {
        {"same pass-levels mission: the server's progress whatever it is", 1, 5, mission(1, 7, 3), 3, 7, true},
        {"same mission of another type: only a larger progress", 3, 5, mission(3, 7, 3), 5, 7, false},
        {"same mission of another type, larger", 3, 5, mission(3, 7, 8), 8, 7, true},
        {"another running mission keeps its place", 1, 5, mission(1, 8, 9), 5, 7, false},
        {"none running: the server's is set", 0, 0, mission(4, 9, 2), 2, 9, true},
        {"decreasing thresholds ignored", 0, 0, mission(4, 9, 2, "10,5,20"), 0, 0, false},
        {"progress above the last threshold ignored", 0, 0, mission(4, 9, 25), 0, 0, false},
        {"an unknown type ignored", 0, 0, mission(12, 9, 2), 0, 0, false},
        {"an unknown reward set ignored", 0, 0, mission(4, 9, 2, "5,10,20", "", "1,2,9"), 0, 0, false},
        {"an end beyond the date range ignored", 0, 0, mission(4, 9, 2, "5,10,20", "900000000000000000"), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile& p = profile();
        p.missionType = c.localType;
        // Without a running mission the id is 0, which is also the id expected after a server
        // mission was ignored.
        p.missionId = c.localType != 0 ? 7 : 0;
        p.actMissionValue = c.localAct;
        p.missionTresholds = {5, 10, 20};
        p.missionRewardsSets = {1, 2, 3};
        p.missionSuccess = false;
        p.missionEndTimestamp = DateTime::FromParts(2026, 6, 1);
        const MergeFlags flags = Merge(c.server);
        EXPECT_EQ(p.actMissionValue, c.act);
        EXPECT_EQ(p.missionId, c.id);
        EXPECT_EQ(flags.missionChanged, c.changed);
    }
}

// Progress is merged by keeping the better part of each side, so neither device loses any. After
// an account switch the local levels and animals belong to someone else, and the download replaces
// them.
TEST_F(DatabaseManagerMergeTest, LevelsAndAnimalsAreUnitedAndAnAccountSwitchStartsFromTheServers)
{
    // Level 10 takes the best of each field: passed, 900 points and 4 attempts from the device, 3
    // stars from the server. The x in the animals is skipped without losing 2 and 3. LEVEL_1000
    // must not count, or the last played level below would not be 10.
    MergeFlags flags = Merge(R"({"animals": "2,3,x"})",
                             R"({"LEVEL_10": {"passed": 0, "stars": 3, "bestScore": 800, "attempts": 2},
                                 "LEVEL_1": {"passed": 1, "stars": 1, "bestScore": 10, "attempts": 0},
                                 "LEVEL_1000": {"passed": 1}, "LEVEL_8": {"passed": 1}})");
    EXPECT_EQ(profile().animals, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(profile().levelStats[10], (LevelStats{true, 3, 900, 4}));
    EXPECT_TRUE(profile().levelStats[1].passed);
    EXPECT_TRUE(flags.levelBecamePassed && flags.levelsProgressUpdate && flags.animalsProgressUpdate);
    // Derived: the last played level, the intro, the locked power-up tutorial of level 8.
    EXPECT_EQ(profile().lastPlayedLevel, 10);
    EXPECT_TRUE(profile().introWatched);
    EXPECT_EQ(profile().lockTutorialForLevels, std::vector<int>{8});

    // With this set, the next merge does not unite: animals 1, 2, 3 become 3 alone and level 10 is
    // no longer passed. The download names no coins, so the 40 stay.
    db.SetSwitchToAnotherProfile(true);
    flags = Merge(R"({"animals": "3"})", R"({"LEVEL_4": {"passed": 1, "stars": 2, "bestScore": 50, "attempts": 1}})");
    EXPECT_EQ(profile().animals, std::vector<int>{3});
    EXPECT_FALSE(profile().levelStats[10].passed);
    EXPECT_EQ(profile().levelStats[4], (LevelStats{true, 2, 50, 1}));
    EXPECT_EQ(profile().coins, 40); // counters are not reset by the switch
}

// AfterMerge acts on the flags alone, so the cases hand them over directly without a merge. One
// set flag is enough for a save, and with none set no profile file may appear.
TEST_F(DatabaseManagerMergeTest, TheMergeSavesWhatChangedAndTellsTheOpenScene)
{
    fixtures::TempDataFolder folder;
    const auto path = folder.path / "profile1.dat";
    std::vector<std::string> heard;
    // The lambda refers to a local of this test while the manager outlives it, so the listener has
    // to be removed by the returned number before the test ends.
    const int map = db.SetMergeListener("Map", [&](const MergeFlags& f) {
        heard.push_back(f.coinsChanged && !f.tokensChanged && !f.levelsProgressUpdate ? "map coins only" : "map other");
    });
    struct Case {
        const char* name;
        MergeFlags flags;
        bool saved;
    };
    MergeFlags coins, mission, none;
    coins.coinsChanged = true;
    mission.missionChanged = true;
    const Case cases[] = {{"coins", coins, true}, {"mission alone is saved too", mission, true}, {"nothing", none, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder before each case. Otherwise the file saved for the mission case would
        // still lie there and the last case would seem to have saved.
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        db.AfterMerge(c.flags);
        bool any = false;
        // A name counts when it begins with "profile": rfind with position 0 can match at the
        // start only. Other files in the folder are not taken for a save.
        for (const auto& e : std::filesystem::directory_iterator(folder.path))
            any |= e.path().filename().string().rfind("profile", 0) == 0;
        EXPECT_EQ(any, c.saved);
    }
    db.RemoveMergeListener(map);
    // No open map: nobody is told (PersistenceObject names no scene here).
    EXPECT_TRUE(heard.empty());
    (void)path;
}

// The texts are compared character by character, so the order in which the builders add their keys
// is part of what is checked. Moving a key fails the test even when the values are the same.
TEST_F(DatabaseManagerMergeTest, TheUploadStructuresInTheBackendsKeyOrder)
{
    Profile& p = profile();
    // Different numbers in each slot make a swapped key visible. The last two boosters have no key
    // in the upload.
    p.powerups = {1, 2, 3, 4, 5};
    p.boosters = {6, 7, 8, 0, 0};
    p.removeAds = true;
    p.daylyRewardDay = 3;
    p.daylyRewardSet = 1;
    p.daylyRewardTimestamp = SavedDateTime(638000000000000000, 0);
    p.daylyRewardGranted = {0, 5, 0, 0, 0, 0, 0, 0, 0};
    p.missionType = 3;
    p.missionId = 12;
    p.missionRewardsSets = {1, 2, 3};
    p.missionTresholds = {5, 10, 20};
    p.actMissionValue = 4;
    // One day after the epoch, which makes the expected end 24 * 60 * 60 * 1000 = 86400000
    // milliseconds.
    p.missionEndTimestamp = DateTime::FromParts(1970, 1, 2);
    p.missionSuccess = false;
    // Left unsorted on purpose: the upload keeps the stored order and writes "4,2".
    p.animals = {4, 2};
    // Three attempts without a pass are enough for a level to be uploaded. It is added after level
    // 10 from SetUp, yet comes out first, as the levels are written by number.
    p.levelStats[2] = LevelStats{false, 0, 0, 3};
    EXPECT_EQ(DatabaseManager::BuildProfileStruct(p).ToJson(),
              R"({"coins":40,"tokens":7,"powerup1":1,"powerup2":2,"powerup3":3,"powerup4":4,"powerup5":5,)"
              R"("removeAds":1,"booster1":6,"booster2":7,"booster3":8,)"
              R"("daylyRewardState":"3|1|638000000000000000|0,5,0,0,0,0,0,0,0",)"
              R"("missionState":{"missionType":3,"missionId":12,"missionRewardsSets":"1,2,3",)"
              R"("missionTresholds":"5,10,20","actMissionValue":4,"missionEndTimestamp":86400000,"missionSuccess":0},)"
              R"("animals":"4,2"})");
    EXPECT_EQ(DatabaseManager::BuildLevelsStruct(p).ToJson(),
              R"({"LEVEL_2":{"passed":0,"attempts":3,"bestScore":0,"stars":0},)"
              R"("LEVEL_10":{"passed":1,"attempts":4,"bestScore":900,"stars":2}})");

    // The update is built from the request half of the queue, and its counters are differences:
    // coins is -5 while the profile holds 40, and removeAds is 0 although the profile has it. The
    // level stats are the exception and come from the profile, in the queue's order 10, 2.
    TransactionsQueue q;
    q.coinsInRequest = -5;
    q.booster3InRequest = 2;
    q.levelsInRequest = {10, 2};
    // Success is true here and false in the profile, so the 1 in the expected text proves that the
    // queue's state was written.
    q.missionStateInRequest = MissionState(3, 12, {1, 2, 3}, {5, 10, 20}, 4, 86400000, true);
    EXPECT_EQ(DatabaseManager::BuildUpdateStruct(q, p).ToJson(),
              R"({"coins":-5,"tokens":0,"powerup1":0,"powerup2":0,"powerup3":0,"powerup4":0,"powerup5":0,)"
              R"("removeAds":0,"booster1":0,"booster2":0,"booster3":2,)"
              R"("missionState":{"missionType":3,"missionId":12,"missionRewardsSets":"1,2,3",)"
              R"("missionTresholds":"5,10,20","actMissionValue":4,"missionEndTimestamp":86400000,"missionSuccess":1},)"
              R"("animals":"","levelsNumbers":"10,2",)"
              R"("LEVEL_10":{"passed":1,"attempts":4,"bestScore":900,"stars":2},)"
              R"("LEVEL_2":{"passed":0,"attempts":3,"bestScore":0,"stars":0}})");
    // The update above had no daylyRewardState key because no such state was in the request. Once
    // one is set, the key appears with the same text form as in the profile upload.
    q.daylyRewardStateInRequest = DaylyRewardState(1, 0, 9, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(DatabaseManager::BuildUpdateStruct(q, p).GetString("daylyRewardState"), "1|0|9|1,1,1,1,1,1,1,1,1");
}

} // namespace
