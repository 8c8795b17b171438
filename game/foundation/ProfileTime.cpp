/*
 * Returns the system clock's time as local wall time in 100 ns ticks.
 */
#include "game/foundation/ProfileTime.h"

#include <chrono>
#include <ctime>

DateTime LocalNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Microseconds times 10 give ticks; an offset of 3600 s adds 36000000000.
    const int64_t unixTicks =
        duration_cast<microseconds>(now.time_since_epoch()).count() * 10 + static_cast<int64_t>(local.tm_gmtoff) * 10000000;
    return DateTime{621355968000000000LL + unixTicks, DateTime::LOCAL};
}
