#pragma once
// WindowShop: the one shop of the game, in the map and in the level. Tab 0 sells coin packs for real
// money with the current special offer on top, tabs 1 and 2 sell boosters and power-ups for coins,
// tab 3 holds the amulets panel. It opens over a window that sent the player for coins (or over the
// open windows, from the overlay's shop button), which it reopens when it is closed. What it decides
// lives in ShopModel; the window shows it.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shop/OfferCountdown.h"
#include "game/shop/ShopModel.h"
#include "game/windows/BackWindow.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class ScrollView;
} // namespace engine

class SpecialOffer;

// Responsibility: the shop's tabs, purchases, bought pop-ups and the window it hands the screen back to.
class WindowShop : public WindowBase {
public:
    static constexpr const char* BOUGHT_CLIP = "shopBoughtPopup";
    static constexpr float BOUGHT_SECONDS = 0.8f;
    static constexpr const char* FAILURE_TEXT = "Purchase Failed. Please check your Internet connection and try again.";

    // The shop template under a window canvas, inactive.
    static WindowShop* Build(engine::GameObject* canvas);

    // Remembers the window object to reopen when the shop closes (the last one wins).
    void SetBackWindow(engine::GameObject* window) { backWindow.Set(window); }
    engine::GameObject* BackWindow() const { return backWindow.Get(); }

    // Buttons. Real money: 1-6 the rows, 7 and 8 the boxes, 9 the offer block.
    void GetCoinsClicked(int offerNumber);
    void BoosterOfferClicked(int offer) { PowerupBoosterOfferClicked(ShopModel::BOOSTERS, offer); }
    void PowerupOfferClicked(int offer) { PowerupBoosterOfferClicked(ShopModel::POWERUPS, offer); }
    void TabClicked(int number);
    // The close button: the shop closes and the back window, if any, opens again.
    void CloseClicked();

    // The purchase manager's events while the window is open.
    void OnPurchaseSuccess(const std::string& productId);
    void OnPurchaseFailed(const std::string& productId);

    int ActiveTab() const { return activeTab; }
    bool StoreError() const { return storeError; }
    bool IsSpecialOffer() const { return isSpecialOffer; }
    bool PopupInProgress() const { return boughtPopupAnimationInProgress; }
    const ShopModel& Model() const { return model; }

    // In the level scene: refreshes the level's power-up buttons after a purchase.
    std::function<void()> powerupButtonsRefresh;

    engine::Ref<engine::GameObject> coinsText; // actualCoins
    std::array<engine::Ref<engine::GameObject>, 4> tabs, tabsC;
    engine::Ref<engine::GameObject> waitPanel, infoWindow, raycastBlocker;
    engine::Ref<engine::GameObject> boughtPopup, boughtPopupImage, boughtPopupText;
    engine::Ref<engine::GameObject> coinsOffersPanel, coinsScrollViewContent, specialOffer, standardOffers, errorText;
    engine::ScrollView* coinsScrollView = nullptr;
    std::array<engine::Ref<engine::GameObject>, 6> standardRowsValues, standardRowsPrices;
    std::array<engine::Ref<engine::GameObject>, 2> standardBoxValues, standardBoxPrices;
    std::array<engine::Ref<engine::GameObject>, 3> specialOfferItems;
    std::array<engine::Ref<engine::GameObject>, 7> noAdsIcons;
    engine::Ref<engine::GameObject> specialOfferPrice, specialOfferHeaderText, specialOfferTimer;
    engine::Ref<engine::GameObject> specialOfferTimerContainer, specialOfferExpired;
    engine::Ref<engine::GameObject> boostersPanel, powerupsPanel, amuletsPanel;
    engine::ScrollView* boostersScrollView = nullptr;
    engine::ScrollView* powerupsScrollView = nullptr;
    std::array<engine::Ref<engine::GameObject>, 9> boosterCounters, boosterPrices, boosterDiscounts;
    std::array<engine::Ref<engine::GameObject>, 15> powerupCounters, powerupPrices, powerupDiscounts;

    std::string TypeName() const override { return "WindowShop"; }

protected:
    void OnOpening() override;
    void OnClosing() override;
    void WindowUpdate() override;
    void LateUpdate() override;

private:
    void PowerupBoosterOfferClicked(int section, int offer);
    void SetActiveTab(int number);
    void UpdateActualCoinsText();
    void PrepareOffers();
    void PrepareSpecialOffer(const SpecialOffer& offer);
    void UpdateSpeciaOfferTimer();
    void PreparePacks(int section);
    void HideSpecialOffer();
    void ShowPopup(ShopModel::Popup popup);
    void ShowResult();
    void Subscribe();
    void Unsubscribe();
    void RefreshPowerupButtons();

    class BackWindow backWindow;
    ShopModel model;
    OfferCountdown countdown;
    int coins = -1;
    int activeTab = 0;
    bool storeError = false;
    bool isSpecialOffer = false;
    bool boughtPopupAnimationInProgress = false;
    std::array<bool, 3> scrollReset{};
    engine::Subscription onSuccess, onFailure;
};
