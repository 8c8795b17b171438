/*
 * Checks how LivesLedger settles one owed life: RecordOwedLife notes it in the profile when a
 * level opens, then either GiveBack or Take settles it. The tests work on a bare Profile, so the
 * state passed between the calls is its life count, its loseLiveAtStart flag and its refill
 * timestamp, plus what the ledger itself remembers. Three fixed moments stand for the old clock,
 * the opening and the decline, so an expected clock names the step that set it.
 */
#include <gtest/gtest.h>

#include "game/foundation/Profile.h"
#include "game/windows/level/LivesLedger.h"

namespace {

const platform::DateTime EARLIER = platform::DateTime::FromParts(2026, 3, 14, 11, 0, 0);
const platform::DateTime OPENED = platform::DateTime::FromParts(2026, 3, 14, 12, 0, 0);
const platform::DateTime DECLINED = platform::DateTime::FromParts(2026, 3, 14, 12, 1, 0);

TEST(LivesLedgerTest, OwedLifeGivenBackOrTaken)
{
    enum class Then { GIVE_BACK, DECLINE };
    struct Case {
        const char* what;
        int lives;
        bool unlimited;
        Then then;
        int livesAfter;
        platform::DateTime clockAfter;
        int attempts;
        bool zeroReported;
    };
    // Lives and clock are judged together: nine lives declined must end at 5, not 8, with the
    // clock at the decline, while three lives end at 2 and leave EARLIER alone.
    const Case cases[] = {
        {"five lives, moves bought: the clock back where it was", 5, false, Then::GIVE_BACK, 5, EARLIER, 0, false},
        {"five lives, declined: the clock runs from the decline", 5, false, Then::DECLINE, 4, DECLINED, 1, false},
        {"three lives, declined: the running clock is kept", 3, false, Then::DECLINE, 2, EARLIER, 1, false},
        {"one life, declined: out of lives", 1, false, Then::DECLINE, 0, EARLIER, 1, true},
        {"no lives left, declined: still none", 0, false, Then::DECLINE, 0, EARLIER, 1, true},
        {"unlimited at the opening, declined: no life", 5, true, Then::DECLINE, 5, EARLIER, 1, false},
        {"damaged file with nine lives, declined", 9, false, Then::DECLINE, 5, DECLINED, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile profile;
        profile.levelStats.resize(1000);
        profile.lives = c.lives;
        profile.loseLiveTimestamp = EARLIER;
        // The unlimited time ends at 12:10, so it still holds when the decline comes at 12:01.
        profile.unlimitedLivesTimestamp = c.unlimited ? OPENED.AddSeconds(600) : platform::DateTime();
        LivesLedger ledger;
        EXPECT_EQ(ledger.RecordOwedLife(profile, OPENED), c.unlimited);
        EXPECT_EQ(profile.loseLiveAtStart, !c.unlimited);
        if (!c.unlimited && c.lives >= 5) {
            EXPECT_EQ(profile.loseLiveTimestamp.Get(), OPENED); // the refill clock starts with the loss
        }
        bool zero = false;
        if (c.then == Then::GIVE_BACK) {
            ledger.GiveBack(profile);
        } else {
            zero = ledger.Take(profile, 14, ledger.infinityLives, DECLINED);
        }
        EXPECT_EQ(profile.lives, c.livesAfter);
        EXPECT_EQ(profile.loseLiveTimestamp.Get(), c.clockAfter);
        EXPECT_EQ(profile.levelStats[14].attempts, c.attempts);
        EXPECT_FALSE(profile.loseLiveAtStart);
        EXPECT_EQ(zero, c.zeroReported);
    }
}

TEST(LivesLedgerTest, AReopeningBeforeTheOutcomeKeepsTheFirstClock)
{
    Profile profile;
    profile.lives = 5;
    profile.loseLiveTimestamp = EARLIER;
    LivesLedger ledger;
    ledger.RecordOwedLife(profile, OPENED);
    // By now loseLiveTimestamp already reads OPENED. If this second record took that as the clock
    // to restore, GiveBack would end at OPENED instead of EARLIER.
    ledger.RecordOwedLife(profile, DECLINED); // back from the shop
    ledger.GiveBack(profile);
    EXPECT_EQ(profile.loseLiveTimestamp.Get(), EARLIER);
}

} // namespace
