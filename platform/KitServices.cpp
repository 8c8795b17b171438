#include "platform/KitServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/ads/StandInAdsScreen.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/http/HttpSystem.h"
#include "platform/kit/KitSystem.h"
#include "platform/notifications/NotificationsSystem.h"
#include "platform/social/SocialRegistry.h"
#include "platform/social/StandInSocialNetwork.h"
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
        // The social network's app events are analytics too: they go to the same journal.
        if (auto* standIn = dynamic_cast<social::StandInSocialNetwork*>(&social::SocialRegistry::Get())) {
            standIn->SetAppEventSink([](const social::StandInSocialNetwork::AppEvent& e) {
                nlohmann::json fields{{"name", e.name}, {"params", e.parameters}};
                if (e.valueToSum) {
                    fields["valueToSum"] = *e.valueToSum;
                }
                analytics::AnalyticsJournal::Append("social", "appEvent", fields);
            });
        }
    }
    if (engine.Renderer() != nullptr) {
        // The stand-ins' own screens (a window asks the player; headless runs decide by script).
        store::StandInStorePanel::Create();
        ads::StandInAdsScreen::Create();
    }
}

} // namespace platform
