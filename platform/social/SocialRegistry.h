#pragma once
// Where the game finds its social-network kit; tests put a scripted kit in its place.

#include <memory>

#include "platform/social/SocialKit.h"

namespace platform::social {

// Responsibility: holds the one social-network kit of the game (the stand-in unless replaced).
class SocialRegistry {
public:
    // The current kit; the stand-in (script "social") is made on first use.
    static SocialKit& Get();
    // Puts a kit in place and returns the previous one; with null the next Get() makes the stand-in.
    static std::unique_ptr<SocialKit> Set(std::unique_ptr<SocialKit> kit);
};

} // namespace platform::social
