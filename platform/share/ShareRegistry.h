#pragma once
// Where the game finds its share sheet; tests put a recording one in its place.

#include <memory>

#include "platform/share/ShareSheet.h"

namespace platform::share {

// Responsibility: holds the one share sheet of the process (the desktop's unless replaced).
class ShareRegistry {
public:
    static ShareSheet& Get();
    // Puts a sheet in place and returns the previous one; null restores the default on next use.
    static std::unique_ptr<ShareSheet> Set(std::unique_ptr<ShareSheet> sheet);
};

} // namespace platform::share
