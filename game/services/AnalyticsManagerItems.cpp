// The facade's coins spent and items used. The continuity rows report 90 coins whatever was charged,
// so the figures stay comparable across price tests.
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsSinks.h"

using namespace analytics_sinks;

namespace {

// Sends one sale to both services. For "5Lives" that is a Gold sink of type "Continuity" and a
// payment with id "5Lives" and type "Continuity_5Lives".
void Continuity(const char* item)
{
    const std::string id = item;
    Design().ResourceEvent(analytics::ResourceFlowType::SINK, "Gold", 90.0f, "Continuity", id);
    Events().VirtualCurrencyPayment(id, "Continuity_" + id, 1, 90, "Gold");
}

} // namespace

void AnalyticsManager::LogBought5Lives(int /*levelId*/, const std::string& /*scene*/)
{
    Safely("Bought5Lives", [] { Continuity("5Lives"); });
}

void AnalyticsManager::LogBought5Moves(int /*levelId*/, bool /*gameOver*/)
{
    Safely("Bought5Moves", [] { Continuity("5Moves"); });
}

void AnalyticsManager::LogGetFree5Moves(int /*levelId*/)
{
    Safely("GetFree5Moves", [] {
        // Nothing is charged for these moves, so only the events go out, with no Gold sink and no
        // payment.
        Design().DesignEvent("GetFree5Moves");
        Events().CustomEvent("GetFree5Moves");
    });
}

void AnalyticsManager::LogBoughtPowerup(int /*levelId*/, const std::string& type, int count, int goldCount)
{
    Safely("BoughtPowerup", [&] {
        // goldCount is sent as the amount for the purchase and is not multiplied by count. The
        // cast to float is exact up to 16777216 coins.
        Design().ResourceEvent(analytics::ResourceFlowType::SINK, "Gold", static_cast<float>(goldCount), "Powerup",
                               type);
        // The prefix sits on the id here and the type stays plain; Continuity does the reverse and
        // puts its prefix on the type.
        Events().VirtualCurrencyPayment("Powerup_" + type, "Powerup", count, goldCount, "Gold");
    });
}

void AnalyticsManager::LogPowerupUse(int /*levelId*/, const std::string& type, int id)
{
    Safely("PowerupUse", [&] {
        // Only the id reaches this service, as the event's value; the type is carried by the event
        // below.
        Design().DesignEvent("PowerupUse", static_cast<float>(id));
        // The type is part of the name, so each type counts as an event of its own: type "Hammer"
        // gives "PowerupUse_Hammer".
        Events().CustomEvent("PowerupUse_" + type);
    });
}

void AnalyticsManager::LogBoughtBooster(const std::string& type, int count, int goldCount)
{
    Safely("BoughtBooster", [&] {
        Design().ResourceEvent(analytics::ResourceFlowType::SINK, "Gold", static_cast<float>(goldCount), "Booster",
                               type);
        Events().VirtualCurrencyPayment("Booster_" + type, "Booster", count, goldCount, "Gold");
    });
}

void AnalyticsManager::LogBoosterUse(int /*levelId*/, const std::string& type, int id)
{
    Safely("BoosterUse", [&] {
        Design().DesignEvent("BoosterUse", static_cast<float>(id));
        Events().CustomEvent("BoosterUse_" + type);
    });
}

void AnalyticsManager::LogPhotoWasTaken(int animalId, int /*highestLevel*/, int starsCount)
{
    Safely("PhotoWasTaken", [&] {
        Design().DesignEvent("PhotoWasTaken", static_cast<float>(animalId));
        // Uses the same "StarsTurnover" type as the stars source in LogLevelCompleted, so stars
        // earned and stars spent can be set against each other.
        Design().ResourceEvent(analytics::ResourceFlowType::SINK, "Stars", static_cast<float>(starsCount),
                               "StarsTurnover", "Animal");
    });
}
