/*
 * Turns the gap between an offer's end and the clock into whole seconds, then into text that is
 * rebuilt only when that number changes.
 */
#include "game/shop/OfferCountdown.h"

#include <climits>

#include <fmt/format.h>

int OfferCountdown::SecondsLeft(platform::DateTime end, platform::DateTime now)
{
    const int64_t ticks = end.Ticks() - now.Ticks();
    if (ticks <= 0) {
        return 0;
    }
    const int64_t seconds = ticks / platform::TimeSpan::TICKS_PER_SECOND;
    return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

std::string OfferCountdown::Format(int seconds)
{
    if (seconds < 0) {
        seconds = 0;
    }
    // Hours are not wrapped at a day: 90061 seconds give 25:01:01.
    return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool OfferCountdown::Tick(platform::DateTime end, platform::DateTime now)
{
    const int left = SecondsLeft(end, now);
    // Reset leaves -1, which SecondsLeft never returns, so even 0 redraws.
    if (left == shown) {
        return false;
    }
    shown = left;
    text = Format(left);
    return true;
}
