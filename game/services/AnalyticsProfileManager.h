#pragma once
// AnalyticsProfileManager: the one owner of the analytics profile.

#include <functional>

#include "game/services/AnalyticsProfile.h"

// Responsibility: holds the analytics profile and has it saved after each change.
class AnalyticsProfileManager {
public:
    static AnalyticsProfileManager& instance();

    AnalyticsProfile profile;

    // Stores the analytics profile through the save hook (none: it stays in memory).
    void Save();
    // Where a save goes: set by the owner of the analytics save file (tests count saves here).
    std::function<void(const AnalyticsProfile&)> saveHook;

private:
    AnalyticsProfileManager() = default;
};
