#pragma once
// Where the game finds its link opener; tests put a recording one in its place.

#include <memory>

#include "platform/links/LinkOpener.h"

namespace platform::links {

// Responsibility: holds the one link opener of the process (the desktop's unless replaced).
class LinkRegistry {
public:
    static LinkOpener& Get();
    // Puts an opener in place and returns the previous one; null restores the default on next use.
    static std::unique_ptr<LinkOpener> Set(std::unique_ptr<LinkOpener> opener);
};

} // namespace platform::links
