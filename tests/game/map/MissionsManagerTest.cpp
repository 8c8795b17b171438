// Missions: the resources' forms, unparsable resources, the running mission's state and a lost level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/LevelDefinition.h"
#include "game/foundation/ProfileManager.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "game/map/MissionsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/services/TempDataFolder.h"
#include "tests/platform/support/MemoryFileLayer.h"
#include "support/QuietLog.h"

using platform::DateTime;

namespace {

// Tests MissionsManager without shipped data: missions and rewards come in as JSON text from the
// small builders below, and the running mission is mostly set by writing profile fields directly.
// The first tests look at the lists and log lines that LoadMissions leaves; the later ones call
// the manager and compare its answers, the profile and the database queue, which have to agree.
// The profile, the queue, the clock and the lists are shared static state, so the fixture resets
// them. Tests with a fixed clock set it before they work out end times.
const char* const REWARDS = R"({"version": 1, "sets": [
    {"id": 1, "rewards": [{"type": 9, "value": 50}]},
    {"id": 2, "rewards": [{"type": 1, "value": 1}, {"type": 10, "value": 60}]},
    {"id": 3, "rewards": []}]})";

// Puts the entries in unchanged and adds no commas, so a caller joins several itself and can also
// pass broken entries.
std::string Missions(const std::string& entries)
{
    return R"({"version": 1, "missions": [)" + entries + "]}";
}

// The defaults pass every form, so a case spoils just the argument it is about. The two lists are
// raw JSON text, which lets a case pass lists of the wrong length or order.
std::string Mission(int id, int type = 1, const std::string& tresholds = "[1, 2, 3]",
                    const std::string& sets = "[1, 2, 3]", int time = 24)
{
    return fmt::format(R"({{"id": {}, "type": {}, "tresholds": {}, "rewardsSets": {}, "time": {}}})", id, type,
                       tresholds, sets, time);
}

// Keeps the order of the loaded list, so comparing the result also checks that order.
std::vector<int32_t> Ids()
{
    std::vector<int32_t> ids;
    for (const MissionDeffinition& m : MissionsManager::missionsList.missions)
        ids.push_back(m.id);
    return ids;
}

// Only lines of level ERROR count; a case that expects no complaint may still log milder ones.
bool AnyError(const engine::log::Capture& capture)
{
    for (const auto& [level, text] : capture.Lines())
        if (level == engine::log::Level::ERROR)
            return true;
    return false;
}

class MissionsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileManager::instance().ClearProfile();
        DatabaseManager::instance().transactions = TransactionsQueue();
        DatabaseManager::instance().SetFileLayer(&layer);
    }
    void TearDown() override
    {
        DateTime::SetNowSource({});
        // The layer is a member of the fixture and dies after TearDown, so the singleton must let
        // go of the pointer here.
        DatabaseManager::instance().SetFileLayer(nullptr);
        ProfileManager::instance().ClearProfile();
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
    }

    fixtures::TempDataFolder folder;
    test::storage::MemoryFileLayer layer;
    QuietLog quiet;
};

TEST_F(MissionsManagerTest, EntriesFailingTheFormsAreLeftOutWithALine)
{
    // kept lists the mission ids that survive, in order; line is a part of the expected log text.
    struct Case {
        const char* name;
        std::string missions;
        std::vector<int32_t> kept;
        std::string line; // "" for none
    };
    // Besides its own form, an entry depends on the others. Kept ids must run from 1 without a
    // gap, in whatever order they stand: 2, 3, 1 passes whole. Of 1, 2, 4, 5 only 1 and 2 stay,
    // since 3 is missing. An entry refused for its form leaves a gap too, so a bad mission 2 also
    // costs mission 3.
    const Case cases[] = {
        {"all nine types", Missions(Mission(1, 1) + "," + Mission(2, 9, "[5, 10, 20]", "[3, 3, 3]", 72)), {1, 2}, ""},
        {"type 0", Missions(Mission(1, 0)), {}, "entry 1 is left out: type 0 is not a mission type (1 to 9)"},
        {"type 10", Missions(Mission(1, 1) + "," + Mission(2, 10)), {1}, "type 10 is not a mission type"},
        {"equal thresholds", Missions(Mission(1, 1, "[5, 5, 10]")), {}, "the thresholds [5, 5, 10] are not three"},
        {"falling thresholds", Missions(Mission(1, 1, "[10, 5, 20]")), {}, "thresholds [10, 5, 20]"},
        {"two thresholds", Missions(Mission(1, 1, "[1, 2]")), {}, "thresholds [1, 2]"},
        {"a zero threshold", Missions(Mission(1, 1, "[0, 2, 3]")), {}, "thresholds [0, 2, 3]"},
        {"unknown reward set", Missions(Mission(1, 1, "[1, 2, 3]", "[1, 2, 99]")), {}, "reward set 99 is not in"},
        {"two reward sets", Missions(Mission(1, 1, "[1, 2, 3]", "[1, 2]")), {}, "it names 2 reward sets instead of 3"},
        {"no time", Missions(Mission(1, 1, "[1, 2, 3]", "[1, 2, 3]", 0)), {}, "time 0 is not a positive"},
        {"a text for a number", Missions(R"({"id": 1, "type": "3"})"), {}, "\"type\" is not a whole number"},
        {"not an object", Missions("42, " + Mission(1)), {1}, "entry 1 is left out: not an object"},
        {"no id", Missions(R"({"type": 1, "tresholds": [1, 2, 3], "rewardsSets": [1, 1, 1], "time": 5})"), {}, "no id"},
        {"a repeated id keeps the first", Missions(Mission(1, 1) + "," + Mission(1, 2)), {1},
         "entry 2 (mission 1) is left out: an earlier mission has the same id"},
        {"ids in any order", Missions(Mission(2) + "," + Mission(3) + "," + Mission(1)), {2, 3, 1}, ""},
        {"a gap drops what follows it", Missions(Mission(1) + "," + Mission(2) + "," + Mission(4) + "," + Mission(5)),
         {1, 2}, "entry 3 (mission 4) is left out: the ids must run from 1 without a gap, and mission 3 is missing"},
        {"a bad entry opens a gap", Missions(Mission(1) + "," + Mission(2, 0) + "," + Mission(3)), {1},
         "(mission 3) is left out"},
        {"no mission 1", Missions(Mission(2) + "," + Mission(3)), {}, "mission 1 is missing"},
        {"no missions list", R"({"version": 3})", {}, "Missions/missions has no \"missions\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::Capture capture;
        MissionsManager::LoadMissions(c.missions, REWARDS);
        EXPECT_EQ(Ids(), c.kept);
        if (c.line.empty()) {
            EXPECT_FALSE(AnyError(capture));
        } else {
            EXPECT_TRUE(capture.Contains(c.line)) << (capture.Lines().empty() ? "" : capture.Lines().back().second);
            EXPECT_TRUE(capture.Contains("Missions/missions")); // the resource is named
        }
    }
}

TEST_F(MissionsManagerTest, RewardSetsFailingTheFormsLoseTheBadRewards)
{
    engine::log::Capture capture;
    // Four set entries leave two sets. Set 1 keeps only the 50 coins: type 11 and value 0 are
    // refused one by one. The second set 1 and the entry without an id are refused whole. Set 4
    // has no rewards and is kept empty, which is enough for the mission that names it to load.
    MissionsManager::LoadMissions(Missions(Mission(1, 1, "[1, 2, 3]", "[1, 4, 4]")), R"({"sets": [
        {"id": 1, "rewards": [{"type": 11, "value": 5}, {"type": 9, "value": 50}, {"type": 2, "value": 0}]},
        {"id": 1, "rewards": [{"type": 9, "value": 999}]},
        {"id": 4},
        {"rewards": [{"type": 9, "value": 1}]}]})");
    ASSERT_EQ(MissionsManager::rewardsList.sets.size(), 2u);
    EXPECT_EQ(MissionsManager::rewardsList.sets[0].rewards, (std::vector<MissionRewardDefinition>{{9, 50}}));
    EXPECT_TRUE(MissionsManager::rewardsList.sets[1].rewards.empty());
    EXPECT_TRUE(capture.Contains("Missions/rewards entry 1 (set 1): reward 1 is left out: type 11 is not a reward type"));
    EXPECT_TRUE(capture.Contains("reward 3 is left out: value 0 is not a positive count"));
    EXPECT_TRUE(capture.Contains("Missions/rewards entry 2 (set 1) is left out: an earlier set has the same id"));
    EXPECT_TRUE(capture.Contains("Missions/rewards entry 4 is left out: it has no id"));
    EXPECT_EQ(Ids(), std::vector<int32_t>{1});

    Profile& profile = ProfileManager::instance().profile;
    // Set 77 does not exist. Its lookup logs a line and gives an empty list in third place, so the
    // answer still has one list for each threshold.
    profile.missionRewardsSets = {1, 4, 77};
    engine::log::Capture lookup;
    const auto rewards = MissionsManager::GetActualMissionRewards();
    EXPECT_TRUE(lookup.Contains("Can't find rewards set with id 77"));
    EXPECT_EQ(rewards[0], (std::vector<MissionsManager::Reward>{{MISSION_REWARD_TYPE::COINS, 50}}));
    EXPECT_TRUE(rewards[1].empty() && rewards[2].empty());
    EXPECT_TRUE(MissionsManager::RewardSetExist(4));
    EXPECT_FALSE(MissionsManager::RewardSetExist(77));
}

TEST_F(MissionsManagerTest, AnUnparsableResourceIsLoggedWithItsPlaceAndLeavesAnEmptyList)
{
    struct Case {
        const char* name;
        std::string missions;
        std::string rewards;
        size_t missionsLoaded;
        size_t setsLoaded;
        std::string line;
    };
    const Case cases[] = {
        {"missions cut short", "{\"missions\": [\n  {\"id\": 1,\n", REWARDS, 0, 3,
         "MissionsManager: the resource Missions/missions is not valid JSON at line 3, column 1"},
        {"a stray comma", "{\"missions\": [1,,2]}", REWARDS, 0, 3, "Missions/missions is not valid JSON at line 1, column 17"},
        {"rewards broken: every mission names an unknown set", Missions(Mission(1)), "{\"sets\": [}", 0, 0,
         "the resource Missions/rewards is not valid JSON at line 1, column 11"},
        {"not an object", "[1, 2]", REWARDS, 0, 3, "Missions/missions does not hold a JSON object"},
        {"empty text", "", REWARDS, 0, 3, "Missions/missions is not valid JSON at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::Capture capture;
        // Each load replaces both lists, which is why 3 sets can follow the case that left 0.
        MissionsManager::LoadMissions(c.missions, c.rewards);
        EXPECT_EQ(MissionsManager::missionsList.missions.size(), c.missionsLoaded);
        EXPECT_EQ(MissionsManager::rewardsList.sets.size(), c.setsLoaded);
        EXPECT_TRUE(capture.Contains(c.line)) << (capture.Lines().empty() ? "" : capture.Lines().front().second);
    }
    // The game goes on: lookups answer "none".
    EXPECT_EQ(MissionsManager::FindMission(1), nullptr);
}

TEST_F(MissionsManagerTest, FindingAMissionByIdAndTheLineWhenThereIsNone)
{
    // Mission 2 stands first in the list, so finding type 5 for it shows that the search goes by
    // id and not by position.
    MissionsManager::LoadMissions(Missions(Mission(2, 5) + "," + Mission(1, 3)), REWARDS);
    ASSERT_NE(MissionsManager::FindMission(2), nullptr);
    EXPECT_EQ(MissionsManager::FindMission(2)->type, 5);
    engine::log::Capture capture;
    EXPECT_EQ(MissionsManager::FindMission(3), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], std::make_pair(engine::log::Level::ERROR, std::string("Can't find mission with id 3")));
}

TEST_F(MissionsManagerTest, ActiveWhileNotEndedWithAnIdATypeAndNoSuccess)
{
    const DateTime now = DateTime::FromParts(2026, 12, 27, 18, 0, 0);
    DateTime::SetNowSource([now] { return now; });
    struct Case {
        const char* name;
        DateTime end;
        int id;
        int type;
        bool success;
        bool active;
    };
    // The first case is active, and each inactive one changes a single field of it. The end itself
    // is included: a mission ending exactly now still runs, one second later it does not.
    const Case cases[] = {
        {"running", now.AddHours(5), 3, 4, false, true},
        {"ends exactly now", now, 3, 4, false, true},
        {"ended a second ago", now.AddSeconds(-1), 3, 4, false, false},
        {"no mission yet", now.AddHours(5), 0, 4, false, false},
        {"no type", now.AddHours(5), 3, 0, false, false},
        {"succeeded", now.AddHours(5), 3, 4, true, false},
    };
    Profile& profile = ProfileManager::instance().profile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.missionEndTimestamp = c.end;
        profile.missionId = c.id;
        profile.missionType = c.type;
        profile.missionSuccess = c.success;
        EXPECT_EQ(MissionsManager::IsMissionActive(), c.active);
    }
    profile.actMissionValue = 6;
    profile.missionTresholds = {2, 4, 8};
    // The last case left the mission succeeded and so not active. The getters still give the
    // profile's values, type 4 being FIRE_SUPER_ANIMALS, so callers have to ask for activity
    // separately.
    EXPECT_EQ(MissionsManager::MissionType(), MISSION_TYPE::FIRE_SUPER_ANIMALS);
    EXPECT_EQ(MissionsManager::MissionId(), 3);
    EXPECT_EQ(MissionsManager::ActValue(), 6);
    EXPECT_EQ(MissionsManager::Tresholds(), (std::vector<int32_t>{2, 4, 8}));
    EXPECT_EQ(MissionsManager::MissionEndTimestamp(), profile.missionEndTimestamp.Get());
}

TEST_F(MissionsManagerTest, ALostLevelResetsOnlyARunningFireSuperAnimalsMission)
{
    const DateTime now = DateTime::FromParts(2026, 12, 27, 18, 0, 0);
    DateTime::SetNowSource([now] { return now; });
    struct Case {
        const char* name;
        MISSION_TYPE type;
        DateTime end;
        bool online;
        int value;  // after the loss
        bool queued;
    };
    // Of the types tried here, only a running FIRE_SUPER_ANIMALS mission drops from 7 to 0. The
    // reset is queued for the database only with onlineProfile set; without it the profile alone
    // changes.
    const Case cases[] = {
        {"fire super animals, linked", MISSION_TYPE::FIRE_SUPER_ANIMALS, now.AddHours(2), true, 0, true},
        {"fire super animals, not linked", MISSION_TYPE::FIRE_SUPER_ANIMALS, now.AddHours(2), false, 0, false},
        {"fire super animals, ended", MISSION_TYPE::FIRE_SUPER_ANIMALS, now.AddHours(-2), true, 7, false},
        {"collect birds", MISSION_TYPE::COLLECT_BIRD, now.AddHours(2), true, 7, false},
        {"fire rainbows", MISSION_TYPE::FIRE_RAINBOWS, now.AddHours(2), true, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile& profile = ProfileManager::instance().profile;
        profile.onlineProfile = c.online;
        profile.missionId = 4;
        profile.missionType = ToInt(c.type);
        profile.missionRewardsSets = {4, 5, 6};
        profile.missionTresholds = {3, 6, 10};
        profile.actMissionValue = 7;
        profile.missionEndTimestamp = c.end;
        profile.missionSuccess = false;
        DatabaseManager::instance().transactions = TransactionsQueue();

        MissionsManager::ProcessLevelFailed();
        EXPECT_EQ(profile.actMissionValue, c.value);
        const auto& queued = DatabaseManager::instance().transactions.missionState;
        ASSERT_EQ(queued.has_value(), c.queued);
        if (c.queued) {
            // The queued state is the whole mission with the value already at 0, not just the
            // change; its end is in milliseconds.
            const MissionState expected(ToInt(c.type), 4, {4, 5, 6}, {3, 6, 10}, 0,
                                        DatabaseManager::MissionEndMilliseconds(c.end), false);
            EXPECT_EQ(*queued, expected);
        }
    }
}


// A mission of `type` with thresholds 5, 10, 20, running for two hours.
void Running(MISSION_TYPE type, int value = 0)
{
    // onlineProfile is set so that changes are queued and can be checked. Level statistics are
    // left alone; the tests write those per case.
    Profile& profile = ProfileManager::instance().profile;
    profile.onlineProfile = true;
    profile.missionId = 2;
    profile.missionType = ToInt(type);
    profile.missionRewardsSets = {1, 2, 3};
    profile.missionTresholds = {5, 10, 20};
    profile.actMissionValue = value;
    // Reads the clock at the call, so a test that fixes the time must do it before calling
    // Running.
    profile.missionEndTimestamp = DateTime::Now().AddHours(2);
    profile.missionSuccess = false;
}

TEST_F(MissionsManagerTest, TriggeringStartsTheNextMissionInTheRotation)
{
    const DateTime now = DateTime::FromParts(2026, 12, 27, 18, 0, 0);
    DateTime::SetNowSource([now] { return now; });
    MissionsManager::LoadMissions(Missions(Mission(1, 1) + "," + Mission(2, 3, "[5, 12, 20]", "[3, 2, 1]", 48) + "," +
                                           Mission(3, 8)),
                                  REWARDS);
    std::vector<std::string> reports;
    // The tap refers to the local reports, so it is taken off at the end of the test, before they
    // go.
    platform::analytics::AnalyticsJournal::SetTap([&](const std::string& text) { reports.push_back(text); });
    struct Case {
        const char* name;
        int fromId;
        int id;
        int type;
        bool allFinished;
    };
    // The next mission is the one with id + 1: from 0 comes 1, from 1 comes 2. Past the last id,
    // 3, the rotation returns to 1 and reports that all missions are finished.
    const Case cases[] = {
        {"the first ever", 0, 1, 1, false},
        {"the next", 1, 2, 3, false},
        {"after the last, the first again", 3, 1, 1, true},
    };
    Profile& profile = ProfileManager::instance().profile;
    profile.onlineProfile = true;
    // Nine and a half days; the report counts whole days, so it must say 9.
    profile.firstRunEverTimestamp = now.AddDays(-9.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        profile.missionId = c.fromId;
        // Leftover progress and success from the old mission must be cleared. With success still
        // true, the new one would not be active.
        profile.actMissionValue = 9;
        profile.missionSuccess = true;
        MissionsManager::TriggerMission();
        EXPECT_EQ(profile.missionId, c.id);
        EXPECT_EQ(profile.missionType, c.type);
        EXPECT_EQ(profile.actMissionValue, 0);
        EXPECT_TRUE(MissionsManager::IsMissionActive());
        ASSERT_TRUE(DatabaseManager::instance().transactions.missionState.has_value());
        EXPECT_EQ(DatabaseManager::instance().transactions.missionState->missionId, c.id);
        bool finished = false;
        for (const std::string& r : reports)
            finished = finished || r.find("AllMissionsFinished") != std::string::npos;
        EXPECT_EQ(finished, c.allFinished);
        if (c.allFinished) {
            EXPECT_NE(std::find(reports.begin(), reports.end(), "event custom AllMissionsFinished {\"days\":9}"), reports.end())
                << ::testing::PrintToString(reports);
        }
    }
    // The loop ended on mission 1, so this call moves to mission 2 and takes over its own
    // thresholds, sets and 48 hours.
    MissionsManager::TriggerMission();
    EXPECT_EQ(profile.missionTresholds, (std::vector<int32_t>{5, 12, 20}));
    EXPECT_EQ(profile.missionRewardsSets, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(profile.missionEndTimestamp.Get(), now.AddHours(48));

    // A gap in the resource: nothing changes, with the line.
    MissionsManager::missionsList.missions.erase(MissionsManager::missionsList.missions.begin() + 1);
    profile.missionId = 1;
    // The whole profile is copied, so a change to a compared field would show. The queue is
    // emptied next because earlier triggers filled it.
    const Profile before = profile;
    DatabaseManager::instance().transactions = TransactionsQueue();
    engine::log::Capture capture;
    MissionsManager::TriggerMission();
    EXPECT_TRUE(capture.Contains("Can't find mission with id 2"));
    EXPECT_EQ(profile, before);
    EXPECT_FALSE(DatabaseManager::instance().transactions.missionState.has_value());
    platform::analytics::AnalyticsJournal::SetTap({});
}

TEST_F(MissionsManagerTest, AWonLevelAddsProgressByTheMissionsType)
{
    const DateTime now = DateTime::FromParts(2026, 12, 27, 18, 0, 0);
    DateTime::SetNowSource([now] { return now; });
    using M = MISSION_TYPE;
    // Destroyed animals per colour 1..6: birds 11, tigers 12, butterflies 13, -, octopuses 15, -.
    const std::array<int, 6> animals{11, 12, 13, 14, 15, 16};
    // start and after are the progress before and after the win; added is both the return value
    // and whether a state was queued.
    struct Case {
        const char* name;
        M type;
        int start;
        bool firstPass;
        int attempts;
        int stars, oldStars;
        int supers, rainbows;
        int after;
        bool added;
    };
    // Stars count only the gain: 1 to 3 adds 2, and 2 on a level with 3 adds nothing. Supers and
    // animals count on a repeated level as long as it had fewer than three stars; with three, 4
    // supers or 12 tigers add nothing. Progress stops at the last threshold, so 18 + 4 gives 20
    // and not 22. A type outside the enum changes nothing.
    const Case cases[] = {
        {"pass: a new level", M::PASS_LEVELS, 2, true, 3, 1, 0, 0, 0, 3, true},
        {"pass: a level passed before", M::PASS_LEVELS, 2, false, 0, 3, 1, 0, 0, 2, false},
        {"first try: never failed", M::PASS_LEVELS_FIRSTTIME, 2, true, 0, 1, 0, 0, 0, 3, true},
        {"first try: after a failure", M::PASS_LEVELS_FIRSTTIME, 2, true, 1, 1, 0, 0, 0, 2, false},
        {"stars: 1 to 3", M::COLLECT_STARS, 2, false, 0, 3, 1, 0, 0, 4, true},
        {"stars: 2 again on 3", M::COLLECT_STARS, 2, false, 0, 2, 3, 0, 0, 2, false},
        {"supers", M::FIRE_SUPER_ANIMALS, 2, false, 0, 2, 2, 4, 1, 6, true},
        {"supers on a three-star level", M::FIRE_SUPER_ANIMALS, 2, false, 0, 3, 3, 4, 1, 2, false},
        {"rainbows", M::FIRE_RAINBOWS, 2, false, 0, 2, 0, 4, 1, 3, true},
        {"butterflies", M::COLLECT_BUTTERFLY, 0, false, 0, 2, 0, 0, 0, 13, true},
        {"octopuses", M::COLLECT_OCTOPUSS, 0, false, 0, 2, 0, 0, 0, 15, true},
        {"birds", M::COLLECT_BIRD, 0, false, 0, 2, 0, 0, 0, 11, true},
        {"tigers", M::COLLECT_TIGER, 0, false, 0, 2, 0, 0, 0, 12, true},
        {"tigers on a three-star level", M::COLLECT_TIGER, 0, false, 0, 3, 3, 0, 0, 0, false},
        {"capped at the goal: 18 + 4", M::FIRE_SUPER_ANIMALS, 18, false, 0, 2, 2, 4, 0, 20, true},
        {"at the goal already", M::FIRE_SUPER_ANIMALS, 20, false, 0, 2, 2, 4, 0, 20, false},
        {"an unknown type", static_cast<M>(12), 2, true, 0, 3, 0, 4, 4, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running(c.type, c.start);
        Profile& profile = ProfileManager::instance().profile;
        // A first-try pass is judged by the attempts stored for the level, so these are set before
        // the call.
        profile.levelStats[30].attempts = c.attempts;
        DatabaseManager::instance().transactions = TransactionsQueue();
        EXPECT_EQ(MissionsManager::ProcessPassedLevel(30, c.firstPass, c.stars, c.oldStars, animals, c.supers, c.rainbows),
                  c.added);
        EXPECT_EQ(profile.actMissionValue, c.after);
        // Success comes with the step that reaches 20. A mission that starts at 20 adds nothing,
        // so its flag stays as Running left it, false.
        EXPECT_EQ(profile.missionSuccess, c.added && c.after == 20);
        EXPECT_EQ(DatabaseManager::instance().transactions.missionState.has_value(), c.added);
    }
    // A level begun with the mission running still counts after its end.
    Running(MISSION_TYPE::PASS_LEVELS, 1);
    // ProcessPassedLevel does not refuse a mission whose end has passed, so whoever calls it has
    // to know that the mission ran when the level began.
    ProfileManager::instance().profile.missionEndTimestamp = now.AddSeconds(-5);
    EXPECT_TRUE(MissionsManager::ProcessPassedLevel(31, true, 1, 0, animals, 0, 0));
}

TEST_F(MissionsManagerTest, LossAversionAndCautionByType)
{
    using M = MISSION_TYPE;
    const std::array<int, 6> animals{3, 0, 4, 0, 0, 0}; // birds 3, butterflies 4
    struct Case {
        const char* name;
        M type;
        int value;
        bool passed;
        int attempts, stars;
        int supers, rainbows;
        int loss;
    };
    // The answer is what the loss would cost, or -1 for no warning. Supers lose the stored
    // progress as well as this attempt's, 7 + 3 = 10, because a lost level resets that mission.
    // Rainbows and animals lose just this attempt's: 2 rainbows, not 4 + 2. A first try costs 1
    // while the level has no attempts yet.
    const Case cases[] = {
        {"first try, untried", M::PASS_LEVELS_FIRSTTIME, 0, false, 0, 0, 0, 0, 1},
        {"first try, tried before", M::PASS_LEVELS_FIRSTTIME, 0, false, 1, 0, 0, 0, -1},
        {"supers: 7 + 3, even on three stars", M::FIRE_SUPER_ANIMALS, 7, true, 0, 3, 3, 0, 10},
        {"supers: nothing at all", M::FIRE_SUPER_ANIMALS, 0, false, 0, 0, 0, 0, -1},
        {"supers: none yet on three stars", M::FIRE_SUPER_ANIMALS, 0, true, 0, 3, 2, 0, -1},
        {"rainbows", M::FIRE_RAINBOWS, 4, true, 0, 2, 0, 2, 2},
        {"rainbows on three stars", M::FIRE_RAINBOWS, 4, true, 0, 3, 0, 2, -1},
        {"birds", M::COLLECT_BIRD, 9, true, 0, 2, 0, 0, 3},
        {"tigers, none destroyed", M::COLLECT_TIGER, 9, true, 0, 2, 0, 0, -1},
        {"pass levels never warns", M::PASS_LEVELS, 2, false, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running(c.type, c.value);
        LevelStats& stats = ProfileManager::instance().profile.levelStats[40];
        stats.passed = c.passed;
        stats.attempts = c.attempts;
        stats.stars = c.stars;
        EXPECT_EQ(MissionsManager::ShowLossAversionOnLevelFailed(40, animals, c.supers, c.rainbows), c.loss);
    }

    // Caution: a small level with butterflies (colour 3) on its board but not among its colours.
    LevelDefinition level;
    // Colours 1, 2 and 4 leave out butterflies (3) and octopuses (5). The board below adds a
    // butterfly, so of the mission animals only octopuses are missing on this level.
    level.availableChips = {1, 2, 4};
    level.chipId = Array2D<int>(2, 2);
    level.chipId(1, 1) = 203; // a butterfly liner
    // caution is a reason number: -1 for no caution, 0 when the level is already passed or tried,
    // 1 when it has three stars, 2 when the wanted animal does not occur on it.
    struct Caution {
        const char* name;
        M type;
        bool passed;
        int attempts, stars;
        bool withDefinition;
        int caution;
    };
    // Three stars go before a missing animal: octopuses on such a level answer 1, not 2. The
    // missing animal is reported only for a passed level and only with a definition to look in;
    // without either the answer is -1. An animal fixed on the board counts as present though its
    // colour is not listed.
    const Caution cautions[] = {
        {"pass: new", M::PASS_LEVELS, false, 2, 0, true, -1},
        {"pass: passed", M::PASS_LEVELS, true, 0, 1, true, 0},
        {"first try: failed once", M::PASS_LEVELS_FIRSTTIME, false, 1, 0, true, 0},
        {"stars on three stars", M::COLLECT_STARS, true, 0, 3, true, 1},
        {"rainbows under three", M::FIRE_RAINBOWS, true, 0, 2, true, -1},
        {"birds: listed", M::COLLECT_BIRD, true, 0, 1, true, -1},
        {"butterflies: fixed on the board", M::COLLECT_BUTTERFLY, true, 0, 1, true, -1},
        {"octopuses: none, passed", M::COLLECT_OCTOPUSS, true, 0, 1, true, 2},
        {"octopuses: none, not passed", M::COLLECT_OCTOPUSS, false, 0, 0, true, -1},
        {"octopuses: no definition", M::COLLECT_OCTOPUSS, true, 0, 1, false, -1},
        {"octopuses on three stars", M::COLLECT_OCTOPUSS, true, 0, 3, true, 1},
        {"an unknown type", static_cast<M>(0), true, 0, 3, true, -1},
    };
    for (const Caution& c : cautions) {
        SCOPED_TRACE(c.name);
        Running(c.type);
        LevelStats& stats = ProfileManager::instance().profile.levelStats[40];
        stats.passed = c.passed;
        stats.attempts = c.attempts;
        stats.stars = c.stars;
        EXPECT_EQ(MissionsManager::CanLevelIncreaseMissionProgress(40, c.withDefinition ? &level : nullptr), c.caution);
    }
}

TEST_F(MissionsManagerTest, ThresholdRewardsAreAddedToTheProfileAndQueued)
{
    const DateTime now = DateTime::FromParts(2026, 12, 27, 18, 0, 0);
    DateTime::SetNowSource([now] { return now; });
    Profile& profile = ProfileManager::instance().profile;
    profile.onlineProfile = true;
    profile.powerups.assign(5, 0);
    profile.boosters.assign(5, 0);
    profile.coins = 0;
    profile.lives = 2;
    // Unlimited lives already run for 30 more minutes, which the two grants of 20 and 90 minutes
    // are measured against.
    profile.unlimitedLivesTimestamp = now.AddMinutes(30);
    using R = MISSION_REWARD_TYPE;
    int refreshed = 0;
    MissionsManager::afterRewardsGranted = [&] { ++refreshed; };
    // Type 11 is not a reward type; its 99 shows up in none of the totals below.
    MissionsManager::GrantRewards({{R::PWP_HAMMER, 2}, {R::PWP_RAINBOW, 1}, {R::BOOSTER_MOVESx3, 3},
                                   {R::BOOSTER_LINERSx3, 1}, {R::BOOSTER_BOMBSx3, 2}, {R::COINS, 250},
                                   {static_cast<R>(11), 99}, {R::UNLIMITED_LIVES, 20}});
    // Taken off before the second grant, so refreshed must stay at 1. That also shows the hook is
    // called once for the whole list, not per reward.
    MissionsManager::afterRewardsGranted = nullptr;
    EXPECT_EQ(profile.powerups, (std::vector<int>{2, 0, 0, 0, 1}));
    EXPECT_EQ((std::vector<int>{profile.boosters[0], profile.boosters[1], profile.boosters[2]}),
              (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(profile.coins, 250);
    const TransactionsQueue& q = DatabaseManager::instance().transactions;
    // The queue holds the amounts added, in step with the profile: powerup1 and powerup5 match
    // powerups[0] and powerups[4].
    EXPECT_EQ((std::vector<int>{q.powerup1, q.powerup5, q.booster1, q.booster2, q.booster3, q.coins}),
              (std::vector<int>{2, 1, 3, 1, 2, 250}));
    // Unlimited lives that end sooner than the running ones change nothing; later ones fill up.
    EXPECT_EQ(profile.lives, 2);
    EXPECT_EQ(profile.unlimitedLivesTimestamp.Get(), now.AddMinutes(30));
    // The time counts from now and is not added to the 30 minutes left: the end becomes 90 minutes
    // from now, not 120. Lives go from 2 to 5.
    MissionsManager::GrantRewards({{R::UNLIMITED_LIVES, 90}});
    EXPECT_EQ(profile.lives, 5);
    EXPECT_EQ(profile.unlimitedLivesTimestamp.Get(), now.AddMinutes(90));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(MissionsManagerTest, TheTimerCountsWholeHoursDownToZero)
{
    const DateTime now = DateTime::FromParts(2026, 12, 27, 18, 0, 0);
    DateTime::SetNowSource([now] { return now; });
    // Hours run past 24 rather than turning into days. Fractions are cut, so 3.7 seconds show 03,
    // and an end in the past shows zero. The farthest end is capped at 2147483647 seconds, the
    // largest signed 32-bit number: 596523 * 3600 + 14 * 60 + 7.
    const std::pair<DateTime, const char*> cases[] = {
        {now.AddHours(30), "30:00:00"},
        {now.AddHours(1).AddMinutes(2).AddSeconds(3.7), "01:02:03"},
        {now, "00:00:00"},
        {now.AddDays(-3), "00:00:00"},
        {DateTime::MaxValue(), "596523:14:07"},
    };
    for (const auto& [end, text] : cases) {
        ProfileManager::instance().profile.missionEndTimestamp = end;
        EXPECT_EQ(MissionsManager::TimerText(MissionsManager::RemainingSeconds()), text);
    }
}

} // namespace
