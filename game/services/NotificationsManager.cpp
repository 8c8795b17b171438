/*
 * Plans local reminders when the game is left, cancels them on return, and turns the data of an
 * opened push message into profile rewards. On pause, one id list passes through the setters for
 * lives, daily reward and missions and is then saved; the return reads that file back and cancels
 * what it lists, so the two calls work as a pair. A push takes another path: opening it parses the
 * data all or nothing and posts the list to the main thread, where it waits in the persistence
 * object. Granting is a separate, later step that changes the profile and saves it.
 */
#include "game/services/NotificationsManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MissionsManager.h"
#include "game/map/MissionsTexts.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/LocalNotificationsIds.h"
#include "game/services/LocalNotificationsTexts.h"
#include "platform/clock/DateTime.h"
#include "platform/kit/KitQueue.h"
#include "platform/notifications/NotificationsRegistry.h"

namespace notifications = platform::notifications;
using platform::DateTime;

namespace {

// Returns a reference to the one static pointer, so SetFileLayer can assign through it while the
// pause and return paths read it. Until it is set it is null.
platform::storage::FileLayer*& FileLayer()
{
    static platform::storage::FileLayer* layer = nullptr;
    return layer;
}

// Seconds counted for each missing life: fifteen minutes.
constexpr int LIFE_SECONDS = 900;

// Drops the fraction towards zero, so 0.9 seconds becomes 0. The limits are tested first because
// casting a double that does not fit an int is undefined behaviour.
int WholeSeconds(platform::TimeSpan span)
{
    double s = span.TotalSeconds();
    if (s >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (s <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(s);
}

// The search goes on after the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. The placeholder must not be empty, since an empty one matches
// at every position.
std::string Replace(std::string text, std::string_view what, std::string_view with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// A whole number as the message sender writes it (blanks around it and a sign allowed).
std::optional<int64_t> ParseInteger(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars takes a minus sign but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be the end of the text: "12x" stops at the x and is refused, while " +12 " has
    // been trimmed to "12" and passes. A number too large for 64 bits comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The match is exact, including case, so "coins" finds nothing. UNLIMITED_LIVESx6h has no entry
// here, so a push message cannot name it.
std::optional<NOTIFICATION_REWARD_TYPE> RewardTypeByName(std::string_view name)
{
    static constexpr std::pair<std::string_view, NOTIFICATION_REWARD_TYPE> names[] = {
        {"POWERUP_HAMMER", NOTIFICATION_REWARD_TYPE::PWP_HAMMER},
        {"POWERUP_SHUFFLER", NOTIFICATION_REWARD_TYPE::PWP_SHUFFLER},
        {"POWERUP_INFUSE", NOTIFICATION_REWARD_TYPE::PWP_INFUSE},
        {"POWERUP_CLONNER", NOTIFICATION_REWARD_TYPE::PWP_CLONNER},
        {"POWERUP_RAINBOW", NOTIFICATION_REWARD_TYPE::PWP_RAINBOW},
        {"BOOSTER_MOVES", NOTIFICATION_REWARD_TYPE::BOOSTER_MOVESx3},
        {"BOOSTER_LINERS", NOTIFICATION_REWARD_TYPE::BOOSTER_LINERSx3},
        {"BOOSTER_BOMBS", NOTIFICATION_REWARD_TYPE::BOOSTER_BOMBSx3},
        {"COINS", NOTIFICATION_REWARD_TYPE::COINS},
    };
    for (const auto& [text, type] : names) {
        if (text == name) {
            return type;
        }
    }
    return std::nullopt;
}

// Adds without wrapping past the ends of an int.
int SaturatingAdd(int value, int delta)
{
    // The sum is made in 64 bits because an int sum could overflow before the clamp sees it:
    // 2147483600 plus 100 gives 2147483647.
    int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A list too short for the index is first filled up with zeros, so an index past its end is valid
// and counts from 0.
void AddAt(std::vector<int>& counters, size_t index, int delta)
{
    if (counters.size() <= index) {
        counters.resize(index + 1, 0);
    }
    counters[index] = SaturatingAdd(counters[index], delta);
}

} // namespace

void NotificationsManager::SetFileLayer(platform::storage::FileLayer* layer) { FileLayer() = layer; }

void NotificationsManager::RegisterNotificationsChannelsPlatform()
{
    for (const auto& channel : LocalNotificationsTexts::channelsTitles) {
        // The title serves as both name and description of the channel.
        notifications::NotificationChannel c;
        c.id = channel.id;
        c.name = channel.title;
        c.description = channel.title;
        // No reminder of the game uses "special_gifts"; it is registered all the same.
        c.importance = channel.id == "special_gifts" ? notifications::Importance::HIGH : notifications::Importance::DEFAULT;
        notifications::NotificationsRegistry::Get().RegisterChannel(c);
    }
}

// The setters share one id list, and each adds an id for every reminder it schedules. The save
// must come last: an id added after it would be absent from the file, and that reminder could not
// be cancelled on return.
void NotificationsManager::SetLocalNotificationsOnApplicationPause()
{
    LocalNotificationsIds ids;
    SetLivesNotification(ids);
    SetDaylyRewardNotification(ids);
    SetMissionNotification(ids);
    SetTestNotification(ids);
    LocalNotificationsIds::Save(ids, FileLayer());
}

void NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive()
{
    // Reading also deletes the file, so the same ids are not cancelled again at the next return.
    // The pointer passed on points into this local object and is valid only during the call.
    std::optional<LocalNotificationsIds> ids = LocalNotificationsIds::ReadAndDelete(FileLayer());
    CancelLocalNotificationsPlatform(ids ? &ids->list : nullptr);
}

void NotificationsManager::SetLivesNotification(LocalNotificationsIds& ids)
{
    const Profile& profile = ProfileManager::instance().profile;
    // With 5 lives or more there is nothing left to refill, and a negative count is not used for
    // the sum below.
    if (profile.lives < 0 || profile.lives > 4) {
        return;
    }
    int since = WholeSeconds(DateTime::Now() - profile.loseLiveTimestamp.Get());
    // Time until the fifth life, counted from the one stored timestamp. With 3 lives and a
    // timestamp 600 seconds old it is 2 * 900 - 600 = 1200 seconds. The sum is in 64 bits because
    // a clock set far back can make the elapsed time hugely negative.
    int64_t delay = static_cast<int64_t>(5 - profile.lives) * LIFE_SECONDS - since;
    // The range is tested before the cast to int. A moment outside the permitted hours drops the
    // reminder; it is not moved to a later time.
    if (delay >= 1 && delay <= std::numeric_limits<int>::max() && CheckTime(static_cast<int>(delay))) {
        ids.Add(SetLocalNotificationPlatform(std::string(LocalNotificationsTexts::livesTitle),
                                             std::string(LocalNotificationsTexts::livesDescryption), "lives",
                                             static_cast<int>(delay)));
    }
}

void NotificationsManager::SetDaylyRewardNotification(LocalNotificationsIds& ids)
{
    const Profile& profile = ProfileManager::instance().profile;
    // The size is tested first, as a new player's list may be too short to hold index 6.
    bool level6Passed = profile.levelStats.size() > 6 && profile.levelStats[6].passed;
    DateTime now = DateTime::Now();
    DateTime due = profile.daylyRewardTimestamp.Get();
    // No reminder is needed when the reward is already waiting, and none is set before level 6 is
    // passed or when the due time is over.
    if (profile.daylyRewardAvailable || !level6Passed || due < now) {
        return;
    }
    // Reminders are set for nine in the morning of the due day, whatever hour the reward comes
    // due, which is why this method does not call CheckTime.
    DateTime morning = due.Date().AddHours(9);
    // One index picks both title and description, so the two texts belong together.
    int index = engine::Random::Range(0, LocalNotificationsTexts::daylyRewardTextsCount);
    struct Reminder {
        int days;
        std::string_view title;
        std::string_view text;
    };
    const Reminder reminders[] = {
        {0, LocalNotificationsTexts::daylyRewardTitles[static_cast<size_t>(index)],
         LocalNotificationsTexts::daylyRewardDescryptions[static_cast<size_t>(index)]},
        {4, LocalNotificationsTexts::daylyRewardD4Title, LocalNotificationsTexts::daylyRewardD4Descryption},
        {7, LocalNotificationsTexts::daylyRewardD7Title, LocalNotificationsTexts::daylyRewardD7Descryption},
    };
    for (const Reminder& r : reminders) {
        // For a reward due today at 14:00 and a player leaving at 10:00, day 0 gives -3600 and is
        // skipped, while the reminders 4 and 7 days later are still scheduled.
        int delay = WholeSeconds(morning.AddDays(r.days) - now);
        // The reward's own morning may be over already (it comes due later that day): a reminder
        // for a moment gone would fire as the player leaves, before the reward is there.
        if (delay < 1) {
            continue;
        }
        ids.Add(SetLocalNotificationPlatform(std::string(r.title), std::string(r.text), "dayly_rewards", delay));
    }
}

void NotificationsManager::SetMissionNotification(LocalNotificationsIds& ids)
{
    if (!MissionsManager::IsMissionActive()) {
        return;
    }
    DateTime now = DateTime::Now();
    DateTime end = MissionsManager::MissionEndTimestamp();
    // Each lead time is judged by itself, so a mission can get from none to three reminders. Seen
    // from 07:00, one ending at 20:00 loses the 12-hour reminder, as 08:00 is too early, and keeps
    // those at 14:00 and 17:00.
    for (int hours : {12, 6, 3}) {
        DateTime at = end.AddHours(-hours);
        if (at <= now) {
            continue;
        }
        int delay = WholeSeconds(at - now);
        if (!CheckTime(delay)) {
            continue;
        }
        std::string text = std::string(LocalNotificationsTexts::missionDescryption);
        // The text is copied anew from the template on each pass, so every reminder gets its own
        // hour count.
        text = Replace(text, "$MISSION_TITLE", MissionsTexts::TitleNoSpaceing(static_cast<int>(MissionsManager::MissionType())));
        text = Replace(text, "$HOURS", std::to_string(hours));
        ids.Add(SetLocalNotificationPlatform(std::string(LocalNotificationsTexts::missionTitle), text, "missions", delay));
    }
}

void NotificationsManager::SetTestNotification(LocalNotificationsIds& /*ids*/) {}

bool NotificationsManager::CheckTime(int delayTime)
{
    int hour = DateTime::Now().AddSeconds(delayTime).Hour();
    // Only the hour is compared, so 21:59 still passes and 22:00 does not.
    return hour >= 9 && hour <= 21;
}

int NotificationsManager::SetLocalNotificationPlatform(const std::string& title, const std::string& message,
                                                       const std::string& channelId, int delayTime)
{
    notifications::LocalNotification n;
    n.title = title;
    n.text = message;
    n.channelId = channelId;
    // The delay becomes an absolute time here, counted from a fresh reading of the clock.
    n.fireTime = DateTime::Now().AddSeconds(delayTime);
    n.smallIcon = "notification_small";
    n.largeIcon = "notification_large";
    return notifications::NotificationsRegistry::Get().Schedule(n);
}

void NotificationsManager::CancelLocalNotificationsPlatform(const std::vector<int32_t>* ids)
{
    // Null means that no id list could be read back, so there is nothing to cancel.
    if (ids == nullptr) {
        return;
    }
    for (int32_t id : *ids) {
        engine::log::Info("NotificationsManager: cancel local notification {}", id);
        notifications::NotificationsRegistry::Get().Cancel(id);
    }
}

void NotificationsManager::PushReceived(const std::map<std::string, std::string>& /*data*/)
{
    engine::log::Info("push received");
}

void NotificationsManager::PushOpened(const notifications::PushMessage& message, const std::string& /*actionButton*/)
{
    engine::log::Info("push clicked");
    // Rewards come only from opening a message; PushReceived merely logs its arrival.
    if (!message.data.empty()) {
        ResolveNotificationReward(message.data);
    }
}

void NotificationsManager::PushTokenFailed(const std::string& /*error*/) {}

void NotificationsManager::PushTokenReceived(const std::string& /*token*/) {}

// All or nothing: the first bad entry discards the entries already parsed, so a message is not
// granted in part.
std::optional<std::vector<NotificationRewardItem>>
NotificationsManager::ParseRewards(const std::map<std::string, std::string>& data)
{
    // A missing key and an overlong value both give nothing. The returned view points into the
    // caller's map, so it may be used only while that map is unchanged.
    auto value = [&data](const std::string& key) -> std::optional<std::string_view> {
        auto it = data.find(key);
        if (it == data.end() || it->second.size() > MAX_PAYLOAD_TEXT) {
            return std::nullopt;
        }
        return std::string_view(it->second);
    };
    auto ignored = [](const std::string& why) {
        engine::log::Warning("NotificationsManager: push rewards ignored: {}", why);
        return std::nullopt;
    };
    std::optional<std::string_view> hasReward = value("hasReward");
    if (!hasReward) {
        // A message without the key is an ordinary one and passes silently; only a key with an
        // overlong value is logged.
        return data.count("hasReward") == 0 ? std::nullopt : ignored("hasReward too long");
    }
    if (*hasReward != "true") {
        return std::nullopt;
    }
    std::optional<std::string_view> countText = value("rewardsCount");
    std::optional<int64_t> n = countText ? ParseInteger(*countText) : std::nullopt;
    // Five is also the most the reward pop-up shows.
    if (!n || *n < 1 || *n > 5) {
        return ignored("rewardsCount missing or not 1 to 5");
    }
    std::vector<NotificationRewardItem> rewards;
    // Keys are numbered from 1, as in "rewardType1" and "rewardCount1". Entries numbered above
    // rewardsCount are not looked at.
    for (int i = 1; i <= *n; ++i) {
        std::optional<std::string_view> typeText = value("rewardType" + std::to_string(i));
        std::optional<std::string_view> itemCount = value("rewardCount" + std::to_string(i));
        if (!typeText || !itemCount) {
            return ignored("item " + std::to_string(i) + " missing or too long");
        }
        std::optional<NOTIFICATION_REWARD_TYPE> type = RewardTypeByName(*typeText);
        std::optional<int64_t> count = ParseInteger(*itemCount);
        // The upper bound also makes the cast to 32 bits below lossless.
        if (!type || !count || *count < 1 || *count > MAX_REWARD_COUNT) {
            return ignored("item " + std::to_string(i) + " has an unknown type or a count outside 1 to " +
                           std::to_string(MAX_REWARD_COUNT));
        }
        rewards.push_back({*type, static_cast<int32_t>(*count)});
    }
    return rewards;
}

void NotificationsManager::ResolveNotificationReward(const std::map<std::string, std::string>& data)
{
    std::optional<std::vector<NotificationRewardItem>> rewards = ParseRewards(data);
    if (!rewards) {
        return;
    }
    // The handler may run on the push channel's thread: the list is handed over on the main thread.
    platform::kit::KitQueue::Main().Post([list = std::move(*rewards)] {
        // The instance is looked up when the task runs, not when it is posted, because it belongs
        // to the main thread's side. Without one the list is dropped.
        if (PersistenceObject* persistence = PersistenceObject::instance) {
            // Replaces the list held there; the flag is set after it, once the list is complete.
            persistence->notificationRewardList = list;
            persistence->shuldGrantNotificationReward = true;
        }
    });
}

void NotificationsManager::GrantRewards(const std::vector<NotificationRewardItem>& rewards)
{
    Profile& profile = ProfileManager::instance().profile;
    DatabaseManager& database = DatabaseManager::instance();
    for (const NotificationRewardItem& item : rewards) {
        int type = ToInt(item.type);
        // The reward's number selects both the profile slot and the backend counter: type 3 goes
        // to powerups[2] and to POWERUP1 + 2. The enum values must therefore stay consecutive and
        // in the same order. A type outside 1 to 9 changes nothing.
        if (type >= 1 && type <= 5) {
            AddAt(profile.powerups, static_cast<size_t>(type - 1), item.count);
            database.DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + type - 1), item.count);
        } else if (type >= 6 && type <= 8) {
            AddAt(profile.boosters, static_cast<size_t>(type - 6), item.count);
            database.DeltaEvent(static_cast<TQD>(ToInt(TQD::BOOSTER1) + type - 6), item.count);
        } else if (type == 9) {
            profile.coins = SaturatingAdd(profile.coins, item.count);
            database.DeltaEvent(TQD::COINS, item.count);
            AnalyticsManager::LogClaimNotificationRewardGold(item.count);
        }
    }
    // One save after the loop stores all the rewards together.
    ProfileManager::instance().Save();
}
