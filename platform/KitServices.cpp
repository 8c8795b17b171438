#include "platform/KitServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/ads/StandInAdsScreen.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/http/HttpSystem.h"
#include "platform/kit/KitSystem.h"
#include "platform/notifications/NotificationsSystem.h"
#include "platform/store/StandInStorePanel.h"

namespace platform {

namespace {

// Says at the end of a run where the analytics events went.
class JournalReport : public engine::EngineSystem {
public:
    void Shutdown() override
    {
        engine::log::Info("Analytics journal: {} of {} events written to {}", analytics::AnalyticsJournal::Written(),
                          analytics::AnalyticsJournal::Reported(), analytics::AnalyticsJournal::File().string());
    }
};

} // namespace

void KitServices::Install(engine::Engine& engine)
{
    kit::KitSystem::Install(engine);
    if (engine.GetSystem<http::HttpSystem>() == nullptr) {
        engine.AddSystem(std::make_unique<http::HttpSystem>());
    }
    if (engine.GetSystem<notifications::NotificationsSystem>() == nullptr) {
        engine.AddSystem(std::make_unique<notifications::NotificationsSystem>());
    }
    if (engine.GetSystem<JournalReport>() == nullptr) {
        engine.AddSystem(std::make_unique<JournalReport>());
        analytics::AnalyticsJournal::Open(analytics::AnalyticsJournal::DefaultFile());
    }
    if (engine.Renderer() != nullptr) {
        // The stand-ins' own screens (a window asks the player; headless runs decide by script).
        store::StandInStorePanel::Create();
        ads::StandInAdsScreen::Create();
    }
}

} // namespace platform
