/*
 * Builds the pop-up, fills it from the current offer and carries one purchase through to its
 * result. Prepare must return true before the window is opened, because Build leaves the texts
 * empty and OnOpening logs the offer id that Prepare stored. A tap on the buy button records the
 * awaited product id; the store's events are matched against it and only set purchaseResult.
 * WindowUpdate acts on that value once the wait panel is inactive: success sends the item pictures
 * flying, failure opens the information window, and both close this one.
 */
#include "game/shop/WindowSpecialOffer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/WaitPanel.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopArt.h"
#include "game/shop/ShopModel.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/shop/WindowShop.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/NoticeWindows.h"

using engine::GameObject;

namespace {

// Does nothing when no label is found, so callers can pass a reference's object without checking
// it first.
void SetText(GameObject* o, const std::string& text)
{
    if (engine::TextLabel* label = WindowParts::LabelOf(o)) {
        label->text = text;
    }
}

} // namespace

WindowSpecialOffer* WindowSpecialOffer::Build(GameObject* canvas)
{
    ShopArt::Register();
    // Fly later instantiates the flying item from its template, so the template is registered
    // along with the window.
    SpecialOfferPupupItemFly::RegisterTemplates();
    GameObject* window = WindowParts::Frame(canvas, "WindowSpecialOffer", {0.05f, 0.24f}, {0.95f, 0.76f});
    GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowSpecialOffer>();
    w->SetArea(area, {0.05f, 0.24f}, {0.95f, 0.76f}, {0.2f, 0.06f}, {0.8f, 0.94f});
    w->headerText = WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, "")->GetGameObject();

    GameObject* ribbon = WindowParts::Box(area, "Discount", {0.02f, 0.74f}, {0.3f, 0.86f});
    ribbon->AddComponent<engine::Image>(ShopArt::RIBBON)->borderScale = 0.6f;
    engine::TextLabel* discountLabel =
        WindowParts::Label(ribbon, "Text", "", WindowParts::TEXT_SIZE, {0.05f, 0.05f}, {0.95f, 0.95f}, engine::Color::White());
    discountLabel->outlineWidth = 0.08f;
    w->discount = discountLabel->GetGameObject();
    w->timer = WindowParts::Label(area, "Timer", "", WindowParts::TEXT_SIZE, {0.55f, 0.74f}, {0.95f, 0.86f})->GetGameObject();

    GameObject* row = WindowParts::Box(area, "Items", {0.04f, 0.34f}, {0.96f, 0.74f});
    for (size_t s = 0; s < 3; ++s) {
        // Each slot starts as wide as the whole row. Prepare later moves only the x anchors, so
        // the full height set here stays.
        GameObject* slot = WindowParts::Box(row, fmt::format("Item{}", s), {0, 0}, {1, 1});
        w->specialOfferItems[s] = slot;
        w->specialOfferItemsImages[s] =
            WindowParts::Picture(slot, "Image", ShopArt::ItemIcon(0), {0.1f, 0.3f}, {0.9f, 1})->GetGameObject();
        w->specialOfferItemsTexts[s] =
            WindowParts::Label(slot, "Text", "", WindowParts::TEXT_SIZE, {0, 0}, {1, 0.3f})->GetGameObject();
    }
    w->noAdsIcon = WindowParts::Picture(area, "NoAds", ShopArt::NO_ADS, {0.78f, 0.07f}, {0.95f, 0.23f})->GetGameObject();

    GameObject* old = WindowParts::Box(area, "OldPrice", {0.3f, 0.25f}, {0.7f, 0.34f});
    w->oldPrice = WindowParts::Label(old, "Text", "", WindowParts::TEXT_SIZE, {0, 0}, {1, 1},
                                     engine::Color::FromBytes(140, 140, 150))
                      ->GetGameObject();
    GameObject* strike = WindowParts::Box(old, "Strike", {0.2f, 0.45f}, {0.8f, 0.55f});
    auto* line = strike->AddComponent<engine::Image>("white");
    line->color = engine::Color::FromBytes(220, 60, 60);
    line->raycastTarget = false;

    auto* buy = WindowParts::TextButton(area, "Buy", WindowArt::BUTTON_GREEN, "", {0.25f, 0.06f}, {0.75f, 0.24f},
                                        [w] { w->BuiClicked(); });
    // The button's own caption serves as the price label. It is built empty and Prepare writes the
    // store price into it.
    w->price = buy->GetGameObject()->FindChild("Text");
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    w->waitPanel = WaitPanel::Build(window)->GetGameObject();
    return w;
}

bool WindowSpecialOffer::Prepare()
{
    IAPManager* iap = IAPManager::instance();
    if (iap == nullptr || !iap->IsReady() || !SpecialOffersManager::ShuldShowActOffer()) {
        return false;
    }
    const SpecialOffer* offer = SpecialOffersManager::ActOffer();
    if (offer == nullptr) {
        return false;
    }
    // Only the id and the end date are kept from the offer here; BuiClicked asks for the current
    // offer again instead of holding this pointer.
    offerId = offer->id;
    endDate = SpecialOffersManager::OfferEndTimestamp();
    per = {};
    const size_t n = offer->specialItems.size();
    WindowParts::Show(specialOfferItems[0].Get(), true);
    WindowParts::Show(specialOfferItems[1].Get(), n != 0);
    WindowParts::Show(specialOfferItems[2].Get(), n == 2);
    // Fly deactivates the pictures it launches, so they must be switched on again before the
    // window shows another offer.
    for (auto& image : specialOfferItemsImages) {
        WindowParts::Show(image.Get(), true);
    }
    auto fill = [this](size_t s, int icon, int amount) {
        if (auto* image = specialOfferItemsImages[s].Get() != nullptr
                              ? specialOfferItemsImages[s].Get()->GetComponent<engine::Image>()
                              : nullptr) {
            image->sprite = ShopArt::ItemIcon(icon);
        }
        SetText(specialOfferItemsTexts[s].Get(), std::to_string(amount));
    };
    // Coins take the last visible slot: slot 0 with no special items, slot 1 with one, slot 2 with
    // two. With more than two items the coins go to slot 1 and only the first item is shown beside
    // them.
    const size_t coinsSlot = n <= 2 ? n : 1;
    fill(coinsSlot, ShopModel::COINS_ICON, offer->goldValue);
    if (n >= 1) {
        fill(0, offer->specialItems[0].item, offer->specialItems[0].value);
    }
    if (n == 2) {
        fill(1, offer->specialItems[1].item, offer->specialItems[1].value);
    }
    // Anchors are fractions of the row's width, so a slot keeps its share of the row at any screen
    // size.
    auto anchor = [this](size_t s, float x0, float x1) {
        if (auto* rect = specialOfferItems[s].Get() != nullptr
                             ? specialOfferItems[s].Get()->GetComponent<engine::RectTransform>()
                             : nullptr) {
            rect->anchorMin.x = x0;
            rect->anchorMax.x = x1;
        }
    };
    // Every visible slot is a third of the row wide. Three fill it edge to edge and a single one
    // sits in the middle third. Two leave 0.125 free at each side and about 0.083 between them.
    if (n == 2) {
        anchor(0, 0, 1.0f / 3);
        anchor(1, 1.0f / 3, 2.0f / 3);
        anchor(2, 2.0f / 3, 1);
    } else if (n == 0) {
        anchor(0, 1.0f / 3, 2.0f / 3);
    } else {
        anchor(0, 0.125f, 0.45833334f);
        anchor(1, 0.5416667f, 0.87500006f);
    }
    SetText(price.Get(), IAPManager::GetProductPrice(offer->productId));
    SetText(oldPrice.Get(), IAPManager::GetProductPrice(offer->productIdBase));
    SetText(discount.Get(), fmt::format("{}%", offer->discount));
    // The coins slot is the last one in use, so its index plus one is the number of visible slots:
    // two special items give 2 + 1 = 3. Fly relies on this count.
    allItemsCount = static_cast<int>(coinsSlot) + 1;
    SetText(headerText.Get(), WindowParts::Text(SpecialOfferTexts::Header(offer->headerNumber)));
    WindowParts::Show(noAdsIcon.Get(), offer->removeAds);
    return true;
}

void WindowSpecialOffer::OnOpening()
{
    // Dropping old subscriptions first keeps a repeated opening from handling each store event
    // twice.
    Unsubscribe();
    if (IAPManager* iap = IAPManager::instance()) {
        onSuccess = iap->ActionOnPurchaseSuccess.Subscribe(this, [this](const std::string& id) { OnPurchaseSuccess(id); });
        onFailure = iap->ActionOnPurchaseFailed.Subscribe(this, [this](const std::string& id) { OnPurchaseFailed(id); });
    }
    // State from an earlier showing is cleared, or WindowUpdate could act on an old result as soon
    // as the window opens.
    purchaseResult = 0;
    bought = false;
    awaited.clear();
    countdown.Reset();
    UpdateTimer();
    WindowParts::Show(waitPanel.Get(), false);
    AnalyticsManager::LogSpecialOfferPopupShow(std::to_string(offerId));
}

void WindowSpecialOffer::OnClosing() { Unsubscribe(); }

void WindowSpecialOffer::OnClosed() { Unsubscribe(); }

void WindowSpecialOffer::Unsubscribe()
{
    if (IAPManager* iap = IAPManager::instance()) {
        iap->ActionOnPurchaseSuccess.Unsubscribe(onSuccess);
        iap->ActionOnPurchaseFailed.Unsubscribe(onFailure);
    }
    // The handles are emptied even when there is no manager, so the repeated calls from opening,
    // closing and closed never reuse an old subscription.
    onSuccess = {};
    onFailure = {};
}

void WindowSpecialOffer::UpdateTimer()
{
    // The label is rewritten only when Tick returns true, not on each frame.
    if (countdown.Tick(endDate)) {
        SetText(timer.Get(), countdown.Text());
    }
}

void WindowSpecialOffer::BuiClicked()
{
    PlayButtonSound();
    // A tap during the fade-out would start a purchase that the closing window no longer hears.
    if (!Acts() || !awaited.empty()) {
        return;
    }
    WindowParts::Show(waitPanel.Get(), true);
    AnalyticsManager::LogSpecialOfferPopupBuyTapped(std::to_string(offerId));
    const SpecialOffer* offer = SpecialOffersManager::ActOffer();
    IAPManager* iap = IAPManager::instance();
    // A purchase that cannot start raises no wait for an event: the panel is hidden directly and
    // result 2 makes WindowUpdate report the failure.
    if (offer == nullptr || iap == nullptr || !iap->Buy(OFFER_ID::SPECIAL_OFFER)) {
        WindowParts::Show(waitPanel.Get(), false);
        purchaseResult = 2;
        return;
    }
    // From here until a matching event arrives, further taps on the buy button are ignored.
    awaited = offer->productId;
}

void WindowSpecialOffer::OnPurchaseSuccess(const std::string& productId)
{
    // A purchase delivered again from an earlier run is not this window's.
    if (awaited.empty() || productId != awaited) {
        return;
    }
    // Clearing the id ends the wait, so a second event for the same product is ignored.
    awaited.clear();
    if (auto* panel = waitPanel.Get() != nullptr ? waitPanel.Get()->GetComponent<WaitPanel>() : nullptr) {
        panel->Close();
    }
    // purchaseResult is 0 for nothing pending, 1 for bought and 2 for failed.
    purchaseResult = 1;
}

void WindowSpecialOffer::OnPurchaseFailed(const std::string& productId)
{
    // Failures of other products are ignored, so they cannot end the wait for this one.
    if (awaited.empty() || productId != awaited) {
        return;
    }
    awaited.clear();
    if (auto* panel = waitPanel.Get() != nullptr ? waitPanel.Get()->GetComponent<WaitPanel>() : nullptr) {
        panel->Close();
    }
    purchaseResult = 2;
}

void WindowSpecialOffer::WindowUpdate()
{
    if (IAPManager* iap = IAPManager::instance()) {
        iap->ConfirmSavedPurchases();
    }
    UpdateTimer();
    GameObject* wait = waitPanel.Get();
    // The result is held back while the wait panel is still active. A missing panel counts as
    // finished, so the result cannot get stuck.
    if (purchaseResult > 0 && (wait == nullptr || !wait->ActiveSelf())) {
        if (purchaseResult == 1) {
            bought = true;
            // Fly runs before Close because it reads the positions and sprites of pictures in this
            // window.
            Fly();
            Close();
        } else {
            GameObject* info = infoWindow.Get();
            if (auto* w = info != nullptr ? info->GetComponent<WindowInfo>() : nullptr) {
                w->SetText(WindowParts::Text(WindowShop::FAILURE_TEXT));
            }
            WindowBase::Open(info);
            Close();
        }
        // Resetting the result makes each one act once, even if updates continue while the window
        // closes.
        purchaseResult = 0;
    }
}

void WindowSpecialOffer::Fly()
{
    engine::Camera* camera = mainCamera != nullptr ? mainCamera : engine::Camera::Main();
    // Slots beyond allItemsCount are hidden and have nothing to launch; the bound of 3 guards the
    // array.
    for (int i = 0; i < allItemsCount && i < 3; ++i) {
        GameObject* image = specialOfferItemsImages[static_cast<size_t>(i)].Get();
        auto* rect = image != nullptr ? image->GetComponent<engine::RectTransform>() : nullptr;
        auto* picture = image != nullptr ? image->GetComponent<engine::Image>() : nullptr;
        if (rect == nullptr || picture == nullptr) {
            continue;
        }
        engine::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        engine::Vec3 centre = rect->WorldCenter();
        engine::Vec3 position = centre;
        // Corners 0 and 1 are the lower and upper ends of the left edge, so their y difference is
        // the picture's height.
        float height = corners[1].y - corners[0].y;
        if (camera != nullptr) {
            // The slot is on a screen-space canvas: its place and height in the camera's world.
            const float depth = camera->GetTransform().Position().z + 10.0f;
            position = camera->ScreenToWorldPoint({centre.x, centre.y, depth});
            height = camera->ScreenToWorldPoint({corners[1].x, corners[1].y, depth}).y -
                     camera->ScreenToWorldPoint({corners[0].x, corners[0].y, depth}).y;
        }
        GameObject* parent = camera != nullptr ? camera->GetGameObject() : nullptr;
        GameObject* flying = engine::Instantiate(SpecialOfferPupupItemFly::TEMPLATE, position, parent);
        auto* fly = flying != nullptr ? flying->GetComponent<SpecialOfferPupupItemFly>() : nullptr;
        if (fly != nullptr) {
            fly->target = coinsIconPosition;
            fly->guiMode = mapGuiMode;
            // The last argument falls by 125 per slot: three items get 250, 125 and 0, so the
            // coins in the last slot get 0.
            fly->Set(picture->sprite, height * 0.8064516f, (allItemsCount - 1 - i) * 125);
        }
        // The picture is hidden once its sprite has been handed over, so the item is not seen both
        // in the slot and in flight.
        image->SetActive(false);
    }
}

void WindowSpecialOffer::CloseClicked()
{
    // Taps are ignored when the window does not accept actions, so a second tap cannot close it
    // again or repeat the sound.
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}
