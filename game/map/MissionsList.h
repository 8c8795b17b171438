#pragma once
// MissionsList: the missions resource ("Missions/missions"): the definitions in any order, known by
// their ids 1 to N.

#include <cstdint>
#include <vector>

class MissionDeffinition {
public:
    int32_t id = 0;
    int32_t type = 0;                  // a MISSION_TYPE
    std::vector<int32_t> tresholds;    // three, ascending; the third is the goal
    std::vector<int32_t> rewardsSets;  // the reward set granted at each threshold
    int32_t time = 0;                  // hours

    friend bool operator==(const MissionDeffinition&, const MissionDeffinition&) = default;
};

class MissionsList {
public:
    int32_t version = 0;
    std::vector<MissionDeffinition> missions;
};
