// The daily-reward calendar's rules: the weeks, the swap of unusable presents, grants, claims,
// doubling, the countdown, and the calendar timer on an injected clock.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/foundation/ProfileManager.h"
#include "game/foundation/TimeEventsManager.h"
#include "game/map/CallendarRules.h"
#include "game/services/DatabaseManager.h"
#include "game/support/services/TempDataFolder.h"
#include "support/QuietLog.h"
#include "tests/platform/support/MemoryFileLayer.h"

using platform::DateTime;
using T = DAYLY_REWARD_TYPE;

namespace {

// The rules, the profile and the queue hold a present as a plain int, so each expected enum value
// is converted here before it is compared.
int R(T t) { return ToInt(t); }

// The managers and the clock source outlive a single test, so every test starts from a cleared
// profile, an empty queue and a fixed time. The tests then change the live profile through P(),
// run the rules, and read both the profile and Queue() to see that the local state and the queued
// change agree.
class CallendarRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileManager::instance().ClearProfile();
        DatabaseManager::instance().transactions = TransactionsQueue();
        // The manager is given the address of a member of this fixture, so TearDown has to hand it
        // a null pointer before that member is destroyed.
        DatabaseManager::instance().SetFileLayer(&layer);
        // The lambda reads the member on each call, so a test moves the clock just by assigning to
        // now. It also captures this, which is why TearDown replaces the source.
        DateTime::SetNowSource([this] { return now; });
        Profile& p = P();
        p.onlineProfile = true;
        p.lives = 3;
        p.coins = 0;
        // Five zeroed slots each: the grant test reads powerups 0 and 4 and boosters 0 to 2, and
        // its expected counts are absolute, so they need a start from zero.
        p.powerups.assign(5, 0);
        p.boosters.assign(5, 0);
    }
    void TearDown() override
    {
        DateTime::SetNowSource({});
        DatabaseManager::instance().SetFileLayer(nullptr);
        ProfileManager::instance().ClearProfile();
    }
    static Profile& P() { return ProfileManager::instance().profile; }
    // Marks are added to those already set and none is taken back; only clearing the profile
    // removes them.
    static void Pass(std::initializer_list<int> levels)
    {
        for (int l : levels)
            P().levelStats[static_cast<size_t>(l)].passed = true;
    }
    static TransactionsQueue& Queue() { return DatabaseManager::instance().transactions; }

    // Ten minutes before midnight, so a claim at this time must fall due at now plus ten minutes,
    // which also crosses into the next date.
    DateTime now = DateTime::FromParts(2026, 3, 14, 23, 50, 0);
    fixtures::TempDataFolder folder;
    test::storage::MemoryFileLayer layer;
    QuietLog quiet;
};

TEST_F(CallendarRulesTest, TheFourWeeksAndTheHammerWeekForAnyOtherId)
{
    struct Case {
        int id;
        std::array<T, 6> days;
        std::array<T, 3> day7;
    };
    const Case cases[] = {
        {0, {T::LIVEx1, T::BOOSTER_MOVESx3, T::COINSx10, T::PWP_HAMMER, T::UNLIMITED_LIVESx6h, T::COINSx20},
         {T::PWP_RAINBOW, T::COINSx5, T::BOOSTER_LINERSx3}},
        {1, {T::BOOSTER_BOMBSx3, T::UNLIMITED_LIVESx6h, T::PWP_SHUFFLER, T::BOOSTER_MOVESx3, T::PWP_CLONNER, T::COINSx10},
         {T::PWP_INFUSE, T::BOOSTER_MOVESx3, T::BOOSTER_LINERSx3}},
        {2, {T::COINSx5, T::BOOSTER_BOMBSx3, T::UNLIMITED_LIVESx6h, T::BOOSTER_MOVESx3, T::COINSx10, T::PWP_INFUSE},
         {T::BOOSTER_MOVESx3, T::COINSx10, T::PWP_HAMMER}},
        {3,
         {T::UNLIMITED_LIVESx6h, T::BOOSTER_LINERSx3, T::BOOSTER_MOVESx3, T::COINSx10, T::PWP_SHUFFLER,
          T::UNLIMITED_LIVESx6h},
         {T::BOOSTER_MOVESx3, T::BOOSTER_BOMBSx3, T::PWP_INFUSE}},
        {4, {T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER},
         {T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER}},
        {-1, {T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER},
         {T::PWP_HAMMER, T::PWP_HAMMER, T::PWP_HAMMER}},
    };
    for (const Case& c : cases) {
        // The raw fields are compared, not the GetRewards methods. With no level passed those
        // methods would swap presents, for example the hammer for BOOSTER_MOVESx3, and the table
        // of weeks could not be checked.
        const DaylyRewardSet set = CallendarRules::GetRewardSet(c.id);
        EXPECT_EQ((std::array<T, 6>{set.day1, set.day2, set.day3, set.day4, set.day5, set.day6}), c.days) << c.id;
        EXPECT_EQ(set.day7, c.day7) << c.id;
    }
}

TEST_F(CallendarRulesTest, PresentsThePlayerCannotUseYetAreSwapped)
{
    struct Case {
        const char* name;
        std::vector<int> passed;
        int lives;
        T reward;
        T handed;
    };
    // A power-up that is still locked falls back to a lower one that is open, and to
    // BOOSTER_MOVESx3 when none is. With 8, 19 and 30 passed the clonner becomes the infuse, while
    // with 8 alone the shuffler becomes the hammer. Level 57 by itself keeps the rainbow, so the
    // lower levels need not be passed. A life turns into five coins only at five lives.
    const Case cases[] = {
        {"hammer before level 8", {}, 3, T::PWP_HAMMER, T::BOOSTER_MOVESx3},
        {"hammer after level 8", {8}, 3, T::PWP_HAMMER, T::PWP_HAMMER},
        {"clonner with 19 and 30, not 45", {8, 19, 30}, 3, T::PWP_CLONNER, T::PWP_INFUSE},
        {"rainbow with nothing unlocked", {}, 3, T::PWP_RAINBOW, T::BOOSTER_MOVESx3},
        {"rainbow unlocked", {57}, 3, T::PWP_RAINBOW, T::PWP_RAINBOW},
        {"shuffler with the hammer only", {8}, 3, T::PWP_SHUFFLER, T::PWP_HAMMER},
        {"a life with five lives", {}, 5, T::LIVEx1, T::COINSx5},
        {"a life with four", {}, 4, T::LIVEx1, T::LIVEx1},
        {"coins stay", {}, 5, T::COINSx20, T::COINSx20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Levels passed for one row must not leak into the next: level 8 left over from the second
        // row would change what the locked rainbow falls back to.
        ProfileManager::instance().ClearProfile();
        Pass({});
        for (int l : c.passed)
            P().levelStats[static_cast<size_t>(l)].passed = true;
        P().lives = c.lives;
        EXPECT_EQ(DaylyRewardSet::CheckReward(R(c.reward)), R(c.handed));
    }
    // Through a week: set 0 day 1 with five lives shows coins; an odd day gives an unchecked hammer.
    ProfileManager::instance().ClearProfile();
    P().lives = 5;
    // The getter applies CheckReward to the day's field, so LIVEx1 comes out as COINSx5 while the
    // player has five lives.
    EXPECT_EQ(CallendarRules::GetRewardSet(0).GetRewardForDay1To6(1), R(T::COINSx5));
    // Day 9 lies outside 1 to 6. The hammer comes back even though level 8 is not passed, so this
    // fallback does not go through the swap.
    EXPECT_EQ(CallendarRules::GetRewardSet(0).GetRewardForDay1To6(9), R(T::PWP_HAMMER));
    // Each of the three is checked on its own: the rainbow is locked and becomes BOOSTER_MOVESx3,
    // while the coins and the liners stay.
    EXPECT_EQ(CallendarRules::GetRewardSet(0).GetRewardsForDay7(),
              (std::array<int, 3>{R(T::BOOSTER_MOVESx3), R(T::COINSx5), R(T::BOOSTER_LINERSx3)}));
}

TEST_F(CallendarRulesTest, EachPresentGrantsItsCountAndQueuesItsDelta)
{
    // The counts are totals after one grant from zero. A booster present adds one to its slot
    // whatever the x3 in its name, while the coin presents add the number they are named after.
    struct Case {
        T reward;
        int lives;
        int coins, hammer, rainbow, moves, liners, bombs, livesAfter;
        bool unlimited;
    };
    const Case cases[] = {
        {T::PWP_HAMMER, 3, 0, 1, 0, 0, 0, 0, 3, false},
        {T::PWP_RAINBOW, 3, 0, 0, 1, 0, 0, 0, 3, false},
        {T::LIVEx1, 3, 0, 0, 0, 0, 0, 0, 4, false},
        {T::LIVEx1, 5, 0, 0, 0, 0, 0, 0, 5, false},
        {T::BOOSTER_MOVESx3, 3, 0, 0, 0, 1, 0, 0, 3, false},
        {T::BOOSTER_LINERSx3, 3, 0, 0, 0, 0, 1, 0, 3, false},
        {T::BOOSTER_BOMBSx3, 3, 0, 0, 0, 0, 0, 1, 3, false},
        {T::UNLIMITED_LIVESx6h, 3, 0, 0, 0, 0, 0, 0, 5, true},
        {T::COINSx5, 3, 5, 0, 0, 0, 0, 0, 3, false},
        {T::COINSx10, 3, 10, 0, 0, 0, 0, 0, 3, false},
        {T::COINSx20, 3, 20, 0, 0, 0, 0, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(R(c.reward));
        // Run by hand for each row, so that profile and queue start at zero again and the totals
        // equal the change made by this one grant.
        SetUp();
        P().lives = c.lives;
        // Twenty hours is longer than the six the present gives. The UNLIMITED_LIVESx6h row
        // therefore shows that the time is set from now and not added or kept at the later of the
        // two, and the other rows show that they leave it alone.
        P().unlimitedLivesTimestamp = now.AddHours(20); // replaced, later or not
        CallendarRules::GrantReward(R(c.reward));
        EXPECT_EQ(P().coins, c.coins);
        EXPECT_EQ(Queue().coins, c.coins);
        EXPECT_EQ(P().powerups[0], c.hammer);
        // The queue's fields count from one and the profile's slots from zero: slot 0 goes with
        // powerup1 and slot 4 with powerup5.
        EXPECT_EQ(Queue().powerup1, c.hammer);
        EXPECT_EQ(P().powerups[4], c.rainbow);
        EXPECT_EQ(Queue().powerup5, c.rainbow);
        EXPECT_EQ((std::array<int, 3>{P().boosters[0], P().boosters[1], P().boosters[2]}),
                  (std::array<int, 3>{c.moves, c.liners, c.bombs}));
        EXPECT_EQ((std::array<int, 3>{Queue().booster1, Queue().booster2, Queue().booster3}),
                  (std::array<int, 3>{c.moves, c.liners, c.bombs}));
        // Unlimited lives also fill the lives to five, and a single life stops at five.
        EXPECT_EQ(P().lives, c.livesAfter);
        EXPECT_EQ(P().unlimitedLivesTimestamp.Get(), c.unlimited ? now.AddHours(6) : now.AddHours(20));
    }
}

TEST_F(CallendarRulesTest, ClaimingMovesTheDayOnAndMakesTheNextPresentDueAtMidnight)
{
    // Day 3 of set 0 at 23:50: ten coins, due ten minutes later.
    P().daylyRewardDay = 3;
    P().daylyRewardSet = 0;
    P().daylyRewardAvailable = true;
    // Days 1 to 6 use only the first of the three entries; the zeros fill the places that day 7
    // needs.
    const auto reward = std::array<int, 3>{CallendarRules::GetRewardSet(0).GetRewardForDay1To6(3), 0, 0};
    ASSERT_TRUE(CallendarRules::ClaimReward(reward));
    EXPECT_EQ(P().coins, 10);
    EXPECT_EQ(Queue().coins, 10);
    EXPECT_EQ(P().daylyRewardDay, 4);
    EXPECT_FALSE(P().daylyRewardAvailable);
    EXPECT_EQ(P().daylyRewardTimestamp.Get(), now.AddMinutes(10));
    // A granted present is kept at index day minus one, so day 3 is at 2. Day 7 takes the last
    // places, from index 6 on.
    EXPECT_EQ(P().daylyRewardGranted[2], R(T::COINSx10));
    ASSERT_TRUE(Queue().daylyRewardState.has_value());
    EXPECT_EQ(Queue().daylyRewardState->day, 4);
    // The queue keeps the due time as a tick count and the profile as a DateTime, hence the
    // conversion.
    EXPECT_EQ(Queue().daylyRewardState->timestamp, now.AddMinutes(10).Ticks());

    // Day 7 of set 3: all three granted, the next week starts, kept on disk.
    Pass({8, 19, 30});
    // With levels 8, 19 and 30 passed the infuse in this week is not swapped, so the third present
    // reaches powerups[2].
    P().daylyRewardDay = 7;
    P().daylyRewardSet = 3;
    const auto week = CallendarRules::GetRewardSet(3).GetRewardsForDay7();
    ASSERT_TRUE(CallendarRules::ClaimReward(week));
    EXPECT_EQ(P().boosters[0], 1);
    EXPECT_EQ(P().boosters[2], 1);
    EXPECT_EQ(P().powerups[2], 1);
    EXPECT_EQ(P().daylyRewardDay, 1);
    // Set 3 is the last of the four weeks, so the one after it is set 0 again.
    EXPECT_EQ(P().daylyRewardSet, 0);
    EXPECT_EQ(std::vector<int>(P().daylyRewardGranted.begin() + 6, P().daylyRewardGranted.end()),
              (std::vector<int>{week[0], week[1], week[2]}));
    // Copied before Load replaces the live profile. The test itself never saves, so equal values
    // afterwards show that ClaimReward wrote them.
    const Profile inMemory = P();
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(P().daylyRewardDay, inMemory.daylyRewardDay);
    EXPECT_EQ(P().daylyRewardTimestamp, inMemory.daylyRewardTimestamp);
    EXPECT_EQ(P().coins, inMemory.coins);

    // A damaged day claims nothing.
    P().daylyRewardDay = 9;
    P().coins = 0;
    // The refusal comes before the grant: the twenty coins on offer are not added.
    EXPECT_FALSE(CallendarRules::ClaimReward({R(T::COINSx20), 0, 0}));
    EXPECT_EQ(P().coins, 0);
}

TEST_F(CallendarRulesTest, DoublingGrantsTheDayAgainExceptLives)
{
    Pass({8});
    P().daylyRewardDay = 1; // the week after day 7 of set 2
    // Level 8 is passed, so the week stays as BOOSTER_MOVESx3, COINSx10 and the hammer.
    const auto week = CallendarRules::GetRewardSet(2).GetRewardsForDay7();
    // Granting directly stands in for the claim and leaves one booster, 10 coins and one hammer;
    // doubling must bring these to 2, 20 and 2.
    for (int r : week)
        CallendarRules::GrantReward(r);
    EXPECT_TRUE(CallendarRules::CanDouble(7, week));
    // The day is passed in because the profile has already moved on to day 1 by the time of
    // doubling. The call must not move it again.
    CallendarRules::DoubleReward(7, week);
    EXPECT_EQ(P().boosters[0], 2);
    EXPECT_EQ(P().coins, 20);
    EXPECT_EQ(P().powerups[0], 2);
    EXPECT_EQ(P().daylyRewardDay, 1);

    EXPECT_FALSE(CallendarRules::CanDouble(2, {R(T::UNLIMITED_LIVESx6h), 0, 0}));
    // On day 7 one life among the three presents is enough to refuse the doubling of the whole
    // day.
    EXPECT_FALSE(CallendarRules::CanDouble(7, {R(T::COINSx5), R(T::LIVEx1), R(T::PWP_HAMMER)}));
    EXPECT_TRUE(CallendarRules::CanDouble(3, {R(T::COINSx5), R(T::LIVEx1), R(T::LIVEx1)})) << "days 1-6 use one";
    P().lives = 2;
    // DoubleReward skips lives by itself, without relying on CanDouble having been asked: both
    // life entries add nothing, and the coins go from 20 to 25.
    CallendarRules::DoubleReward(7, {R(T::LIVEx1), R(T::UNLIMITED_LIVESx6h), R(T::COINSx5)});
    EXPECT_EQ(P().lives, 2);
    EXPECT_EQ(P().coins, 25);
}

TEST_F(CallendarRulesTest, CountdownBeyondADayAndWithin)
{
    // The day part appears only above 24 hours, so exactly one day reads 24:00:00. With days
    // shown, the hours are the remainder: 51 hours and some minutes give 2 Days and 03. A due time
    // already past is held at zero.
    const std::pair<DateTime, const char*> cases[] = {
        {now.AddDays(2).AddHours(3).AddMinutes(4).AddSeconds(5), "2 Days & 03:04:05"},
        {now.AddHours(3).AddMinutes(4).AddSeconds(5), "03:04:05"},
        {now.AddHours(24), "24:00:00"},
        {now.AddSeconds(-30), "00:00:00"},
    };
    for (const auto& [due, text] : cases)
        EXPECT_EQ(CallendarRules::TimeText(due, now), text);
}

TEST_F(CallendarRulesTest, TheCalendarTimerOnTheDeviceClock)
{
    Pass({6});
    // The clock is set first because the claim works out the due time from it. Claiming day 2
    // leaves the profile on day 3 with no present available, which is where the timer takes over.
    auto claimAt = [this](DateTime at) {
        now = at;
        P().daylyRewardAvailable = true;
        P().daylyRewardDay = 2;
        CallendarRules::ClaimReward({R(T::COINSx5), 0, 0});
    };
    struct Case {
        const char* name;
        DateTime claim;
        DateTime later;
        bool available;
        DateTime due; // after the timer ran at `later`
    };
    const DateTime day = DateTime::FromParts(2026, 3, 28, 0, 0, 0);
    // The present opens only once the clock is past the due time, not when it equals it. In the
    // last row the claim on the fourth date sets midnight of the fifth; with the clock then back
    // on the first date, the timer pulls the wait in to the next midnight, so it is never longer
    // than the current date.
    const Case cases[] = {
        {"at midnight itself: not yet", day.AddHours(10), day.AddDays(1), false, day.AddDays(1)},
        {"just after midnight", day.AddHours(10), day.AddDays(1).AddSeconds(1), true, day.AddDays(1)},
        // The night the clocks go forward is shorter; the present still falls due at the date's midnight.
        {"a daylight-saving night", day.AddHours(23).AddMinutes(30), day.AddDays(1).AddMinutes(1), true, day.AddDays(1)},
        {"a missed week waits on the same day", day.AddHours(10), day.AddDays(8), true, day.AddDays(1)},
        {"three days set back", day.AddDays(3).AddHours(10), day.AddHours(9), false, day.AddDays(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        claimAt(c.claim);
        // Drops what the claim queued, so that any state found after the loop was queued by the
        // timer in the last row.
        Queue().daylyRewardState.reset();
        now = c.later;
        TimeEventsManager::UpdateDaylyRewards();
        EXPECT_EQ(P().daylyRewardAvailable, c.available);
        EXPECT_EQ(P().daylyRewardTimestamp.Get(), c.due);
        // Missing days costs nothing: the timer changes availability and the due time but leaves
        // the day to the claim.
        EXPECT_EQ(P().daylyRewardDay, 3) << "the day waits";
    }
    // The mended wait is saved and queued.
    ASSERT_TRUE(Queue().daylyRewardState.has_value());
    EXPECT_EQ(Queue().daylyRewardState->timestamp, day.AddDays(1).Ticks());
    // Taken before Load overwrites the profile, to compare the mended time with the one read back
    // from disk.
    const DateTime due = P().daylyRewardTimestamp.Get();
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(P().daylyRewardTimestamp.Get(), due);
}

} // namespace
