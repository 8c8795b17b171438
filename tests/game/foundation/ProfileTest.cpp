/*
 * Checks the profile record: its defaults, the search for the highest passed level, the repair of
 * old or damaged values and the binary form it is saved in. Reading a stream fills a profile
 * without its defaults, so whatever an older file lacks arrives as zero or empty, and
 * CheckNewFields has to run afterwards to make the record usable. The stream tests therefore
 * compare the profile both before and after that repair. The last test ties the seed files of the
 * fuzz target to what the writer produces.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/foundation/Constans.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileStream.h"
#include "game/support/foundation/SeedCorpus.h"
#include "platform/nrbf/Record.h"

namespace {

namespace nrbf = platform::nrbf;

TEST(ProfileTest, NewProfileDefaults)
{
    // Taken before the profile is built, because a new profile stamps the lost-life time from the
    // clock.
    const platform::DateTime before = platform::DateTime::Now();
    Profile p;
    EXPECT_EQ(p.lastStructureVersion, 1);
    EXPECT_TRUE(p.soundEnabled);
    EXPECT_TRUE(p.musicEnabled);
    EXPECT_FALSE(p.onlineProfile);
    EXPECT_EQ(p.onlineProfileId, "");
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.coins, 100);
    EXPECT_EQ(p.tokens, 0);
    EXPECT_EQ(p.powerups, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(p.boosters, (std::vector<int>{2, 2, 2, 0, 0}));
    EXPECT_EQ(p.missionRewardsSets, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.missionTresholds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.daylyRewardDay, 1);
    EXPECT_EQ(p.daylyRewardSet, 0);
    EXPECT_EQ(p.daylyRewardGranted, std::vector<int>(9, 0));
    // One record per level with the level number as index, so the highest level is 999 and entry 0
    // is left over.
    EXPECT_EQ(p.levelStats.size(), 1000u);
    EXPECT_EQ(p.levelStats[500], LevelStats{});
    EXPECT_GE(p.loseLiveTimestamp.Get(), before);
    EXPECT_EQ(p.loseLiveTimestamp.kind, 2);
    EXPECT_EQ(p.daylyRewardTimestamp.ticks, 0);
    EXPECT_EQ(p.realPlayTime.ticks, 0);
    // The stored dates work as the clock's values.
    platform::DateTime unlimited = p.unlimitedLivesTimestamp;
    EXPECT_TRUE(unlimited < platform::DateTime::Now());
    p.realPlayTime = platform::TimeSpan::FromSeconds(90);
    // A time span is stored as ticks and turned back by Get; 90 seconds must survive both
    // conversions.
    EXPECT_EQ(p.realPlayTime.Get().TotalSeconds(), 90.0);
    EXPECT_TRUE(p.animals.empty() && p.pendingWebhookRewards.empty());
}

TEST(ProfileTest, GetMaxLevelIsTheHighestPassedLevel)
{
    Profile p;
    EXPECT_EQ(p.GetMaxLevel(), 0);
    // The highest passed level counts even when there are gaps below it, so passing level 7 later
    // does not change the answer of 30.
    p.levelStats[30].passed = true; // lower levels need not be passed
    EXPECT_EQ(p.GetMaxLevel(), 30);
    p.levelStats[7].passed = true;
    EXPECT_EQ(p.GetMaxLevel(), 30);
    p.levelStats[999].passed = true;
    EXPECT_EQ(p.GetMaxLevel(), 999);
    p.levelStats[0].passed = true; // entry 0 belongs to no level
    p.levelStats[999].passed = p.levelStats[30].passed = p.levelStats[7].passed = false;
    EXPECT_EQ(p.GetMaxLevel(), 0);
    // With ten records the search may look at no index above 9, although a full profile has 1000.
    p.levelStats.resize(10); // never past the records there are
    EXPECT_EQ(p.GetMaxLevel(), 0);
}

TEST(ProfileTest, CheckNewFieldsRepairsOldAndDamagedValues)
{
    // One kind of damage: change spoils a new profile, CheckNewFields runs on it, and check looks
    // at the result.
    struct Case {
        const char* what;
        std::function<void(Profile&)> change;
        std::function<void(const Profile&)> check;
    };
    // Each case starts from its own new profile, so one damage cannot hide or cause another.
    const Case cases[] = {
        {"missing boosters become five zeros, not the start counts", [](Profile& p) { p.boosters.clear(); },
         [](const Profile& p) { EXPECT_EQ(p.boosters, std::vector<int>(5, 0)); }},
        {"day 0 becomes day 1", [](Profile& p) { p.daylyRewardDay = 0; },
         [](const Profile& p) { EXPECT_EQ(p.daylyRewardDay, 1); }},
        {"missing calendar", [](Profile& p) { p.daylyRewardGranted.clear(); },
         [](const Profile& p) { EXPECT_EQ(p.daylyRewardGranted, std::vector<int>(9, 0)); }},
        {"missing mission arrays", [](Profile& p) { p.missionTresholds.clear(); p.missionRewardsSets.clear(); },
         [](const Profile& p) {
             EXPECT_EQ(p.missionTresholds, (std::vector<int>{1, 2, 3}));
             EXPECT_EQ(p.missionRewardsSets, (std::vector<int>{1, 2, 3}));
         }},
        {"tutorial 12 without 8 gains 8", [](Profile& p) { p.lockTutorialForLevels = {3, 12}; },
         [](const Profile& p) { EXPECT_EQ(p.lockTutorialForLevels, (std::vector<int>{3, 12, 8})); }},
        {"tutorial 12 and 8 unchanged", [](Profile& p) { p.lockTutorialForLevels = {8, 12}; },
         [](const Profile& p) { EXPECT_EQ(p.lockTutorialForLevels, (std::vector<int>{8, 12})); }},
        {"short arrays are padded, keeping values",
         [](Profile& p) { p.powerups = {4, 1}; p.missionTresholds = {9}; p.daylyRewardGranted = {5}; },
         [](const Profile& p) {
             // The two stored values keep their places and the three missing ones become 0.
             EXPECT_EQ(p.powerups, (std::vector<int>{4, 1, 0, 0, 0}));
             // Missing thresholds are filled from the default at the same position, 2 and 3, and
             // not from the start of the defaults.
             EXPECT_EQ(p.missionTresholds, (std::vector<int>{9, 2, 3}));
             EXPECT_EQ(p.daylyRewardGranted, (std::vector<int>{5, 0, 0, 0, 0, 0, 0, 0, 0}));
         }},
        {"long arrays are cut", [](Profile& p) { p.boosters = {1, 2, 3, 4, 5, 6, 7}; p.levelStats.resize(1500); },
         [](const Profile& p) {
             // The first five values are kept and the rest is dropped; the level records are cut
             // to 1000 in the same way.
             EXPECT_EQ(p.boosters, (std::vector<int>{1, 2, 3, 4, 5}));
             EXPECT_EQ(p.levelStats.size(), 1000u);
         }},
        {"few level records", [](Profile& p) { p.levelStats.resize(3); p.levelStats[2].stars = 3; },
         [](const Profile& p) {
             // Growing from 3 to 1000 records must keep what the player has already earned.
             EXPECT_EQ(p.levelStats.size(), 1000u);
             EXPECT_EQ(p.levelStats[2].stars, 3);
         }},
        {"calendar values out of range", [](Profile& p) { p.daylyRewardDay = 12; p.daylyRewardSet = -4; },
         [](const Profile& p) {
             // Values are moved to the nearest allowed one: day 12 becomes 7 and set -4 becomes 0.
             // The allowed ranges are 1 to 7 for the day and 0 to 3 for the set.
             EXPECT_EQ(p.daylyRewardDay, 7);
             EXPECT_EQ(p.daylyRewardSet, 0);
         }},
        {"calendar set too high", [](Profile& p) { p.daylyRewardSet = 9; },
         [](const Profile& p) { EXPECT_EQ(p.daylyRewardSet, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile p;
        c.change(p);
        p.CheckNewFields();
        c.check(p);
    }
    // A profile that is already in order must come through unchanged, since the repair would
    // otherwise alter good saves.
    Profile untouched;
    Profile checked = untouched;
    checked.CheckNewFields();
    EXPECT_EQ(checked, untouched);
}

// Builds a profile with many members away from their defaults, so a value lost in the stream shows
// up when two profiles are compared. Its values all lie within the limits of CheckNewFields, which
// lets the round-trip test run the repair and still expect equality.
Profile FullProfile()
{
    Profile p;
    p.soundEnabled = false;
    p.onlineProfile = true;
    p.onlineProfileId = "player-42";
    p.lives = 3;
    p.coins = 12345;
    p.tokens = 17;
    p.powerups = {1, 2, 3, 4, 5};
    p.boosters = {6, 7, 8, 0, 0};
    p.removeAds = true;
    // The ticks and the kind are stored side by side; the dates here use kinds 2 and 0 so that
    // both parts are tested.
    p.loseLiveTimestamp = {638000000000000000LL, 2};
    p.daylyRewardTimestamp = {637000000000000000LL, 0};
    // A negative span checks that the sign survives.
    p.realPlayTime = SavedTimeSpan(-1234567);
    p.specialOfferId = 4;
    p.missionType = 3;
    p.missionTresholds = {10, 20, 30};
    p.missionEndTimestamp = {639000000000000001LL, 2};
    p.daylyRewardDay = 5;
    p.daylyRewardGranted = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    p.daylyRewardSet = 2;
    p.levelStats[1] = {true, 3, 25000, 0};
    p.levelStats[30] = {true, 1, 9000, 7};
    // Not passed but with a nonzero last field, so a record must be kept even without a pass;
    // GetMaxLevel still gives 30.
    p.levelStats[999] = {false, 0, 0, 2};
    p.animals = {5, 1, 9};
    p.lockTutorialForLevels = {8, 12, -1};
    p.mapChests = {2};
    // One set with two items and one with none, because an empty list inside a list has to survive
    // as well.
    p.pendingWebhookRewards = {WebhookRewardsSet{{{9, 100}, {6, 2}}}, WebhookRewardsSet{}};
    return p;
}

TEST(ProfileTest, StreamRoundTripKeepsEveryMemberKind)
{
    const Profile p = FullProfile();
    std::vector<uint8_t> bytes = ProfileStream::Write(p);
    std::string error;
    std::optional<Profile> back = ProfileStream::Read(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, p);
    // The repair must leave a complete profile alone after reading too.
    back->CheckNewFields();
    EXPECT_EQ(*back, p);

    // Bytes after the end record are ignored.
    bytes.insert(bytes.end(), {0xde, 0xad, 0xbe, 0xef});
    back = ProfileStream::Read(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, p);
}

// The profile of an older version: a schema without the members that came later.
const nrbf::Schema<Profile>& OldProfileSchema()
{
    // Built once and kept for the whole run, so the returned reference stays valid. The record
    // keeps the name Profile, because the reader refuses a record of another class.
    static const auto schema = nrbf::Schema<Profile>("Profile")
                                   .Int32("lastStructureVersion", &Profile::lastStructureVersion)
                                   .Boolean("soundEnabled", &Profile::soundEnabled)
                                   .Int32("lives", &Profile::lives)
                                   .Int32("coins", &Profile::coins)
                                   .Int32Array("powerups", &Profile::powerups)
                                   .ClassArray("levelStats", &Profile::levelStats, ProfileStream::LevelStatsSchema())
                                   .Int32List("lockTutorialForLevels", &Profile::lockTutorialForLevels);
    return schema;
}

TEST(ProfileTest, OlderStreamLacksMembersAndCheckNewFieldsFillsThem)
{
    Profile old = FullProfile();
    // Tutorial 12 without 8 is the state that the repair completes.
    old.lockTutorialForLevels = {12};
    old.levelStats.resize(40); // an older file with fewer records
    // Written with the short schema, so members such as the boosters and the calendar are not in
    // the bytes at all, whatever the profile holds.
    std::vector<uint8_t> bytes = nrbf::WriteRecord(old, OldProfileSchema());

    std::string error;
    std::optional<Profile> read = ProfileStream::Read(bytes, error);
    ASSERT_TRUE(read) << error;
    // Reading does not run the constructor: what the file lacks is zero, false or empty.
    EXPECT_FALSE(read->musicEnabled);
    EXPECT_EQ(read->onlineProfileId, "");
    EXPECT_TRUE(read->boosters.empty());
    // Day 0 is outside the allowed range, which is how the repair can tell that the value was
    // missing.
    EXPECT_EQ(read->daylyRewardDay, 0);

    read->CheckNewFields();
    EXPECT_EQ(read->coins, 12345);
    EXPECT_EQ(read->lives, 3);
    EXPECT_EQ(read->powerups, (std::vector<int>{1, 2, 3, 4, 5}));
    // Five zeros and not the 2, 2, 2, 0, 0 of a new profile, so an old save gains no free
    // boosters.
    EXPECT_EQ(read->boosters, std::vector<int>(5, 0));
    EXPECT_EQ(read->daylyRewardDay, 1);
    EXPECT_EQ(read->daylyRewardGranted, std::vector<int>(9, 0));
    EXPECT_EQ(read->missionTresholds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(read->missionRewardsSets, (std::vector<int>{1, 2, 3}));
    // The missing 8 is added at the end, and the entry that was there keeps its place.
    EXPECT_EQ(read->lockTutorialForLevels, (std::vector<int>{12, 8}));
    ASSERT_EQ(read->levelStats.size(), 1000u);
    // The file had 40 records, so entry 30 was among them and keeps its values while the list
    // grows to 1000.
    EXPECT_EQ(read->levelStats[30], (LevelStats{true, 1, 9000, 7}));
    EXPECT_EQ(read->GetMaxLevel(), 30);
    EXPECT_TRUE(read->animals.empty());
    EXPECT_TRUE(read->pendingWebhookRewards.empty());
}

TEST(ProfileTest, StreamOfAnotherRecordIsRefused)
{
    std::string error;
    // An empty input is refused with a message and does not come back as an empty profile.
    EXPECT_FALSE(ProfileStream::Read({}, error));
    EXPECT_FALSE(error.empty());
    // A well-formed record, but of another class: the reader has to check which record it got, and
    // its message names the one it wanted.
    WebhookRewardItem item{9, 5};
    std::vector<uint8_t> bytes = nrbf::WriteRecord(item, ProfileStream::WebhookRewardItemSchema());
    EXPECT_FALSE(ProfileStream::Read(bytes, error));
    EXPECT_NE(error.find("Profile"), std::string::npos) << error;
}

// Seeds of the save file's fuzz target: a new profile, a played one with every list filled, and one
// whose fixed arrays are missing as in an old file.
TEST(ProfileTest, SeedCorpusIsTheWritersOutput)
{
    Profile fresh;
    // A new profile takes this stamp from the clock. A fixed one makes the bytes the same on each
    // run, and the other two profiles inherit it as copies.
    fresh.loseLiveTimestamp = SavedDateTime(638'400'000'000'000'000, 2);
    Profile played = fresh;
    played.onlineProfile = true;
    played.onlineProfileId = "player-1234";
    played.coins = 4321;
    played.tokens = 7;
    // Varies the numbers from level to level within small ranges: level 7 gets 7 % 4 = 3, then
    // 7000, then 7 % 3 = 1.
    for (int level = 1; level <= 30; ++level)
        played.levelStats[static_cast<size_t>(level)] = {true, level % 4, level * 1000, level % 3};
    played.animals = {3, 1, 4};
    played.lockTutorialForLevels = {12};
    played.lockTutorialForMap = {1, 2};
    played.addBoostersOnNextLevel = {1};
    played.addMovesOnNextLevel = {1, 1};
    played.rateLevels = {10};
    played.mapChests = {5, 6};
    played.pendingWebhookRewards = {WebhookRewardsSet{{{1, 100}, {2, 3}}}, WebhookRewardsSet{}};
    played.realPlayTime.ticks = 123'456'789;
    // Starts from the new profile and empties what an old file would lack, day 0 included, so the
    // seed leads into the repair paths.
    Profile old = fresh;
    old.powerups.clear();
    old.boosters.clear();
    old.missionTresholds.clear();
    old.daylyRewardGranted.clear();
    old.daylyRewardDay = 0;
    fixtures::CheckSeedCorpus("ProfileStreamFuzz", {{"profile-new.bin", ProfileStream::Write(fresh)},
                                                    {"profile-played.bin", ProfileStream::Write(played)},
                                                    {"profile-old-arrays.bin", ProfileStream::Write(old)}});
}

} // namespace
