#pragma once
// Where the game finds its purchase store; tests put a scripted one in its place.

#include <memory>

#include "platform/store/StoreKit.h"

namespace platform::store {

// Responsibility: holds the one purchase store of the process (the stand-in unless replaced).
class StoreRegistry {
public:
    static StoreKit& Get();
    // Puts a store in place and returns the previous one; null makes the stand-in again on next use.
    static std::unique_ptr<StoreKit> Set(std::unique_ptr<StoreKit> kit);
    // The store if one was made, else null (the window's panel looks without making one).
    static StoreKit* Current();
};

} // namespace platform::store
