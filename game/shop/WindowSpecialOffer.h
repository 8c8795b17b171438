#pragma once
// WindowSpecialOffer: the current special offer as a pop-up on the map: its coins and items, store
// price and crossed-out comparison price, discount, title, no-ads badge and countdown, and a buy
// button. After a purchase the items fly to the map's coin counter and the window closes; a failure
// is told in the information window.

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shop/OfferCountdown.h"
#include "game/shop/SpecialOfferPupupItemFly.h"
#include "game/windows/WindowBase.h"
#include "platform/clock/DateTime.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// Responsibility: shows the current offer and sells it.
class WindowSpecialOffer : public WindowBase {
public:
    static WindowSpecialOffer* Build(engine::GameObject* canvas);

    // Fills the window from the current offer; false, changing nothing, when the store is not ready
    // or no offer is to be shown. Callers open the window only on true.
    bool Prepare();
    void BuiClicked();
    void CloseClicked();
    void OnPurchaseSuccess(const std::string& productId);
    void OnPurchaseFailed(const std::string& productId);

    std::array<engine::Ref<engine::GameObject>, 3> specialOfferItems, specialOfferItemsImages, specialOfferItemsTexts;
    engine::Ref<engine::GameObject> noAdsIcon, price, oldPrice, discount, timer, headerText;
    engine::Ref<engine::GameObject> waitPanel, infoWindow;
    // Where the flying items land and the map's layout; set by the map scene. Without a target the
    // items do not fly.
    SpecialOfferPupupItemFly::Target coinsIconPosition;
    SpecialOfferPupupItemFly::Mode mapGuiMode;
    engine::Camera* mainCamera = nullptr;

    int AllItemsCount() const { return allItemsCount; }
    bool Bought() const { return bought; }
    int OfferId() const { return offerId; }
    std::string TypeName() const override { return "WindowSpecialOffer"; }

protected:
    void OnOpening() override;
    void OnClosing() override;
    void OnClosed() override;
    void WindowUpdate() override;

private:
    void UpdateTimer();
    void Unsubscribe();
    void Fly();

    OfferCountdown countdown;
    platform::DateTime endDate;
    bool bought = false;
    int purchaseResult = 0;
    int allItemsCount = 0;
    int offerId = 0;
    std::array<float, 3> per{};
    std::string awaited;
    engine::Subscription onSuccess, onFailure;
};
