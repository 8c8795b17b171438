#include "game/map/MissionsManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "game/foundation/JsonResource.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"

using nlohmann::json;

MissionsList MissionsManager::missionsList;
RewardsSetsList MissionsManager::rewardsList;

namespace {

constexpr std::string_view OWNER = "MissionsManager";
constexpr std::string_view MISSIONS = "Missions/missions";
constexpr std::string_view REWARDS = "Missions/rewards";

void Dropped(std::string_view resource, size_t entry, std::string_view what, const std::string& why)
{
    engine::log::Error("{}: {} entry {}{} is left out: {}", OWNER, resource, entry, what, why);
}

// The array under `key`, or none (logged) when it is absent or not an array.
const json* EntryArray(const json& root, const char* key, std::string_view resource)
{
    const auto it = root.find(key);
    if (it == root.end() || it->is_null()) {
        engine::log::Error("{}: {} has no \"{}\" list", OWNER, resource, key);
        return nullptr;
    }
    if (!it->is_array()) {
        engine::log::Error("{}: {}: \"{}\" is not a list", OWNER, resource, key);
        return nullptr;
    }
    return &*it;
}

std::optional<MissionRewardsSet> ReadSet(const json& entry, size_t number, std::string& why)
{
    MissionRewardsSet set;
    if (!entry.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    if (!entry.contains("id")) {
        why = "it has no id";
        return std::nullopt;
    }
    if (!JsonResource::ReadInt(entry, "id", set.id, why))
        return std::nullopt;
    const auto rewards = entry.find("rewards");
    if (rewards == entry.end() || rewards->is_null())
        return set;
    if (!rewards->is_array()) {
        why = "\"rewards\" is not a list";
        return std::nullopt;
    }
    size_t rewardNumber = 0;
    for (const json& item : *rewards) {
        ++rewardNumber;
        MissionRewardDefinition reward;
        std::string itemWhy;
        if (!item.is_object())
            itemWhy = "not an object";
        else if (JsonResource::ReadInt(item, "type", reward.type, itemWhy) &&
                 JsonResource::ReadInt(item, "value", reward.value, itemWhy)) {
            if (reward.type < ToInt(MISSION_REWARD_TYPE::PWP_HAMMER) ||
                reward.type > ToInt(MISSION_REWARD_TYPE::UNLIMITED_LIVES))
                itemWhy = fmt::format("type {} is not a reward type (1 to 10)", reward.type);
            else if (reward.value < 1)
                itemWhy = fmt::format("value {} is not a positive count", reward.value);
        }
        if (!itemWhy.empty()) {
            engine::log::Error("{}: {} entry {} (set {}): reward {} is left out: {}", OWNER, REWARDS, number, set.id,
                               rewardNumber, itemWhy);
            continue;
        }
        set.rewards.push_back(reward);
    }
    return set;
}

std::optional<MissionDeffinition> ReadMission(const json& entry, std::string& why)
{
    MissionDeffinition mission;
    if (!entry.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    if (!entry.contains("id")) {
        why = "it has no id";
        return std::nullopt;
    }
    if (!JsonResource::ReadInt(entry, "id", mission.id, why) || !JsonResource::ReadInt(entry, "type", mission.type, why) ||
        !JsonResource::ReadIntArray(entry, "tresholds", mission.tresholds, why) ||
        !JsonResource::ReadIntArray(entry, "rewardsSets", mission.rewardsSets, why) ||
        !JsonResource::ReadInt(entry, "time", mission.time, why))
        return std::nullopt;
    if (mission.type < ToInt(MISSION_TYPE::PASS_LEVELS) || mission.type > ToInt(MISSION_TYPE::COLLECT_TIGER)) {
        why = fmt::format("type {} is not a mission type (1 to 9)", mission.type);
        return std::nullopt;
    }
    const auto& t = mission.tresholds;
    if (t.size() != 3 || t[0] < 1 || t[0] >= t[1] || t[1] >= t[2]) {
        why = fmt::format("the thresholds [{}] are not three ascending positive numbers", fmt::join(t, ", "));
        return std::nullopt;
    }
    if (mission.rewardsSets.size() != 3) {
        why = fmt::format("it names {} reward sets instead of 3", mission.rewardsSets.size());
        return std::nullopt;
    }
    for (int32_t setId : mission.rewardsSets) {
        if (!MissionsManager::RewardSetExist(setId)) {
            why = fmt::format("reward set {} is not in {}", setId, REWARDS);
            return std::nullopt;
        }
    }
    if (mission.time < 1) {
        why = fmt::format("time {} is not a positive number of hours", mission.time);
        return std::nullopt;
    }
    return mission;
}

RewardsSetsList ParseRewards(const json& root)
{
    RewardsSetsList list;
    std::string why;
    if (!JsonResource::ReadInt(root, "version", list.version, why))
        list.version = 0; // not read by the game
    const json* sets = EntryArray(root, "sets", REWARDS);
    if (sets == nullptr)
        return list;
    size_t number = 0;
    for (const json& entry : *sets) {
        ++number;
        why.clear();
        std::optional<MissionRewardsSet> set = ReadSet(entry, number, why);
        if (!set) {
            Dropped(REWARDS, number, "", why);
            continue;
        }
        const bool repeated = std::any_of(list.sets.begin(), list.sets.end(),
                                          [&](const MissionRewardsSet& s) { return s.id == set->id; });
        if (repeated) {
            Dropped(REWARDS, number, fmt::format(" (set {})", set->id), "an earlier set has the same id");
            continue;
        }
        list.sets.push_back(std::move(*set));
    }
    return list;
}

MissionsList ParseMissions(const json& root)
{
    MissionsList list;
    std::string why;
    if (!JsonResource::ReadInt(root, "version", list.version, why))
        list.version = 0;
    const json* missions = EntryArray(root, "missions", MISSIONS);
    if (missions == nullptr)
        return list;
    std::vector<std::pair<size_t, MissionDeffinition>> read; // with their entry numbers
    size_t number = 0;
    for (const json& entry : *missions) {
        ++number;
        why.clear();
        std::optional<MissionDeffinition> mission = ReadMission(entry, why);
        if (!mission) {
            Dropped(MISSIONS, number, "", why);
            continue;
        }
        const bool repeated = std::any_of(read.begin(), read.end(), [&](const auto& r) { return r.second.id == mission->id; });
        if (repeated) {
            Dropped(MISSIONS, number, fmt::format(" (mission {})", mission->id), "an earlier mission has the same id");
            continue;
        }
        read.emplace_back(number, std::move(*mission));
    }
    // The rotation counts on ids 1 to N: keep the unbroken run from 1.
    std::vector<int32_t> ids;
    for (const auto& r : read)
        ids.push_back(r.second.id);
    const int32_t reach = JsonResource::IdsFromOne(ids);
    for (auto& [entry, mission] : read) {
        if (mission.id < 1 || mission.id > reach) {
            Dropped(MISSIONS, entry, fmt::format(" (mission {})", mission.id),
                    fmt::format("the ids must run from 1 without a gap, and mission {} is missing", reach + 1));
            continue;
        }
        list.missions.push_back(std::move(mission));
    }
    return list;
}

} // namespace

void MissionsManager::LoadMissions()
{
    missionsList = MissionsList();
    rewardsList = RewardsSetsList();
    if (std::optional<json> rewards = JsonResource::Load(REWARDS, OWNER))
        rewardsList = ParseRewards(*rewards);
    if (std::optional<json> missions = JsonResource::Load(MISSIONS, OWNER))
        missionsList = ParseMissions(*missions);
}

void MissionsManager::LoadMissions(std::string_view missionsText, std::string_view rewardsText)
{
    missionsList = MissionsList();
    rewardsList = RewardsSetsList();
    if (std::optional<json> rewards = JsonResource::Parse(rewardsText, REWARDS, OWNER))
        rewardsList = ParseRewards(*rewards);
    if (std::optional<json> missions = JsonResource::Parse(missionsText, MISSIONS, OWNER))
        missionsList = ParseMissions(*missions);
}

bool MissionsManager::IsMissionActive()
{
    const Profile& profile = ProfileManager::instance().profile;
    return !(profile.missionEndTimestamp.Get() < platform::DateTime::Now()) && profile.missionId > 0 &&
           profile.missionType > 0 && !profile.missionSuccess;
}

MISSION_TYPE MissionsManager::MissionType()
{
    return static_cast<MISSION_TYPE>(ProfileManager::instance().profile.missionType);
}

int32_t MissionsManager::MissionId()
{
    return ProfileManager::instance().profile.missionId;
}

int32_t MissionsManager::ActValue()
{
    return ProfileManager::instance().profile.actMissionValue;
}

std::vector<int32_t> MissionsManager::Tresholds()
{
    return ProfileManager::instance().profile.missionTresholds;
}

platform::DateTime MissionsManager::MissionEndTimestamp()
{
    return ProfileManager::instance().profile.missionEndTimestamp.Get();
}

void MissionsManager::ProcessLevelFailed()
{
    if (!IsMissionActive() || MissionType() != MISSION_TYPE::FIRE_SUPER_ANIMALS)
        return;
    Profile& profile = ProfileManager::instance().profile;
    profile.actMissionValue = 0;
    DatabaseManager::instance().MissionStateEvent(profile.missionType, profile.missionId, profile.missionRewardsSets,
                                                  profile.missionTresholds, profile.actMissionValue,
                                                  profile.missionEndTimestamp.Get(), profile.missionSuccess);
}

const MissionDeffinition* MissionsManager::FindMission(int32_t id)
{
    for (const MissionDeffinition& mission : missionsList.missions)
        if (mission.id == id)
            return &mission;
    engine::log::Error("Can't find mission with id {}", id);
    return nullptr;
}

bool MissionsManager::RewardSetExist(int32_t setId)
{
    return std::any_of(rewardsList.sets.begin(), rewardsList.sets.end(),
                       [&](const MissionRewardsSet& set) { return set.id == setId; });
}

std::array<std::vector<MissionsManager::Reward>, 3> MissionsManager::GetActualMissionRewards()
{
    std::array<std::vector<Reward>, 3> result;
    const std::vector<int32_t>& sets = ProfileManager::instance().profile.missionRewardsSets;
    for (size_t i = 0; i < result.size() && i < sets.size(); ++i) {
        for (const MissionRewardsSet& set : rewardsList.sets) {
            if (set.id != sets[i])
                continue;
            for (const MissionRewardDefinition& reward : set.rewards)
                result[i].emplace_back(static_cast<MISSION_REWARD_TYPE>(reward.type), reward.value);
            break;
        }
    }
    return result;
}
