/*
 * Describes the save file's records as schemas that tie a stored name and type to a struct member,
 * and uses them to turn a Profile into bytes and back. Reading and writing share one schema per
 * type, so both directions stay in step. The profile schema nests those for level records and
 * pending rewards, and ProfileManager passes the same profile schema to RecordFile.
 */
#include "game/foundation/ProfileStream.h"

#include "platform/nrbf/Record.h"

namespace nrbf = platform::nrbf;

// The quoted strings are the names used in the file, apart from the C++ members they bind to.
// Renaming a member is harmless to old saves, while changing a string makes the stored value count
// as missing and read as zero or false.
const nrbf::Schema<LevelStats>& ProfileStream::LevelStatsSchema()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid for callers.
    static const auto schema = nrbf::Schema<LevelStats>("LevelStats")
                                   .Boolean("passed", &LevelStats::passed)
                                   .Int32("stars", &LevelStats::stars)
                                   .Int32("bestScore", &LevelStats::bestScore)
                                   .Int32("attempts", &LevelStats::attempts);
    return schema;
}

const nrbf::Schema<WebhookRewardItem>& ProfileStream::WebhookRewardItemSchema()
{
    static const auto schema = nrbf::Schema<WebhookRewardItem>("WebhookRewardItem")
                                   .Int32("type", &WebhookRewardItem::type)
                                   .Int32("count", &WebhookRewardItem::count);
    return schema;
}

// Calls the item schema while building its own, so the inner one exists first whichever of the two
// is asked for first.
const nrbf::Schema<WebhookRewardsSet>& ProfileStream::WebhookRewardsSetSchema()
{
    static const auto schema = nrbf::Schema<WebhookRewardsSet>("WebhookRewardsSet")
                                   .ClassList("rewards", &WebhookRewardsSet::rewards, WebhookRewardItemSchema());
    return schema;
}

// A new saved member needs an entry here as well as in Profile, or it is neither written nor read.
// It also needs a line in CheckNewFields when zero or empty is not its proper value for an older
// save. For example, a missing missionTresholds reads as empty and becomes 1, 2, 3; padded to
// three zeros on reading, it would no longer be empty and would keep the zeros.
const nrbf::Schema<Profile>& ProfileStream::ProfileSchema()
{
    // Fixed arrays are read at the length the file has (0 when missing), so that CheckNewFields can
    // tell a missing array and give it its own values before it restores the lengths.
    static const auto schema =
        nrbf::Schema<Profile>("Profile")
            .Int32("lastStructureVersion", &Profile::lastStructureVersion)
            .Boolean("soundEnabled", &Profile::soundEnabled)
            .Boolean("musicEnabled", &Profile::musicEnabled)
            .Boolean("onlineProfile", &Profile::onlineProfile)
            .String("onlineProfileId", &Profile::onlineProfileId)
            .Int32("lives", &Profile::lives)
            .Int32("coins", &Profile::coins)
            .Int32("tokens", &Profile::tokens)
            .Int32Array("powerups", &Profile::powerups)
            .Int32Array("boosters", &Profile::boosters)
            .Boolean("lockedAdsExperiment", &Profile::lockedAdsExperiment)
            .Boolean("removeAds", &Profile::removeAds)
            .DateTime("loseLiveTimestamp", &Profile::loseLiveTimestamp)
            .DateTime("lastCoinTimestamp", &Profile::lastCoinTimestamp)
            .DateTime("daylyRewardTimestamp", &Profile::daylyRewardTimestamp)
            .DateTime("unlimitedLivesTimestamp", &Profile::unlimitedLivesTimestamp)
            .DateTime("firstRunEverTimestamp", &Profile::firstRunEverTimestamp)
            .TimeSpan("realPlayTime", &Profile::realPlayTime)
            .DateTime("specialOfferPopupTimestamp", &Profile::specialOfferPopupTimestamp)
            .DateTime("specialOfferTimestamp", &Profile::specialOfferTimestamp)
            .Int32("specialOfferId", &Profile::specialOfferId)
            .Boolean("specialOfferBought", &Profile::specialOfferBought)
            .Int32("missionType", &Profile::missionType)
            .Int32("missionId", &Profile::missionId)
            .Int32Array("missionRewardsSets", &Profile::missionRewardsSets)
            .Int32Array("missionTresholds", &Profile::missionTresholds)
            .Int32("actMissionValue", &Profile::actMissionValue)
            .DateTime("missionEndTimestamp", &Profile::missionEndTimestamp)
            .Boolean("missionSuccess", &Profile::missionSuccess)
            .Boolean("loseLiveAtStart", &Profile::loseLiveAtStart)
            .Boolean("introWatched", &Profile::introWatched)
            .Int32("lastPlayedLevel", &Profile::lastPlayedLevel)
            .Int32("mapTutorialStep", &Profile::mapTutorialStep)
            .Int32("daylyRewardDay", &Profile::daylyRewardDay)
            .Boolean("daylyRewardAvailable", &Profile::daylyRewardAvailable)
            .Int32Array("daylyRewardGranted", &Profile::daylyRewardGranted)
            .Int32("daylyRewardSet", &Profile::daylyRewardSet)
            .ClassArray("levelStats", &Profile::levelStats, LevelStatsSchema(), Profile::levelStatsCount)
            .Int32List("animals", &Profile::animals)
            .Int32List("lockTutorialForLevels", &Profile::lockTutorialForLevels)
            .Int32List("lockTutorialForMap", &Profile::lockTutorialForMap)
            .Int32List("addBoostersOnNextLevel", &Profile::addBoostersOnNextLevel)
            .Int32List("addMovesOnNextLevel", &Profile::addMovesOnNextLevel)
            .Int32List("rateLevels", &Profile::rateLevels)
            .Int32List("mapChests", &Profile::mapChests)
            .ClassList("pendingWebhookRewards", &Profile::pendingWebhookRewards, WebhookRewardsSetSchema());
    return schema;
}

// The bytes are only viewed through the span, so they must outlive the call but not the result. On
// success error is left as the caller passed it; test the returned optional, not the text.
std::optional<Profile> ProfileStream::Read(const std::vector<uint8_t>& bytes, std::string& error)
{
    auto loaded = nrbf::ReadRecord(std::span<const uint8_t>(bytes.data(), bytes.size()), ProfileSchema());
    if (!loaded) {
        error = loaded.GetError().ToString();
        return std::nullopt;
    }
    return std::move(loaded->record);
}

// Writes the members as they are, with no check or repair of array lengths; that happens only in
// CheckNewFields after reading.
std::vector<uint8_t> ProfileStream::Write(const Profile& profile)
{
    return nrbf::WriteRecord(profile, ProfileSchema());
}
