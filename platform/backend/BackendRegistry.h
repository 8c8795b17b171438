#pragma once
// Where the game finds its backend kit; tests put a scripted kit in its place.

#include <memory>

#include "platform/backend/BackendKit.h"

namespace platform::backend {

// Responsibility: holds the one backend kit the game talks to (the stand-in unless replaced).
class BackendRegistry {
public:
    // The current kit; the stand-in (script "backend", the run's database) is made on first use.
    static BackendKit& Get();
    // Puts a kit in place and returns the previous one; with null the next Get() makes the stand-in.
    static std::unique_ptr<BackendKit> Set(std::unique_ptr<BackendKit> kit);
};

} // namespace platform::backend
