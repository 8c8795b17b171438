#include "game/services/AnalyticsProfileManager.h"

AnalyticsProfileManager& AnalyticsProfileManager::instance()
{
    static AnalyticsProfileManager manager;
    return manager;
}

void AnalyticsProfileManager::Save()
{
    if (saveHook) {
        saveHook(profile);
    }
}
