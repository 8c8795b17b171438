/*
 * Loads the mission and reward-set resources and runs the player's current mission. Loading parses
 * the reward sets first, because a mission is kept when the sets it names are already in the
 * shared list. TriggerMission copies a definition into the profile; from then on progress, goal
 * and end time are read from the profile, while reward contents are still looked up in the loaded
 * sets. A won level goes through ProcessPassedLevel and a lost one through ProcessLevelFailed.
 * Both change the profile first and then queue its state, since the queued event is built from the
 * profile's current values.
 */
#include "game/map/MissionsManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "game/foundation/JsonResource.h"
#include "game/foundation/LevelDefinition.h"
#include "game/services/AnalyticsManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"

using nlohmann::json;

// Pointers from FindMission point into this list, so they stop being valid when LoadMissions
// replaces it.
MissionsList MissionsManager::missionsList;
RewardsSetsList MissionsManager::rewardsList;
std::function<void()> MissionsManager::afterRewardsGranted;

namespace {

constexpr std::string_view OWNER = "MissionsManager";
constexpr std::string_view MISSIONS = "Missions/missions";
constexpr std::string_view REWARDS = "Missions/rewards";

// `what` follows the entry number directly, so it is either empty or starts with its own space, as
// in " (set 7)", which gives "entry 3 (set 7) is left out".
void Dropped(std::string_view resource, size_t entry, std::string_view what, const std::string& why)
{
    engine::log::Error("{}: {} entry {}{} is left out: {}", OWNER, resource, entry, what, why);
}

// The array under `key`, or none (logged) when it is absent or not an array.
const json* EntryArray(const json& root, const char* key, std::string_view resource)
{
    // find gives end() on a JSON value that is not an object, so a root of the wrong kind takes
    // the first error branch too. The returned pointer refers into `root`, which must outlive its
    // use.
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

// Reads one reward set. A fault in the set itself rejects it through `why`, but a faulty reward is
// logged here and skipped, so the set survives with the rewards that are left. That keeps the
// missions naming this set loadable.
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
    // A set without rewards is valid and empty: missions may name it, and its threshold then
    // yields an empty reward list.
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
        // `itemWhy` decides the outcome: a failed read is expected to fill it, the range checks
        // fill it otherwise, and a text still empty at the end means the reward is good.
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

// Reads and checks one mission; the first failed check fills `why` and rejects the whole entry. It
// consults the manager's reward list through RewardSetExist, so that list must already hold the
// sets of the same load.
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
    // The size is tested first so the indexing is valid. The steps must rise strictly: [5, 10, 20]
    // passes, [5, 10, 10] does not. The third number becomes the mission's goal.
    if (t.size() != 3 || t[0] < 1 || t[0] >= t[1] || t[1] >= t[2]) {
        why = fmt::format("the thresholds [{}] are not three ascending positive numbers", fmt::join(t, ", "));
        return std::nullopt;
    }
    // Sets pair with thresholds by position, the first set belonging to the first threshold, so
    // there must be as many of one as of the other. Naming one set twice is allowed.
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
    // TriggerMission adds these hours to the current time, so 0 would give a mission that ends the
    // moment it starts.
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
    // Entry numbers in the log count from 1 and include rejected entries, so they match positions
    // in the resource.
    for (const json& entry : *sets) {
        ++number;
        why.clear();
        std::optional<MissionRewardsSet> set = ReadSet(entry, number, why);
        if (!set) {
            Dropped(REWARDS, number, "", why);
            continue;
        }
        // The first set with an id wins. Lookups elsewhere stop at the first match, so a second
        // one could not be reached anyway.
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

// Works in two passes: the first reads the entries and drops faulty or repeated ones, the second
// cuts the list to the ids that run from 1 without a gap. The cut has to wait for the first pass,
// because a rejected entry can itself open a gap.
MissionsList ParseMissions(const json& root)
{
    MissionsList list;
    std::string why;
    if (!JsonResource::ReadInt(root, "version", list.version, why))
        list.version = 0;
    const json* missions = EntryArray(root, "missions", MISSIONS);
    if (missions == nullptr)
        return list;
    // The entry number travels with each mission because the second pass may drop it, and its
    // index in this vector no longer matches its position in the resource.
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
    // With ids 1, 2 and 4, `reach` is 2: mission 4 is dropped and the log names 3 as missing. As
    // repeats are already gone, the number of missions kept equals the highest id, which
    // TriggerMission relies on when it compares an id with the list's size. The entries themselves
    // may stand in any order.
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
    // Both lists are emptied first, so a failed load leaves them empty instead of keeping entries
    // from an earlier one.
    missionsList = MissionsList();
    rewardsList = RewardsSetsList();
    // The rewards must be stored before the missions are parsed, since each mission's set ids are
    // checked against rewardsList. If the rewards fail to load, every mission is rejected as well.
    if (std::optional<json> rewards = JsonResource::Load(REWARDS, OWNER))
        rewardsList = ParseRewards(*rewards);
    if (std::optional<json> missions = JsonResource::Load(MISSIONS, OWNER))
        missionsList = ParseMissions(*missions);
}

void MissionsManager::LoadMissions(std::string_view missionsText, std::string_view rewardsText)
{
    missionsList = MissionsList();
    rewardsList = RewardsSetsList();
    // The same order as in the other overload, for the same reason: the missions are checked
    // against the sets stored here.
    if (std::optional<json> rewards = JsonResource::Parse(rewardsText, REWARDS, OWNER))
        rewardsList = ParseRewards(*rewards);
    if (std::optional<json> missions = JsonResource::Parse(missionsText, MISSIONS, OWNER))
        missionsList = ParseMissions(*missions);
}

bool MissionsManager::IsMissionActive()
{
    const Profile& profile = ProfileManager::instance().profile;
    // Success is read from the stored flag, not worked out from the value and the goal. A mission
    // that succeeded is therefore inactive even while time remains.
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
    // A mission that has succeeded or run out is not active, so its value is left alone and a
    // later lost level cannot take back a reached goal.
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

// Resolves the set ids stored in the profile against the loaded sets. The ids were copied when the
// mission started, so a set may be absent from the resource loaded now; that is logged and its
// slot stays empty, while the other slots keep their positions.
std::array<std::vector<MissionsManager::Reward>, 3> MissionsManager::GetActualMissionRewards()
{
    std::array<std::vector<Reward>, 3> result;
    const std::vector<int32_t>& sets = ProfileManager::instance().profile.missionRewardsSets;
    // The second bound covers a profile with fewer than three set ids, such as one without a
    // mission; the remaining slots stay empty.
    for (size_t i = 0; i < result.size() && i < sets.size(); ++i) {
        bool found = false;
        for (const MissionRewardsSet& set : rewardsList.sets) {
            if (set.id != sets[i])
                continue;
            for (const MissionRewardDefinition& reward : set.rewards)
                result[i].emplace_back(static_cast<MISSION_REWARD_TYPE>(reward.type), reward.value);
            found = true;
            break;
        }
        if (!found)
            engine::log::Error("Can't find rewards set with id {}", sets[i]);
    }
    return result;
}

namespace {

// The saved stats of a level, as a copy. A level outside the stored range gives default stats, so
// callers need no bounds check of their own.
LevelStats StatsOf(int32_t level)
{
    const Profile& profile = ProfileManager::instance().profile;
    if (level < 0 || static_cast<size_t>(level) >= profile.levelStats.size())
        return LevelStats();
    return profile.levelStats[static_cast<size_t>(level)];
}

// The third threshold is the goal at which the mission succeeds. With fewer than three thresholds
// it is 0, and a value of 0 then already equals the goal, so ProcessPassedLevel adds nothing.
int32_t Goal()
{
    const std::vector<int32_t>& t = ProfileManager::instance().profile.missionTresholds;
    return t.size() >= 3 ? t[2] : 0;
}

// The animal colour a collect mission counts; 0 for the other types.
int ColourOf(MISSION_TYPE type)
{
    switch (type) {
    case MISSION_TYPE::COLLECT_BUTTERFLY: return 3;
    case MISSION_TYPE::COLLECT_OCTOPUSS: return 5;
    case MISSION_TYPE::COLLECT_BIRD: return 1;
    case MISSION_TYPE::COLLECT_TIGER: return 2;
    default: return 0;
    }
}

// Colours count from 1 and the array from 0, so a butterfly mission (colour 3) reads animals[2].
// Types without a colour give 0.
int32_t Collected(MISSION_TYPE type, const std::array<int, 6>& animals)
{
    const int colour = ColourOf(type);
    return colour > 0 ? animals[static_cast<size_t>(colour - 1)] : 0;
}

} // namespace

void MissionsManager::QueueState()
{
    const Profile& p = ProfileManager::instance().profile;
    DatabaseManager::instance().MissionStateEvent(p.missionType, p.missionId, p.missionRewardsSets, p.missionTresholds,
                                                  p.actMissionValue, p.missionEndTimestamp.Get(), p.missionSuccess);
}

// Picks the id after the profile's and copies that definition into the profile. Because
// thresholds, set ids and end time are copied, a mission under way keeps them even if the resource
// changes later.
void MissionsManager::TriggerMission()
{
    Profile& profile = ProfileManager::instance().profile;
    const platform::DateTime now = platform::DateTime::Now();
    int32_t next = profile.missionId <= 0 ? 1 : profile.missionId + 1;
    bool wrapped = false;
    // With 5 missions, id 5 gives 6, which is past the end, so the rotation returns to 1 and
    // counts as wrapped. A stored id above the list's size wraps in the same way. With an empty
    // list `next` is 1 too, and the lookup below then fails before anything is reported or
    // changed.
    if (next > static_cast<int32_t>(missionsList.missions.size())) {
        next = 1;
        wrapped = profile.missionId > 0;
    }
    const MissionDeffinition* mission = FindMission(next);
    if (mission == nullptr)
        return;
    // Reported once a next mission is certain. The division drops the part of a day, so 36 hours
    // count as 1.
    if (wrapped)
        AnalyticsManager::LogAllMissionsFinished(
            static_cast<int>((now - profile.firstRunEverTimestamp.Get()).Ticks() / platform::TimeSpan::TICKS_PER_DAY));
    profile.missionSuccess = false;
    profile.actMissionValue = 0;
    profile.missionId = next;
    profile.missionType = mission->type;
    profile.missionTresholds = mission->tresholds;
    profile.missionRewardsSets = mission->rewardsSets;
    profile.missionEndTimestamp = now.AddHours(mission->time);
    // Comes after the assignments because it sends what the profile holds at this moment.
    QueueState();
    ProfileManager::instance().Save();
    AnalyticsManager::LogMissionStarted(std::to_string(next));
}

// Turns a won level into an increment for the running mission's type, then adds it up to the goal.
// It tests the type, the increment and the goal, but not the end time or the success flag;
// IsMissionActive is the method that answers for those.
bool MissionsManager::ProcessPassedLevel(int32_t levelNumber, bool firstPass, int32_t collectedStars, int32_t oldStars,
                                         const std::array<int, 6>& collectedAnimals, int32_t firedSuperAnimals,
                                         int32_t firedRainbows)
{
    const MISSION_TYPE type = MissionType();
    int32_t increment = 0;
    switch (type) {
    case MISSION_TYPE::PASS_LEVELS: increment = firstPass ? 1 : 0; break;
    // Reads the attempts as stored at this moment, so the call has to come before the current
    // attempt is added to the level's stats.
    case MISSION_TYPE::PASS_LEVELS_FIRSTTIME: increment = firstPass && StatsOf(levelNumber).attempts < 1 ? 1 : 0; break;
    // Counts just the improvement: 3 stars after an earlier 1 add 2. A replay with fewer stars
    // gives a negative number, which the check below discards.
    case MISSION_TYPE::COLLECT_STARS: increment = collectedStars - oldStars; break;
    // Here and in the cases below, a level that already had three stars adds nothing, so a
    // finished level cannot be replayed for progress.
    case MISSION_TYPE::FIRE_SUPER_ANIMALS: increment = oldStars < 3 ? firedSuperAnimals : 0; break;
    case MISSION_TYPE::FIRE_RAINBOWS: increment = oldStars < 3 ? firedRainbows : 0; break;
    case MISSION_TYPE::COLLECT_BUTTERFLY:
    case MISSION_TYPE::COLLECT_OCTOPUSS:
    case MISSION_TYPE::COLLECT_BIRD:
    case MISSION_TYPE::COLLECT_TIGER: increment = oldStars < 3 ? Collected(type, collectedAnimals) : 0; break;
    default: return false;
    }
    Profile& profile = ProfileManager::instance().profile;
    const int32_t goal = Goal();
    if (increment <= 0 || profile.actMissionValue == goal)
        return false;
    // The sum is taken in 64 bits so it cannot overflow before the cap. With value 28, goal 30 and
    // increment 5, the sum 33 is stored as 30 and the mission succeeds.
    const int64_t sum = static_cast<int64_t>(profile.actMissionValue) + increment;
    profile.actMissionValue = sum > goal ? goal : static_cast<int32_t>(sum);
    if (profile.actMissionValue == goal)
        profile.missionSuccess = true;
    QueueState();
    ProfileManager::instance().Save();
    return true;
}

// Works out what would be lost without changing anything. It has to run before ProcessLevelFailed,
// which sets the super-animals value to 0 and would hide the amount at stake.
int32_t MissionsManager::ShowLossAversionOnLevelFailed(int32_t levelNumber, const std::array<int, 6>& collectedAnimals,
                                                       int32_t firedSuperAnimals, int32_t firedRainbows)
{
    const LevelStats stats = StatsOf(levelNumber);
    const MISSION_TYPE type = MissionType();
    switch (type) {
    case MISSION_TYPE::PASS_LEVELS_FIRSTTIME: return !stats.passed && stats.attempts < 1 ? 1 : -1;
    case MISSION_TYPE::FIRE_SUPER_ANIMALS:
        // Failing resets this mission's whole count, so the stored progress is at stake as well:
        // 12 stored and 3 fired in this level give 15. With nothing stored, a warning is due when
        // this level fired some and could still count, meaning it has fewer than three stars.
        if (ActValue() == 0 && (firedSuperAnimals == 0 || stats.stars > 2))
            return -1;
        return ActValue() + firedSuperAnimals;
    // Unlike super animals, stored rainbows survive a failure, so the loss is limited to those
    // fired in this level.
    case MISSION_TYPE::FIRE_RAINBOWS: return firedRainbows == 0 || stats.stars > 2 ? -1 : firedRainbows;
    case MISSION_TYPE::COLLECT_BUTTERFLY:
    case MISSION_TYPE::COLLECT_OCTOPUSS:
    case MISSION_TYPE::COLLECT_BIRD:
    case MISSION_TYPE::COLLECT_TIGER: {
        const int32_t n = Collected(type, collectedAnimals);
        return n != 0 && stats.stars <= 2 ? n : -1;
    }
    default: return -1;
    }
}

// The results other than -1 are the indexes that MissionsTexts::CautionText takes, so the two must
// change together.
int32_t MissionsManager::CanLevelIncreaseMissionProgress(int32_t levelNumber, const LevelDefinition* levelDefinition)
{
    const LevelStats stats = StatsOf(levelNumber);
    const MISSION_TYPE type = MissionType();
    switch (type) {
    case MISSION_TYPE::PASS_LEVELS: return stats.passed ? 0 : -1;
    case MISSION_TYPE::PASS_LEVELS_FIRSTTIME: return stats.passed || stats.attempts >= 1 ? 0 : -1;
    case MISSION_TYPE::COLLECT_STARS:
    case MISSION_TYPE::FIRE_SUPER_ANIMALS:
    case MISSION_TYPE::FIRE_RAINBOWS: return stats.stars > 2 ? 1 : -1;
    case MISSION_TYPE::COLLECT_BUTTERFLY:
    case MISSION_TYPE::COLLECT_OCTOPUSS:
    case MISSION_TYPE::COLLECT_BIRD:
    case MISSION_TYPE::COLLECT_TIGER:
        if (stats.stars > 2)
            return 1;
        // The board is examined for levels already passed; one not yet passed gives -1 whatever
        // its animals. A null definition skips the test.
        if (levelDefinition != nullptr && stats.passed && !LevelHaveChip(ColourOf(type), *levelDefinition))
            return 2;
        return -1;
    default: return -1;
    }
}

bool MissionsManager::LevelHaveChip(int32_t chipId, const LevelDefinition& levelDefinition)
{
    if (std::find(levelDefinition.availableChips.begin(), levelDefinition.availableChips.end(), chipId) !=
        levelDefinition.availableChips.end())
        return true;
    // Cells from 1 to 399 carry the colour in their last two digits: 3, 103 and 203 all match
    // colour 3, while 403 is ignored.
    for (int cell : levelDefinition.chipId.Cells())
        if (cell > 0 && cell <= 399 && cell % 100 == chipId)
            return true;
    return false;
}

// Stores the values unchecked. The parameters come in the order in which QueueState passes them to
// MissionStateEvent; several neighbours share a type, so swapped arguments would still compile.
void MissionsManager::SetMissionFromDatabase(int32_t missionType, int32_t missionId,
                                             const std::vector<int32_t>& missionRewardsSets,
                                             const std::vector<int32_t>& missionTresholds, int32_t actMissionValue,
                                             platform::DateTime missionEndTimestamp, bool missionSuccess)
{
    Profile& p = ProfileManager::instance().profile;
    p.missionType = missionType;
    p.missionId = missionId;
    p.missionRewardsSets = missionRewardsSets;
    p.missionTresholds = missionTresholds;
    p.actMissionValue = actMissionValue;
    p.missionEndTimestamp = missionEndTimestamp;
    p.missionSuccess = missionSuccess;
}

// Writes the number alone: it is not capped at the goal, and missionSuccess keeps its value.
void MissionsManager::ForceUpdateActValue(int32_t value) { ProfileManager::instance().profile.actMissionValue = value; }

void MissionsManager::GrantRewards(const std::vector<Reward>& rewards)
{
    Profile& profile = ProfileManager::instance().profile;
    DatabaseManager& queue = DatabaseManager::instance();
    for (const auto& [type, value] : rewards) {
        const int t = ToInt(type);
        if (t >= 1 && t <= 5) {
            // A shorter stored list is padded with zeros before indexing; existing counts are
            // kept.
            if (profile.powerups.size() < 5)
                profile.powerups.resize(5, 0);
            profile.powerups[static_cast<size_t>(t - 1)] += value;
            // The event ids run in step with the reward types: type 3 adds to powerups[2] and
            // queues POWERUP1 + 2.
            queue.DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + t - 1), value);
        } else if (t >= 6 && t <= 8) {
            if (profile.boosters.size() < 3)
                profile.boosters.resize(3, 0);
            // Boosters start at type 6, so type 7 adds to boosters[1] and queues BOOSTER1 + 1.
            profile.boosters[static_cast<size_t>(t - 6)] += value;
            queue.DeltaEvent(static_cast<TQD>(ToInt(TQD::BOOSTER1) + t - 6), value);
        } else if (type == MISSION_REWARD_TYPE::COINS) {
            profile.coins += value;
            AnalyticsManager::LogClaimMissionRewardGold(value);
            queue.DeltaEvent(TQD::COINS, value);
        } else if (type == MISSION_REWARD_TYPE::UNLIMITED_LIVES) {
            const platform::DateTime until = platform::DateTime::Now().AddMinutes(value);
            // The time runs from now and is not added to what is left: a 30-minute reward changes
            // nothing while 60 minutes remain, and with 10 remaining it moves the end to 30
            // minutes from now.
            if (until > profile.unlimitedLivesTimestamp.Get()) {
                profile.unlimitedLivesTimestamp = until;
                profile.lives = 5;
            }
        } else {
            engine::log::Error("MissionsManager: reward type {} is not a reward; nothing granted", t);
        }
    }
    // An empty std::function throws when called, hence the test. The callback runs after the loop
    // so that it sees the final totals of the whole list.
    if (afterRewardsGranted)
        afterRewardsGranted();
    ProfileManager::instance().Save();
}

// The part of a second is dropped, so this can already be 0 during the last second, while
// IsMissionActive still holds. The clamp comes before the narrowing, so a very distant end cannot
// wrap to a negative number.
int32_t MissionsManager::RemainingSeconds()
{
    const int64_t s = (MissionEndTimestamp() - platform::DateTime::Now()).Ticks() / platform::TimeSpan::TICKS_PER_SECOND;
    return static_cast<int32_t>(std::clamp<int64_t>(s, 0, std::numeric_limits<int32_t>::max()));
}

// Hours are not folded into days: 93784 seconds give "26:03:04". Negative input shows as
// "00:00:00".
std::string MissionsManager::TimerText(int32_t seconds)
{
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
