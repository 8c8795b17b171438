// The shipped mission resources load whole and pass the forms.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/map/MissionsManager.h"

namespace {

TEST(MissionsManagerIntegrationTest, ShippedMissionsAndRewardsLoadWithoutALine)
{
    engine::log::Capture capture;
    MissionsManager::LoadMissions();
    for (const auto& [level, text] : capture.Lines())
        ADD_FAILURE() << text;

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

} // namespace
