/*
 * Pairs plain structs with schemas that describe them field by field. A schema function builds its
 * object once, on first use, by chaining one call per field that ties a stream name to a member
 * pointer; array lengths, grid sides and the schemas of contained classes are passed along in the
 * same call. Larger records draw on the schemas of smaller ones. Defaulted equality lets a caller
 * compare a whole record with another, for instance before and after a trip through a stream.
 */
#pragma once
// Records shaped like the game's saved classes (same class and member names, order and encodings),
// with their schemas, for the stream tests, the fuzz target and the benchmarks. Header only, so that
// fuzz/ and bench/ can use it too.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/DateTimeValue.h"
#include "platform/nrbf/Grid.h"
#include "platform/nrbf/Schema.h"

namespace test::nrbf {

using platform::nrbf::DateTimeValue;
using platform::nrbf::Grid;
using platform::nrbf::Range;
using platform::nrbf::Schema;
using platform::nrbf::TimeSpanValue;

// The simplest shape here: a flat record of booleans and one integer, with no lengths or contained
// classes.
struct AnalyticsProfile {
    bool first5MinutesReported = false;
    bool first10MinutesReported = false;
    bool first15MinutesReported = false;
    int32_t experiment = 0;
    // Covers new members by itself, whereas the schema has to be extended by hand. A member
    // missing from the schema would still count in the comparison.
    bool operator==(const AnalyticsProfile&) const = default;
};

// Inline with a local static, so the translation units that include this header share one schema.
// It is built on the first call, which the language makes thread-safe, and the returned reference
// stays valid until the program ends.
inline const Schema<AnalyticsProfile>& AnalyticsProfileSchema()
{
    // The quoted names are independent of the C++ members, so renaming a member leaves the
    // described name as it was. The calls also set the field order, and moving one compiles
    // without complaint while describing a different record.
    static const auto schema = Schema<AnalyticsProfile>("AnalyticsProfile")
                                   .Boolean("first5MinutesReported", &AnalyticsProfile::first5MinutesReported)
                                   .Boolean("first10MinutesReported", &AnalyticsProfile::first10MinutesReported)
                                   .Boolean("first15MinutesReported", &AnalyticsProfile::first15MinutesReported)
                                   .Int32("experiment", &AnalyticsProfile::experiment);
    return schema;
}

// A record whose single field varies in length; it starts with an empty list.
struct LocalNotificationsIds {
    std::vector<int32_t> list;
    bool operator==(const LocalNotificationsIds&) const = default;
};

inline const Schema<LocalNotificationsIds>& LocalNotificationsIdsSchema()
{
    // A list entry carries no length, unlike the Int32Array entries further down, which state a
    // fixed one.
    static const auto schema = Schema<LocalNotificationsIds>("LocalNotificationsIds").Int32List("list", &LocalNotificationsIds::list);
    return schema;
}

// The element type of Profile's levelStats array. A default one stands for a level not passed,
// with zero in the other fields.
struct LevelStats {
    bool passed = false;
    int32_t stars = 0;
    int32_t bestScore = 0;
    int32_t attempts = 0;
    bool operator==(const LevelStats&) const = default;
};

// Used by ProfileSchema as the element schema, so a field added here changes the description of a
// whole Profile too.
inline const Schema<LevelStats>& LevelStatsSchema()
{
    static const auto schema = Schema<LevelStats>("LevelStats")
                                   .Boolean("passed", &LevelStats::passed)
                                   .Int32("stars", &LevelStats::stars)
                                   .Int32("bestScore", &LevelStats::bestScore)
                                   .Int32("attempts", &LevelStats::attempts);
    return schema;
}

// Has no schema function of its own; its schema is built inside WebhookRewardsSetSchema, where it
// serves as the element type.
struct WebhookRewardItem {
    int32_t type = 0;
    int32_t count = 0;
    bool operator==(const WebhookRewardItem&) const = default;
};

// A class that holds a list of classes. Profile keeps a list of these in turn, which makes two
// levels of nesting.
struct WebhookRewardsSet {
    std::vector<WebhookRewardItem> rewards;
    bool operator==(const WebhookRewardsSet&) const = default;
};

inline const Schema<WebhookRewardsSet>& WebhookRewardsSetSchema()
{
    // Declared before the outer schema because that one is built from it, and static so that it
    // lives on however the outer schema refers to it.
    static const auto item = Schema<WebhookRewardItem>("WebhookRewardItem")
                                 .Int32("type", &WebhookRewardItem::type)
                                 .Int32("count", &WebhookRewardItem::count);
    static const auto schema = Schema<WebhookRewardsSet>("WebhookRewardsSet").ClassList("rewards", &WebhookRewardsSet::rewards, item);
    return schema;
}

// The largest flat record here. A default one is already valid against its schema's fixed lengths,
// and several fields start at non-zero values, such as 5 lives and 100 coins, so do not expect a
// zeroed record.
struct Profile {
    int32_t lastStructureVersion = 1;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool onlineProfile = false;
    std::string onlineProfileId;
    int32_t lives = 5;
    int32_t coins = 100;
    int32_t tokens = 0;
    // The parentheses matter: they ask for five zeros, while std::vector<int32_t>{5, 0} would hold
    // the two values 5 and 0. The length has to agree with the 5 in ProfileSchema.
    std::vector<int32_t> powerups = std::vector<int32_t>(5, 0);
    // Here the braces list the elements themselves, again five to match the schema.
    std::vector<int32_t> boosters = {2, 2, 2, 0, 0};
    bool lockedAdsExperiment = false;
    bool removeAds = false;
    DateTimeValue loseLiveTimestamp;
    DateTimeValue lastCoinTimestamp;
    DateTimeValue daylyRewardTimestamp;
    DateTimeValue unlimitedLivesTimestamp;
    DateTimeValue firstRunEverTimestamp;
    // A length of time, not a point in time like its neighbours, so it has its own value type and
    // its own schema call.
    TimeSpanValue realPlayTime;
    DateTimeValue specialOfferPopupTimestamp;
    DateTimeValue specialOfferTimestamp;
    int32_t specialOfferId = 0;
    bool specialOfferBought = false;
    int32_t missionType = 0;
    int32_t missionId = 0;
    // Three elements in both mission arrays, as the schema states. MissionState has arrays of the
    // same names that start at zero instead.
    std::vector<int32_t> missionRewardsSets = {1, 2, 3};
    std::vector<int32_t> missionTresholds = {1, 2, 3};
    int32_t actMissionValue = 0;
    DateTimeValue missionEndTimestamp;
    bool missionSuccess = false;
    bool loseLiveAtStart = false;
    bool introWatched = false;
    int32_t lastPlayedLevel = 0;
    int32_t mapTutorialStep = 0;
    int32_t daylyRewardDay = 1;
    bool daylyRewardAvailable = false;
    // Nine zeros through the count constructor; the schema repeats the 9.
    std::vector<int32_t> daylyRewardGranted = std::vector<int32_t>(9, 0);
    int32_t daylyRewardSet = 0;
    // A thousand default entries, so constructing or copying a Profile is not cheap: with a bool
    // and three 32-bit integers padded to 16 bytes, this array alone takes about 16,000 bytes.
    // Keep that in mind in loops and benchmarks.
    std::vector<LevelStats> levelStats = std::vector<LevelStats>(1000);
    // From here down to mapChests the lists start empty and have no fixed length, so their schema
    // entries are lists and not arrays.
    std::vector<int32_t> animals;
    std::vector<int32_t> lockTutorialForLevels;
    std::vector<int32_t> lockTutorialForMap;
    std::vector<int32_t> addBoostersOnNextLevel;
    std::vector<int32_t> addMovesOnNextLevel;
    std::vector<int32_t> rateLevels;
    std::vector<int32_t> mapChests;
    std::vector<WebhookRewardsSet> pendingWebhookRewards;
    // Compares deeply, through the thousand level entries and the nested rewards, so a single
    // changed star makes two profiles differ.
    bool operator==(const Profile&) const = default;
};

inline const Schema<Profile>& ProfileSchema()
{
    using P = Profile;
    // The lengths 5, 5, 3, 3, 9 and 1000 repeat those of the struct's initialisers. Change both
    // sides together, or a default Profile no longer has the shape described here.
    // LevelStatsSchema and WebhookRewardsSetSchema are called while this static is being built, so
    // they are ready first; they must not call back into this function.
    static const auto schema = Schema<P>("Profile")
                                   .Int32("lastStructureVersion", &P::lastStructureVersion)
                                   .Boolean("soundEnabled", &P::soundEnabled)
                                   .Boolean("musicEnabled", &P::musicEnabled)
                                   .Boolean("onlineProfile", &P::onlineProfile)
                                   .String("onlineProfileId", &P::onlineProfileId)
                                   .Int32("lives", &P::lives)
                                   .Int32("coins", &P::coins)
                                   .Int32("tokens", &P::tokens)
                                   .Int32Array("powerups", &P::powerups, 5)
                                   .Int32Array("boosters", &P::boosters, 5)
                                   .Boolean("lockedAdsExperiment", &P::lockedAdsExperiment)
                                   .Boolean("removeAds", &P::removeAds)
                                   .DateTime("loseLiveTimestamp", &P::loseLiveTimestamp)
                                   .DateTime("lastCoinTimestamp", &P::lastCoinTimestamp)
                                   .DateTime("daylyRewardTimestamp", &P::daylyRewardTimestamp)
                                   .DateTime("unlimitedLivesTimestamp", &P::unlimitedLivesTimestamp)
                                   .DateTime("firstRunEverTimestamp", &P::firstRunEverTimestamp)
                                   .TimeSpan("realPlayTime", &P::realPlayTime)
                                   .DateTime("specialOfferPopupTimestamp", &P::specialOfferPopupTimestamp)
                                   .DateTime("specialOfferTimestamp", &P::specialOfferTimestamp)
                                   .Int32("specialOfferId", &P::specialOfferId)
                                   .Boolean("specialOfferBought", &P::specialOfferBought)
                                   .Int32("missionType", &P::missionType)
                                   .Int32("missionId", &P::missionId)
                                   .Int32Array("missionRewardsSets", &P::missionRewardsSets, 3)
                                   .Int32Array("missionTresholds", &P::missionTresholds, 3)
                                   .Int32("actMissionValue", &P::actMissionValue)
                                   .DateTime("missionEndTimestamp", &P::missionEndTimestamp)
                                   .Boolean("missionSuccess", &P::missionSuccess)
                                   .Boolean("loseLiveAtStart", &P::loseLiveAtStart)
                                   .Boolean("introWatched", &P::introWatched)
                                   .Int32("lastPlayedLevel", &P::lastPlayedLevel)
                                   .Int32("mapTutorialStep", &P::mapTutorialStep)
                                   .Int32("daylyRewardDay", &P::daylyRewardDay)
                                   .Boolean("daylyRewardAvailable", &P::daylyRewardAvailable)
                                   .Int32Array("daylyRewardGranted", &P::daylyRewardGranted, 9)
                                   .Int32("daylyRewardSet", &P::daylyRewardSet)
                                   .ClassArray("levelStats", &P::levelStats, LevelStatsSchema(), 1000)
                                   .Int32List("animals", &P::animals)
                                   .Int32List("lockTutorialForLevels", &P::lockTutorialForLevels)
                                   .Int32List("lockTutorialForMap", &P::lockTutorialForMap)
                                   .Int32List("addBoostersOnNextLevel", &P::addBoostersOnNextLevel)
                                   .Int32List("addMovesOnNextLevel", &P::addMovesOnNextLevel)
                                   .Int32List("rateLevels", &P::rateLevels)
                                   .Int32List("mapChests", &P::mapChests)
                                   .ClassList("pendingWebhookRewards", &P::pendingWebhookRewards, WebhookRewardsSetSchema());
    return schema;
}

// A square board stored as thirteen grids of the same side, followed by goals, limits and
// generator settings.
struct LevelDefinition {
    // The constructor replaces this 0. Assigning a new value later does not resize the grids, so a
    // different side calls for a new object.
    int32_t boardDim = 0;
    // Given their size in the constructor's initialiser list; a grid added here needs an entry
    // there and in the schema as well.
    Grid<bool> isTile, chipCreator, fruitsCatcher, grass, monsterTile, greenTile;
    Grid<int32_t> chipId, gooLevel, boxLevel, stoneLevel, chainLevel, jellyBlobLevel;
    // A cell can hold no list at all, which is a different value from holding an empty one. Both
    // states take part in equality.
    Grid<std::optional<std::vector<int32_t>>> creatorQueue;
    std::vector<int32_t> availableChips;
    // Each objective is a pair, matching the length 2 in the schema.
    std::vector<int32_t> objective1 = {0, 0}, objective2 = {0, 0}, objective3 = {0, 0};
    int32_t moves = 0, star1 = 0, star2 = 0, star3 = 0;
    bool shortFinisher = false, generateFruits = false, generateBush = false, generateMushrooms = false,
         generateThiefs = false, haveMonster = false;
    // Compared exactly by the defaulted equality. A value has to come back bit for bit in
    // practice, and a NaN would make the record unequal even to its own copy.
    float bushPropability = 0, mushroomsPropability = 0, thiefsPropability = 0;
    std::vector<int32_t> thiefsParams = {0, 0};
    // The length 6 is part of the type, so the schema call for this field passes none, while
    // thiefsParams next to it is a vector and needs its 2 spelled out. The empty braces set the
    // elements to zero.
    std::array<int32_t, 6> monsterParams{};

    // The side is passed to each of the thirteen grids, which keeps them in step with boardDim.
    // The default of 8 gives 64 cells a grid, 832 in all. Being explicit, it stops a bare integer
    // from turning into a board by accident.
    explicit LevelDefinition(int dim = 8)
        : boardDim(dim), isTile(dim, dim), chipCreator(dim, dim), fruitsCatcher(dim, dim), grass(dim, dim),
          monsterTile(dim, dim), greenTile(dim, dim), chipId(dim, dim), gooLevel(dim, dim), boxLevel(dim, dim),
          stoneLevel(dim, dim), chainLevel(dim, dim), jellyBlobLevel(dim, dim), creatorQueue(dim, dim)
    {
    }
    bool operator==(const LevelDefinition&) const = default;
};

inline const Schema<LevelDefinition>& LevelDefinitionSchema()
{
    using L = LevelDefinition;
    // boardDim comes first because the grid entries name it as their side, and its Range limits
    // what it may be. The struct's initial 0 would fall outside that range, but a board built with
    // the default side of 8 lies within it.
    static const auto schema = Schema<L>("LevelDefinition")
                                   .Int32("boardDim", &L::boardDim, Range{1, 16})
                                   .BooleanGrid("isTile", &L::isTile, &L::boardDim)
                                   .BooleanGrid("chipCreator", &L::chipCreator, &L::boardDim)
                                   .BooleanGrid("fruitsCatcher", &L::fruitsCatcher, &L::boardDim)
                                   .BooleanGrid("grass", &L::grass, &L::boardDim)
                                   .BooleanGrid("monsterTile", &L::monsterTile, &L::boardDim)
                                   .BooleanGrid("greenTile", &L::greenTile, &L::boardDim)
                                   .Int32Grid("chipId", &L::chipId, &L::boardDim)
                                   .Int32Grid("gooLevel", &L::gooLevel, &L::boardDim)
                                   .Int32Grid("boxLevel", &L::boxLevel, &L::boardDim)
                                   .Int32Grid("stoneLevel", &L::stoneLevel, &L::boardDim)
                                   .Int32Grid("chainLevel", &L::chainLevel, &L::boardDim)
                                   .Int32Grid("jellyBlobLevel", &L::jellyBlobLevel, &L::boardDim)
                                   .Int32ListGrid("creatorQueue", &L::creatorQueue, &L::boardDim)
                                   .Int32List("availableChips", &L::availableChips)
                                   .Int32Array("objective1", &L::objective1, 2)
                                   .Int32Array("objective2", &L::objective2, 2)
                                   .Int32Array("objective3", &L::objective3, 2)
                                   .Int32("moves", &L::moves)
                                   .Int32("star1", &L::star1)
                                   .Int32("star2", &L::star2)
                                   .Int32("star3", &L::star3)
                                   .Boolean("shortFinisher", &L::shortFinisher)
                                   .Boolean("generateFruits", &L::generateFruits)
                                   .Boolean("generateBush", &L::generateBush)
                                   .Boolean("generateMushrooms", &L::generateMushrooms)
                                   .Boolean("generateThiefs", &L::generateThiefs)
                                   .Boolean("haveMonster", &L::haveMonster)
                                   .Single("bushPropability", &L::bushPropability)
                                   .Single("mushroomsPropability", &L::mushroomsPropability)
                                   .Single("thiefsPropability", &L::thiefsPropability)
                                   .Int32Array("thiefsParams", &L::thiefsParams, 2)
                                   .Int32Array("monsterParams", &L::monsterParams);
    return schema;
}

// Appears only inside TransactionsQueue, as an optional part, and has its schema built there.
struct DaylyRewardState {
    int32_t day = 0;
    int32_t set = 0;
    // A plain 64-bit integer described with Int64, unlike Profile's timestamps, which use
    // DateTimeValue. The two cannot be swapped without changing the schema call.
    int64_t timestamp = 0;
    // Nine zeros, the same length as Profile's daylyRewardGranted and as the schema entry for this
    // field.
    std::vector<int32_t> granted = std::vector<int32_t>(9, 0);
    bool operator==(const DaylyRewardState&) const = default;
};

// Shares its field names with the mission part of Profile but is not interchangeable with it: the
// arrays start at 0, 0, 0 instead of 1, 2, 3, and missionEndTimestamp is a plain 64-bit integer.
struct MissionState {
    int32_t missionType = 0;
    int32_t missionId = 0;
    std::vector<int32_t> missionRewardsSets = {0, 0, 0};
    std::vector<int32_t> missionTresholds = {0, 0, 0};
    int32_t actMissionValue = 0;
    int64_t missionEndTimestamp = 0;
    bool missionSuccess = false;
    bool operator==(const MissionState&) const = default;
};

// Holds its amounts twice, once plain and once with the suffix InRequest, with equal types on both
// sides. A field added to one half normally needs its twin in the other, and both need schema
// entries.
struct TransactionsQueue {
    int64_t timestamp = 0;
    // Eleven counters. removeAds is an integer here although Profile has a boolean of that name,
    // and there are three boosters against the five elements of Profile's array.
    int32_t coins = 0, tokens = 0, powerup1 = 0, powerup2 = 0, powerup3 = 0, powerup4 = 0, powerup5 = 0,
            removeAds = 0, booster1 = 0, booster2 = 0, booster3 = 0;
    int32_t coinsInRequest = 0, tokensInRequest = 0, powerup1InRequest = 0, powerup2InRequest = 0,
            powerup3InRequest = 0, powerup4InRequest = 0, powerup5InRequest = 0, removeAdsInRequest = 0,
            booster1InRequest = 0, booster2InRequest = 0, booster3InRequest = 0;
    std::vector<int32_t> animals, levels, animalsInRequest, levelsInRequest;
    // Empty by default. An absent state differs from a present one full of zeros, so equality
    // tells the two apart.
    std::optional<DaylyRewardState> daylyRewardState, daylyRewardStateInRequest;
    std::optional<MissionState> missionState, missionStateInRequest;
    bool operator==(const TransactionsQueue&) const = default;
};

inline const Schema<TransactionsQueue>& TransactionsQueueSchema()
{
    using D = DaylyRewardState;
    using M = MissionState;
    using Q = TransactionsQueue;
    // One schema serves both the plain and the InRequest field, so the two are described
    // identically. It is static for the same reason as the item schema above: it lasts as long as
    // the schema built from it.
    static const auto dayly = Schema<D>("DaylyRewardState")
                                  .Int32("day", &D::day)
                                  .Int32("set", &D::set)
                                  .Int64("timestamp", &D::timestamp)
                                  .Int32Array("granted", &D::granted, 9);
    // Here missionEndTimestamp goes through Int64, where ProfileSchema uses DateTime for the field
    // of that name.
    static const auto mission = Schema<M>("MissionState")
                                    .Int32("missionType", &M::missionType)
                                    .Int32("missionId", &M::missionId)
                                    .Int32Array("missionRewardsSets", &M::missionRewardsSets, 3)
                                    .Int32Array("missionTresholds", &M::missionTresholds, 3)
                                    .Int32("actMissionValue", &M::actMissionValue)
                                    .Int64("missionEndTimestamp", &M::missionEndTimestamp)
                                    .Boolean("missionSuccess", &M::missionSuccess);
    // The 22 counters share one type, so the compiler accepts a name tied to the wrong member.
    // Writing and reading with this same schema would not show it either, as the mix-up cancels
    // out; only a check against known bytes or names does. Nested takes the optional members,
    // which may be absent.
    static const auto schema = Schema<Q>("TransactionsQueue")
                                   .Int64("timestamp", &Q::timestamp)
                                   .Int32("coins", &Q::coins)
                                   .Int32("tokens", &Q::tokens)
                                   .Int32("powerup1", &Q::powerup1)
                                   .Int32("powerup2", &Q::powerup2)
                                   .Int32("powerup3", &Q::powerup3)
                                   .Int32("powerup4", &Q::powerup4)
                                   .Int32("powerup5", &Q::powerup5)
                                   .Int32("removeAds", &Q::removeAds)
                                   .Int32("booster1", &Q::booster1)
                                   .Int32("booster2", &Q::booster2)
                                   .Int32("booster3", &Q::booster3)
                                   .Int32("coinsInRequest", &Q::coinsInRequest)
                                   .Int32("tokensInRequest", &Q::tokensInRequest)
                                   .Int32("powerup1InRequest", &Q::powerup1InRequest)
                                   .Int32("powerup2InRequest", &Q::powerup2InRequest)
                                   .Int32("powerup3InRequest", &Q::powerup3InRequest)
                                   .Int32("powerup4InRequest", &Q::powerup4InRequest)
                                   .Int32("powerup5InRequest", &Q::powerup5InRequest)
                                   .Int32("removeAdsInRequest", &Q::removeAdsInRequest)
                                   .Int32("booster1InRequest", &Q::booster1InRequest)
                                   .Int32("booster2InRequest", &Q::booster2InRequest)
                                   .Int32("booster3InRequest", &Q::booster3InRequest)
                                   .Int32List("animals", &Q::animals)
                                   .Int32List("levels", &Q::levels)
                                   .Int32List("animalsInRequest", &Q::animalsInRequest)
                                   .Int32List("levelsInRequest", &Q::levelsInRequest)
                                   .Nested("daylyRewardState", &Q::daylyRewardState, dayly)
                                   .Nested("daylyRewardStateInRequest", &Q::daylyRewardStateInRequest, dayly)
                                   .Nested("missionState", &Q::missionState, mission)
                                   .Nested("missionStateInRequest", &Q::missionStateInRequest, mission);
    return schema;
}

} // namespace test::nrbf
