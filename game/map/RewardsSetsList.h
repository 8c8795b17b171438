#pragma once
// RewardsSetsList: the mission reward sets resource ("Missions/rewards"); a mission threshold names
// one set by its id.

#include <cstdint>
#include <vector>

class MissionRewardDefinition {
public:
    int32_t type = 0;  // a MISSION_REWARD_TYPE
    int32_t value = 0; // how many; minutes for unlimited lives

    friend bool operator==(const MissionRewardDefinition&, const MissionRewardDefinition&) = default;
};

class MissionRewardsSet {
public:
    int32_t id = 0;
    std::vector<MissionRewardDefinition> rewards;
};

class RewardsSetsList {
public:
    int32_t version = 0;
    std::vector<MissionRewardsSet> sets;
};
