#pragma once
// Where the game finds its analytics kit; tests put a scripted kit in its place.

#include <memory>

#include "platform/analytics/AnalyticsKit.h"

namespace platform::analytics {

// Responsibility: holds the one analytics kit the game reports to (the stand-in unless replaced).
class AnalyticsRegistry {
public:
    // The current kit; the recording stand-in is made on first use.
    static AnalyticsKit& Get();
    // Puts a kit in place and returns the previous one; null restores the stand-in.
    static std::unique_ptr<AnalyticsKit> Set(std::unique_ptr<AnalyticsKit> kit);
};

} // namespace platform::analytics
