#pragma once
// MissionsManager: the mission resources and the rules of the running mission, whose state lives in
// the profile (seven fields) and is mirrored to the backend queue.
//
// The resources are checked when they load: an entry that does not have the expected form is dropped
// with a log line, and the ids kept always run 1 to N, so the rotation of missions never gets stuck.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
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
    // Run after granted rewards, before the save: the running level's power-up buttons catch up
    // (set at start-up by the mission views).
    static std::function<void()> afterRewardsGranted;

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

    // Starts the next mission in the rotation (after the last, the first again, reported with the
    // days since the first run): state set, queued, saved, reported. A missing definition logs
    // "Can't find mission with id " and changes nothing.
    static void TriggerMission();
    // Adds a won level's progress by the mission's type, capped at the goal (reached: succeeded);
    // queued and saved. True when progress was added.
    static bool ProcessPassedLevel(int32_t levelNumber, bool firstPass, int32_t collectedStars, int32_t oldStars,
                                   const std::array<int, 6>& collectedAnimals, int32_t firedSuperAnimals,
                                   int32_t firedRainbows);
    // The progress losing this level would cost the player, or -1 when no warning is due.
    static int32_t ShowLossAversionOnLevelFailed(int32_t levelNumber, const std::array<int, 6>& collectedAnimals,
                                                 int32_t firedSuperAnimals, int32_t firedRainbows);
    // -1 when the level can add progress; else the caution 0 (only new levels count), 1 (only
    // levels under three stars) or 2 (this level has none of the animals). `levelDefinition` may be
    // null.
    static int32_t CanLevelIncreaseMissionProgress(int32_t levelNumber, const class LevelDefinition* levelDefinition);
    // The level can hold animals of that colour: listed among its colours, or fixed on its board.
    static bool LevelHaveChip(int32_t chipId, const class LevelDefinition& levelDefinition);
    // The merge's overwrite of the whole state or of the progress alone; no save, no queue.
    static void SetMissionFromDatabase(int32_t missionType, int32_t missionId, const std::vector<int32_t>& missionRewardsSets,
                                       const std::vector<int32_t>& missionTresholds, int32_t actMissionValue,
                                       platform::DateTime missionEndTimestamp, bool missionSuccess);
    static void ForceUpdateActValue(int32_t value);
    // Adds a threshold's rewards to the profile in order (a type outside 1 to 10 adds nothing),
    // queues their deltas, refreshes a running level's power-up buttons and saves.
    static void GrantRewards(const std::vector<Reward>& rewards);
    // Whole seconds until the mission ends, 0 once passed, at most the largest int.
    static int32_t RemainingSeconds();
    // "HH:MM:SS" with the whole hours uncapped.
    static std::string TimerText(int32_t seconds);
    // Queues the profile's mission state for the backend.
    static void QueueState();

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
