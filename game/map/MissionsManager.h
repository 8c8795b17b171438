#pragma once
// MissionsManager: the mission resources and the rules of the running mission, whose state lives in
// the profile (seven fields) and is mirrored to the backend queue.
//
// The resources are checked when they load: an entry that does not have the expected form is dropped
// with a log line, and the ids kept always run 1 to N, so the rotation of missions never gets stuck.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/Enumerations.h"
#include "game/map/MissionsList.h"
#include "game/map/RewardsSetsList.h"
#include "platform/clock/DateTime.h"

class MissionsManager {
public:
    MissionsManager() = delete;

    using Reward = std::pair<MISSION_REWARD_TYPE, int32_t>;

    static MissionsList missionsList;
    static RewardsSetsList rewardsList;

    // Reads "Missions/rewards" and "Missions/missions". A missing or unparsable resource is logged
    // and leaves an empty list; the game runs without missions.
    static void LoadMissions();
    // The same from texts already read (tests, tools).
    static void LoadMissions(std::string_view missionsText, std::string_view rewardsText);

    // The profile's mission has not ended (an end equal to now still counts), has an id and a type,
    // and its goal is not reached.
    static bool IsMissionActive();
    static MISSION_TYPE MissionType();
    static int32_t MissionId();
    static int32_t ActValue();
    static std::vector<int32_t> Tresholds();
    static platform::DateTime MissionEndTimestamp();

    // A lost or abandoned level: a running fire-super-animals mission starts again from 0 (queued for
    // the backend); every other mission keeps its progress. Does not save: the caller does.
    static void ProcessLevelFailed();

    // The definition with that id (the first in resource order); null with the error line
    // "Can't find mission with id " and the id when there is none.
    static const MissionDeffinition* FindMission(int32_t id);
    // Whether a reward set with that id is loaded.
    static bool RewardSetExist(int32_t setId);
    // The rewards of the running mission's three thresholds, each in its set's order; a new array on
    // every call.
    static std::array<std::vector<Reward>, 3> GetActualMissionRewards();
    static std::array<std::vector<Reward>, 3> ActualMissionRewards() { return GetActualMissionRewards(); }
};
