#pragma once
// Where the game finds its advertising kit; tests put a scripted one in its place.

#include <memory>

#include "platform/ads/AdsKit.h"

namespace platform::ads {

// Responsibility: holds the one advertising kit of the process (the stand-in unless replaced).
class AdsRegistry {
public:
    static AdsKit& Get();
    // Puts a kit in place and returns the previous one; null makes the stand-in again on next use.
    static std::unique_ptr<AdsKit> Set(std::unique_ptr<AdsKit> kit);
    // The kit if one was made, else null (the window's ad panel looks without making one).
    static AdsKit* Current();
};

} // namespace platform::ads
