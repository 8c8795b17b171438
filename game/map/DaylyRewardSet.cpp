/*
 * Turns the configured presents of a week into reward numbers the player can use now. Both getters
 * pass their rewards through CheckReward, which reads the current profile, so the same day can
 * give a different result after a level is passed or a life is lost.
 */
#include "game/map/DaylyRewardSet.h"

#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"

namespace {

// A level that is negative or beyond the recorded stats counts as not passed.
bool Passed(int level)
{
    const Profile& profile = ProfileManager::instance().profile;
    return level >= 0 && static_cast<size_t>(level) < profile.levelStats.size() &&
           profile.levelStats[static_cast<size_t>(level)].passed;
}

bool Unlocked(DAYLY_REWARD_TYPE powerup)
{
    return Passed(Constans::powerupAvailableOnLevel[static_cast<size_t>(ToInt(powerup))]);
}

} // namespace

int DaylyRewardSet::GetRewardForDay1To6(int day) const
{
    switch (day) {
    case 1: return CheckReward(ToInt(day1));
    case 2: return CheckReward(ToInt(day2));
    case 3: return CheckReward(ToInt(day3));
    case 4: return CheckReward(ToInt(day4));
    case 5: return CheckReward(ToInt(day5));
    case 6: return CheckReward(ToInt(day6));
    default: return ToInt(DAYLY_REWARD_TYPE::PWP_HAMMER);
    }
}

std::array<int, 3> DaylyRewardSet::GetRewardsForDay7() const
{
    return {CheckReward(ToInt(day7[0])), CheckReward(ToInt(day7[1])), CheckReward(ToInt(day7[2]))};
}

int DaylyRewardSet::CheckReward(int reward)
{
    using T = DAYLY_REWARD_TYPE;
    // Down the power-ups from the strongest: each stays when unlocked, else is tried as the next.
    for (T p : {T::PWP_RAINBOW, T::PWP_CLONNER, T::PWP_INFUSE, T::PWP_SHUFFLER}) {
        if (reward == ToInt(p)) {
            if (Unlocked(p))
                return reward;
            // Stepping down by one relies on the power-ups having consecutive enum values in the
            // loop's order. With rainbow and cloner locked and infuse unlocked, a rainbow becomes
            // a cloner, then an infuse, which is returned.
            reward = ToInt(p) - 1;
        }
    }
    if (reward == ToInt(T::PWP_HAMMER))
        return Unlocked(T::PWP_HAMMER) ? reward : ToInt(T::BOOSTER_MOVESx3);
    if (reward == ToInt(T::LIVEx1))
        return ProfileManager::instance().profile.lives < 5 ? reward : ToInt(T::COINSx5);
    return reward;
}
