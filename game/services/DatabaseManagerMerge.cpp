// The merge of a downloaded profile into the local one, and what follows from its change flags.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MissionsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"

using platform::backend::DataObject;

namespace {

constexpr int LAST_LEVEL = 999;
// Caps only lastPlayedLevel; level records are still merged up to LAST_LEVEL.
constexpr int MAX_MERGED_LEVEL = 820;

// Server value plus the deltas not yet in it, in 64 bits, kept within 0..INT32_MAX.
int32_t Summed(int64_t server, int64_t inRequest, int64_t queued)
{
    // A server value of 5 with deltas of -8 and 0 gives 0, and 2147483600 with +100 stops at
    // 2147483647 instead of wrapping to a negative number.
    const int64_t sum = server + inRequest + queued;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

template <typename T>
std::optional<T> Parse(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so ptr != end refuses 12x;
    // leading spaces and a plus sign are refused as well.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// Empty fields are kept: 1,,2 gives three fields and an empty text gives one. The callers' field
// counts rely on this. The views point into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        fields.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return fields;
        start = at + 1;
    }
}

bool IsMissionType(int32_t value) { return value >= 1 && value <= 9; }

struct DailyState {
    int32_t day, set;
    int64_t ticks;
    std::vector<int32_t> granted;
};

// All or nothing: one field missing or out of range rejects the whole state, and MergeProfile then
// leaves the local one alone.
std::optional<DailyState> ParseDaily(std::string_view text)
{
    const auto fields = Split(text, '|');
    if (text.empty() || fields.size() != 4)
        return std::nullopt;
    auto day = Parse<int32_t>(fields[0]);
    auto set = Parse<int32_t>(fields[1]);
    auto ticks = Parse<int64_t>(fields[2]);
    const auto grantedFields = Split(fields[3], ',');
    if (!day || !set || !ticks || grantedFields.size() != 9)
        return std::nullopt;
    if (*day < 1 || *day > 7 || *set < 0 || *set > 3 || *ticks < 0)
        return std::nullopt;
    DailyState state{*day, *set, *ticks, {}};
    for (std::string_view field : grantedFields) {
        auto value = Parse<int32_t>(field);
        if (!value || *value < 0 || *value > 12)
            return std::nullopt;
        state.granted.push_back(*value);
    }
    return state;
}

struct ServerMission {
    int32_t type, id, actValue;
    bool success;
    int64_t endMilliseconds;
    std::vector<int32_t> rewardsSets, tresholds;
};

// Checks the whole mission before the profile is touched, so a mission is never taken over in
// part. Each key is required, and both lists must hold exactly three numbers.
std::optional<ServerMission> ParseMission(const DataObject& m)
{
    auto type = m.GetInt("missionType");
    auto id = m.GetInt("missionId");
    auto act = m.GetInt("actMissionValue");
    auto success = m.GetInt("missionSuccess");
    auto end = m.GetLong("missionEndTimestamp");
    auto sets = m.GetString("missionRewardsSets");
    auto tresholds = m.GetString("missionTresholds");
    if (!type || !id || !act || !success || !end || !sets || !tresholds)
        return std::nullopt;
    if (!IsMissionType(*type) || *id <= 0 || *act < 0 || (*success != 0 && *success != 1) || *end < 0)
        return std::nullopt;
    ServerMission mission{*type, *id, *act, *success == 1, *end, {}, {}};
    const auto setFields = Split(*sets, ',');
    const auto tresholdFields = Split(*tresholds, ',');
    if (setFields.size() != 3 || tresholdFields.size() != 3)
        return std::nullopt;
    for (std::string_view field : setFields) {
        auto value = Parse<int32_t>(field);
        if (!value || !MissionsManager::RewardSetExist(*value))
            return std::nullopt;
        mission.rewardsSets.push_back(*value);
    }
    for (std::string_view field : tresholdFields) {
        auto value = Parse<int32_t>(field);
        if (!value || *value <= 0)
            return std::nullopt;
        mission.tresholds.push_back(*value);
    }
    const auto& t = mission.tresholds;
    // Thresholds may be equal but not fall, and progress may not pass the last one. With 10,20,30
    // a progress of 30 is accepted and 31 is refused; 10,30,20 is refused whatever the progress.
    if (t[0] > t[1] || t[1] > t[2] || mission.actValue > t[2])
        return std::nullopt;
    return mission;
}

// The counter key's server value, when the key holds a number.
std::optional<int64_t> Number(const DataObject& data, const std::string& key) { return data.GetLong(key); }

} // namespace

// Changes the local profile in memory and reports what changed; AfterMerge does the saving and
// tells the listeners. Counters take the server's value, corrected by local amounts the server
// lacks, while animals and level records only gain, unless the account was switched. A counter
// missing from the download keeps its local value. The two vector pointers may be null, which
// means no batch amounts.
MergeFlags DatabaseManager::MergeProfile(const DataObject& profileData, const DataObject& levelsData,
                                         int32_t transactionsCoins, int32_t transactionsTokens,
                                         const std::vector<int32_t>* transactionsPowerup,
                                         const std::vector<int32_t>* transactionsBooster)
{
    Profile& profile = ProfileManager::instance().profile;
    const TransactionsQueue& queue = transactions;
    MergeFlags flags;
    auto delta = [](const std::vector<int32_t>* values, size_t i) -> int64_t {
        return values != nullptr && i < values->size() ? (*values)[i] : 0;
    };

    // Counters: the server's value, plus the batch it had not seen when it was read, plus what was
    // queued meanwhile (only the update-before-merge path has either).
    if (auto coins = Number(profileData, "coins")) {
        const int32_t before = profile.coins;
        // With 200 on the server, -30 in the batch and +10 queued, the player has 180. The batch
        // amount comes from the caller, not from the queue's own InRequest fields.
        profile.coins = Summed(*coins, transactionsCoins, queue.coins);
        flags.coinsChanged = profile.coins != before;
    }
    if (auto tokens = Number(profileData, "tokens")) {
        const int32_t before = profile.tokens;
        profile.tokens = Summed(*tokens, transactionsTokens, queue.tokens);
        flags.tokensChanged = profile.tokens != before;
    }
    // This only ever grows the vector, so the indexes below are valid and any further entries
    // survive.
    profile.powerups.resize(std::max<size_t>(profile.powerups.size(), 5), 0);
    for (size_t i = 0; i < 5; ++i) {
        auto value = Number(profileData, fmt::format("powerup{}", i + 1));
        if (!value)
            continue;
        const int32_t before = profile.powerups[i];
        // The cast ties this loop to the order of TQD: values 2 to 6 must be the five powerups in
        // order, and Counter must return a pointer for each. The booster loop relies on values 8
        // to 10 in the same way.
        profile.powerups[i] = Summed(*value, delta(transactionsPowerup, i), *queue.Counter(static_cast<TQD>(2 + i)));
        flags.powerupsChanged |= profile.powerups[i] != before;
    }
    if (auto removeAds = Number(profileData, "removeAds")) {
        const bool before = profile.removeAds;
        // A purchase in the batch or still queued is not taken back by the older download.
        profile.removeAds = *removeAds > 0 || queue.removeAdsInRequest > 0 || queue.removeAds > 0;
        flags.removeAdsChanged = profile.removeAds != before;
    }
    profile.boosters.resize(std::max<size_t>(profile.boosters.size(), 3), 0);
    for (size_t i = 0; i < 3; ++i) {
        auto value = Number(profileData, fmt::format("booster{}", i + 1));
        if (!value)
            continue;
        const int32_t before = profile.boosters[i];
        profile.boosters[i] = Summed(*value, delta(transactionsBooster, i), *queue.Counter(static_cast<TQD>(8 + i)));
        flags.boostersChanged |= profile.boosters[i] != before;
    }

    // The daily reward: a state sent after the download, or still queued, is newer than the server's.
    const bool dailyLocalNewer = queue.daylyRewardStateInRequest.has_value() || queue.daylyRewardState.has_value();
    if (auto text = profileData.GetString("daylyRewardState"); text && !dailyLocalNewer) {
        if (auto daily = ParseDaily(*text)) {
            // std::equal below gets no end for the local list, so the list must hold nine values
            // before the comparison.
            profile.daylyRewardGranted.resize(9, 0);
            flags.daylyRewardsChanged = daily->day != profile.daylyRewardDay || daily->set != profile.daylyRewardSet ||
                                        daily->ticks != profile.daylyRewardTimestamp.ticks ||
                                        !std::equal(daily->granted.begin(), daily->granted.end(),
                                                    profile.daylyRewardGranted.begin());
            profile.daylyRewardDay = daily->day;
            profile.daylyRewardSet = daily->set;
            profile.daylyRewardTimestamp = SavedDateTime(daily->ticks, profile.daylyRewardTimestamp.kind);
            std::copy(daily->granted.begin(), daily->granted.end(), profile.daylyRewardGranted.begin());
        }
    }

    const bool missionLocalNewer = queue.missionStateInRequest.has_value() || queue.missionState.has_value();
    if (auto object = profileData.GetObject("missionState"); object && !missionLocalNewer) {
        if (auto mission = ParseMission(*object)) {
            // While a local mission runs, only its progress can change, and only if the server
            // names the same id. A different mission from the server is ignored.
            if (MissionsManager::IsMissionActive()) {
                if (MissionsManager::MissionId() == mission->id) {
                    const bool passLevels = MissionsManager::MissionType() == MISSION_TYPE::PASS_LEVELS;
                    // With 5 here and 3 on the server, a PASS_LEVELS mission goes down to 3, while
                    // the other types keep the higher 5.
                    if (passLevels || MissionsManager::ActValue() < mission->actValue) {
                        profile.actMissionValue = mission->actValue;
                        flags.missionChanged = true;
                    }
                }
            } else {
                // The latest end time in milliseconds that still converts to a valid DateTime. It
                // is tested before the multiplication into ticks, which could otherwise overflow
                // or pass MAX_TICKS.
                constexpr int64_t MAX_MS =
                    (platform::DateTime::MAX_TICKS - platform::DateTime::UNIX_EPOCH_TICKS) /
                    platform::TimeSpan::TICKS_PER_MILLISECOND;
                if (mission->endMilliseconds > MAX_MS) {
                    engine::log::Error("DatabaseManager: the downloaded mission ends outside the date range ({} ms); "
                                       "ignored",
                                       mission->endMilliseconds);
                } else {
                    profile.missionType = mission->type;
                    profile.missionId = mission->id;
                    profile.missionRewardsSets = mission->rewardsSets;
                    profile.missionTresholds = mission->tresholds;
                    profile.actMissionValue = mission->actValue;
                    profile.missionEndTimestamp = platform::DateTime(
                        platform::DateTime::UNIX_EPOCH_TICKS +
                            mission->endMilliseconds * platform::TimeSpan::TICKS_PER_MILLISECOND,
                        profile.missionEndTimestamp.Get().Kind());
                    profile.missionSuccess = mission->success;
                    flags.missionChanged = true;
                }
            }
        }
    }

    // Must come before the animal and level merges: those only add, so the old account's animals,
    // stars and scores would otherwise remain in the new one.
    if (switchToAnotherProfile) {
        if (logingEnabled)
            Log("DatabaseManager: !!! SWITCH TO ANOTHER PROFILE !!!");
        profile.animals.clear();
        for (size_t n = 1; n < profile.levelStats.size() && n <= LAST_LEVEL; ++n)
            profile.levelStats[n] = LevelStats();
    }

    if (auto animals = profileData.GetString("animals"); animals && !animals->empty()) {
        for (std::string_view field : Split(*animals, ',')) {
            auto id = Parse<int32_t>(field);
            // The search runs on the growing list, so a repeated id is added once: 4,4,9 adds 4
            // and 9. A field that is not a number is skipped and the rest still count, unlike in
            // ParseDaily.
            if (id && std::find(profile.animals.begin(), profile.animals.end(), *id) == profile.animals.end()) {
                profile.animals.push_back(*id);
                flags.animalsProgressUpdate = true;
            }
        }
    }

    // Makes indexes 0 to 999 valid for the loop below and for the powerup levels further down; a
    // longer vector is not cut.
    if (profile.levelStats.size() < static_cast<size_t>(LAST_LEVEL) + 1)
        profile.levelStats.resize(LAST_LEVEL + 1);
    for (int n = 1; n <= LAST_LEVEL; ++n) {
        auto record = levelsData.GetObject(fmt::format("LEVEL_{}", n));
        if (!record)
            continue;
        LevelStats& local = profile.levelStats[static_cast<size_t>(n)];
        // A passed level never goes back to not passed, whatever the server says.
        if (record->GetInt("passed") == 1 && !local.passed) {
            local.passed = true;
            flags.levelBecamePassed = true;
            flags.levelsProgressUpdate = true;
        }
        // Each number keeps its own maximum, so one record can combine two sources: 2 stars and
        // 900 points here with 3 stars and 700 points there give 3 stars and 900 points.
        for (auto [key, field] : {std::pair{"stars", &local.stars}, std::pair{"bestScore", &local.bestScore},
                                  std::pair{"attempts", &local.attempts}}) {
            auto value = record->GetInt(key);
            if (value && *value > *field) {
                *field = *value;
                flags.levelsProgressUpdate = true;
            }
        }
    }

    if (flags.levelBecamePassed) {
        const int m = std::min(profile.GetMaxLevel(), MAX_MERGED_LEVEL);
        flags.derivedChanged |= profile.lastPlayedLevel != m;
        profile.lastPlayedLevel = m;
        AnalyticsManager::UpdateMaxLevel(m + 1, profile.coins);
    }
    // This step and the powerup loop run on each merge, not just when a level was newly passed, so
    // they also catch up with levels passed earlier.
    if (!profile.introWatched && profile.levelStats.size() > 1 && profile.levelStats[1].passed) {
        profile.introWatched = true;
        flags.derivedChanged = true;
    }
    for (int level : Constans::powerupAvailableOnLevel) {
        auto& locked = profile.lockTutorialForLevels;
        // A level enters the list once, and only when passed. It indexes levelStats directly, so
        // each entry of powerupAvailableOnLevel must be a valid index.
        if (std::find(locked.begin(), locked.end(), level) == locked.end() &&
            profile.levelStats[static_cast<size_t>(level)].passed) {
            locked.push_back(level);
            flags.derivedChanged = true;
        }
    }
    return flags;
}

// Saving comes first, so a scene change or a listener finds the merged profile already handed to
// Save.
void DatabaseManager::AfterMerge(const MergeFlags& flags)
{
    // A merged mission or derived field is saved too: matching save numbers would never bring it back.
    if (flags.MustSave())
        ProfileManager::instance().Save();
    const std::string scene = PersistenceObject::instance != nullptr ? PersistenceObject::instance->actualScene : "";
    if (scene == "ProfileViewer") {
        // The viewer never edits values older than the merge.
        if (Fader* fader = Fader::instance; fader != nullptr && fader->FadedOut())
            fader->LoadScene("Map");
    }
    // The running scene's controller ("CoreGame", "Map", "PinBoard") refreshes itself. Copies: a
    // listener may remove itself.
    const std::vector<Listener> listeners = mergeListeners;
    // As the loop runs over the copy, a listener removed by an earlier one is still called this
    // time.
    for (const Listener& l : listeners)
        if (l.scene == scene && l.listener)
            l.listener(flags);
}

// The returned id is what RemoveMergeListener needs. Several listeners may share a scene, and a
// new one does not replace the old.
int DatabaseManager::SetMergeListener(const std::string& scene, MergeListener listener)
{
    const int id = nextListenerId++;
    mergeListeners.push_back({id, scene, std::move(listener)});
    return id;
}

void DatabaseManager::RemoveMergeListener(int id)
{
    std::erase_if(mergeListeners, [id](const Listener& l) { return l.id == id; });
}
