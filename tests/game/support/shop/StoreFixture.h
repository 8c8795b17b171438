#pragma once
// Test support for the shop's windows: a flow fixture with the store stand-in over the data folder's
// ledger (approving at once, as headless runs do), the purchase manager listening to it and ready,
// the kits' replies delivered each frame, a window canvas with the information window, and every
// analytics record's text.

#include <string>
#include <vector>

#include "game/support/FlowFixture.h"
#include "game/shop/SpecialOffersList.h"
#include "platform/kit/KitScript.h"
#include "platform/store/StandInStore.h"

class WindowInfo;
namespace engine {
class GameObject;
}

namespace gametest {

class StoreFixture : public FlowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh store over the ledger and a fresh purchase manager; `ready` runs the frames until the
    // store has answered.
    void StartStore(bool ready = true);
    // Offer 1 as the current one: 500 coins, hammer 3, rainbow 2, 48 hours, withdrawn once bought.
    static SpecialOffer TheOffer();
    void MakeOfferCurrent(const SpecialOffer& offer);
    bool Recorded(const std::string& text) const;
    int ChargedInLedger() const;
    int ConsumedInLedger() const;

    std::shared_ptr<platform::kit::KitScript> script = std::make_shared<platform::kit::KitScript>();
    platform::store::StandInStore* store = nullptr;
    engine::GameObject* canvas = nullptr;
    WindowInfo* info = nullptr;
    std::vector<std::string> records;
};

} // namespace gametest
