// The shipped mission resources load whole and pass the forms.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/map/MissionsManager.h"

namespace {

// Checks the shipped mission files as data, through LoadMissions. The first test asks that loading
// logs nothing, loses no entry and leaves no mission type, reward set or reward type unused; the
// second compares the thresholds with a fixed table and asks that rewards do not shrink from one
// threshold to the next. Both fill MissionsManager's static lists and empty them at the end.
TEST(MissionsManagerIntegrationTest, ShippedMissionsAndRewardsLoadWithoutALine)
{
    engine::log::Capture capture;
    MissionsManager::LoadMissions();
    for (const auto& [level, text] : capture.Lines())
        ADD_FAILURE() << text;

    // The raw file is parsed a second time to count its entries, because the loader drops bad ones
    // from its own list.
    const auto raw = nlohmann::json::parse(*engine::Resources::TryLoadText("Missions/missions"));
    const auto& missions = MissionsManager::missionsList.missions;
    EXPECT_EQ(missions.size(), raw["missions"].size()); // nothing left out
    EXPECT_GE(missions.size(), 10u);
    std::set<int32_t> types;
    std::set<int32_t> ids;
    for (const MissionDeffinition& m : missions) {
        SCOPED_TRACE(m.id);
        types.insert(m.type);
        ids.insert(m.id);
        EXPECT_GE(m.time, 24);
        EXPECT_LE(m.time, 72);
    }
    EXPECT_EQ(types.size(), 9u); // every mission type is played
    // With unique ids that start at 1, a highest id equal to the count means there is no gap.
    EXPECT_EQ(*ids.rbegin(), static_cast<int32_t>(missions.size()));

    // Every set is used, and every reward type is granted somewhere.
    std::set<int32_t> usedSets;
    for (const MissionDeffinition& m : missions)
        usedSets.insert(m.rewardsSets.begin(), m.rewardsSets.end());
    std::set<int32_t> rewardTypes;
    for (const MissionRewardsSet& set : MissionsManager::rewardsList.sets) {
        EXPECT_TRUE(usedSets.count(set.id)) << set.id;
        EXPECT_FALSE(set.rewards.empty()) << set.id;
        for (const MissionRewardDefinition& r : set.rewards)
            rewardTypes.insert(r.type);
    }
    EXPECT_EQ(rewardTypes.size(), 10u);
    MissionsManager::missionsList = MissionsList();
    MissionsManager::rewardsList = RewardsSetsList();
}

// What a player can reach in a mission's time, playing a few levels a day, and what they earn.
TEST(MissionsManagerIntegrationTest, ShippedMissionsAreReachableAndPayMoreForEachThreshold)
{
    MissionsManager::LoadMissions();
    // The thresholds go by mission type and must match exactly. at() throws on a type missing
    // here, so a new type needs a row.
    const std::map<int32_t, std::vector<int32_t>> reachable = {
        {1, {3, 6, 10}},     {2, {2, 4, 7}},      {3, {5, 12, 20}},    {4, {10, 25, 50}},  {5, {2, 5, 10}},
        {6, {50, 120, 250}}, {7, {50, 120, 250}}, {8, {50, 120, 250}}, {9, {50, 120, 250}},
    };
    auto setOf = [](int32_t id) -> const MissionRewardsSet& {
        for (const MissionRewardsSet& set : MissionsManager::rewardsList.sets)
            if (set.id == id)
                return set;
        // The lambda returns a reference, so the fallback is static and outlives the call; the
        // failure is recorded, and the comparisons go on with an empty set.
        static const MissionRewardsSet none;
        ADD_FAILURE() << "no set " << id;
        return none;
    };
    auto coins = [](const MissionRewardsSet& set) {
        int32_t n = 0;
        for (const MissionRewardDefinition& r : set.rewards)
            n += r.type == 9 ? r.value : 0;
        return n;
    };
    for (const MissionDeffinition& m : MissionsManager::missionsList.missions) {
        SCOPED_TRACE(m.id);
        EXPECT_EQ(m.tresholds, reachable.at(m.type));
        for (size_t i = 1; i < 3; ++i) {
            const MissionRewardsSet& lower = setOf(m.rewardsSets[i - 1]);
            const MissionRewardsSet& higher = setOf(m.rewardsSets[i]);
            // Equal is allowed: a higher threshold may repeat the lower one's size or coins but
            // not go below them.
            EXPECT_GE(higher.rewards.size(), lower.rewards.size()) << "threshold " << i + 1;
            EXPECT_GE(coins(higher), coins(lower)) << "threshold " << i + 1;
        }
    }
    for (const MissionRewardsSet& set : MissionsManager::rewardsList.sets) {
        SCOPED_TRACE(set.id);
        EXPECT_GE(set.rewards.size(), 1u);
        EXPECT_LE(set.rewards.size(), 6u);
        for (const MissionRewardDefinition& r : set.rewards)
            if (r.type == 10) {
                // Type 10 is unlimited lives, whose value is a time in minutes: half an hour to
                // two hours.
                EXPECT_GE(r.value, 30);
                EXPECT_LE(r.value, 120);
            }
    }
    MissionsManager::missionsList = MissionsList();
    MissionsManager::rewardsList = RewardsSetsList();
}

} // namespace
