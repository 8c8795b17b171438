#include "game/support/shop/StoreFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/windows/level/NoticeWindows.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/kit/KitQueue.h"
#include "platform/kit/KitSystem.h"
#include "platform/store/StoreRegistry.h"

namespace gametest {

void StoreFixture::SetUp()
{
    FlowFixture::SetUp();
    platform::kit::KitQueue::Main().Clear();
    platform::kit::KitSystem::Install(*engine);
    // The tap captures this fixture, so TearDown must remove it before the fixture is destroyed.
    platform::analytics::AnalyticsJournal::SetTap([this](const std::string& text) { records.push_back(text); });
    script->SetLatency(2);
    Profile& profile = ProfileManager::instance().profile;
    profile.coins = 0;
    profile.powerups = {0, 0, 0, 0, 0};
    DatabaseManager::instance().transactions.ClearAll();
    MakePersistence();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
    info = WindowInfo::Build(canvas);
    StartStore();
}

void StoreFixture::TearDown()
{
    platform::analytics::AnalyticsJournal::SetTap({});
    // The manager goes before the store it was started on, which is dropped further down; `store`
    // must not be used after that.
    IAPManager::Reset();
    SpecialOffersManager::offersList.reset();
    DatabaseManager::instance().transactions.ClearAll();
    FlowFixture::TearDown();
    platform::store::StoreRegistry::Set(nullptr);
    platform::kit::KitQueue::Main().Clear();
}

void StoreFixture::StartStore(bool ready)
{
    IAPManager::Reset();
    auto s = std::make_unique<platform::store::StandInStore>(script);
    // Taken before the move, as the registry owns the store from the next line on.
    store = s.get();
    platform::store::StoreRegistry::Set(std::move(s));
    IAPManager::Init();
    if (ready) {
        // Four frames beyond the store's default start time leave room for its answer to be
        // delivered.
        engine->RunFrames(platform::store::StandInStore::DEFAULT_INIT_FRAMES + 4);
    }
}

SpecialOffer StoreFixture::TheOffer()
{
    SpecialOffer o;
    o.id = 1;
    o.productId = "com.velmora.zembarra.push1";
    o.productIdBase = "com.velmora.zembarra.push3";
    o.goldValue = 500;
    o.specialItems = {{1, 3}, {5, 2}};
    o.time = 48;
    o.discount = 60;
    o.headerNumber = 1;
    o.removeIfBought = true;
    return o;
}

void StoreFixture::MakeOfferCurrent(const SpecialOffer& offer)
{
    SpecialOffersManager::offersList = SpecialOffersList{1, {offer}};
    Profile& profile = ProfileManager::instance().profile;
    profile.specialOfferId = offer.id;
    // The timestamp is the offer's end, not its start: TheOffer ends 48 hours after `now`.
    profile.specialOfferTimestamp = now.AddHours(offer.time);
    profile.specialOfferBought = false;
}

bool StoreFixture::Recorded(const std::string& text) const
{
    for (const std::string& r : records) {
        // Matches any part of a record, so a short text may be found in an unrelated one.
        if (r.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int StoreFixture::ChargedInLedger() const
{
    int n = 0;
    for (const auto& e : store->Ledger()) {
        // Counts entries not yet consumed: three entries with one consumed give 2 here and 1 in
        // ConsumedInLedger.
        n += e.consumed ? 0 : 1;
    }
    return n;
}

int StoreFixture::ConsumedInLedger() const
{
    return static_cast<int>(store->Ledger().size()) - ChargedInLedger();
}

} // namespace gametest
