/*
 * Runs the shop: gold packs and a timed special offer paid through the store, boosters and
 * power-ups paid in coins. Build makes the object tree, and OnOpening refills it from the store,
 * the profile and the price table. A store purchase goes from GetCoinsClicked to the IAP manager,
 * whose answer returns through the subscribed handlers to the model; WindowUpdate collects the
 * result once the wait panel has gone and shows pop-ups one after another. Coin purchases finish
 * within the click. The handlers are dropped on closing, so a store purchase must not start after
 * that begins.
 */
#include "game/shop/WindowShop.h"

#include <fmt/format.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/WaitPanel.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopArt.h"
#include "game/shop/SpecialOffersManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/level/NoticeWindows.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// In tab order, which is also the number TabClicked receives: 0 for coins up to 3 for amulets.
constexpr const char* TAB_NAMES[4] = {"Coins", "Boosters", "Power-ups", "Amulets"};
constexpr const char* BOOSTER_NAMES[3] = {"Extra Moves", "Liners", "Bombs"};
constexpr const char* POWERUP_NAMES[5] = {"Hammer", "Shuffler", "Infuse", "Clonner", "Rainbow"};
const engine::Color DARK = engine::Color::FromBytes(38, 50, 72);

// Without a persistence object the scene is reported as an empty name; LevelNumber falls back to 0
// in the same way.
std::string SceneName()
{
    return PersistenceObject::instance != nullptr ? PersistenceObject::instance->actualScene : std::string();
}

int LevelNumber() { return PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0; }

void SetText(GameObject* o, const std::string& text)
{
    if (engine::TextLabel* label = WindowParts::LabelOf(o)) {
        label->text = text;
    }
}

// A label on a child named "Text" of the object, or on the object itself.
void SetChildText(GameObject* o, const std::string& text)
{
    if (o == nullptr) {
        return;
    }
    GameObject* child = o->FindChild("Text");
    SetText(child != nullptr ? child : o, text);
}

// Builds a vertically scrolling page inside the panel and hands its content object back through
// the last parameter. The content hangs from the view's top edge, is as wide as the view and gets
// its height from that width, so children placed by fractions keep their proportions whatever the
// width.
engine::ScrollView* Scroll(GameObject* panel, const std::string& name, float aspect, GameObject*& content)
{
    GameObject* view = WindowParts::Box(panel, name, {0, 0}, {1, 1});
    view->AddComponent<engine::RectMask>();
    view->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    content = GameObject::Create("Content", view);
    auto* rect = content->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    // The height of 800 is a starting value; the fitter below derives the real one from the width.
    rect->sizeDelta = {0, 800};
    auto* fitter = content->AddComponent<engine::RatioFitter>();
    fitter->mode = engine::AspectMode::WIDTH_CONTROLS_HEIGHT;
    fitter->aspectRatio = aspect;
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->content = rect;
    return scroll;
}

// A button with a price caption; returns the caption's object.
GameObject* PriceButton(GameObject* parent, const std::string& name, Vec2 min, Vec2 max, std::function<void()> onClick)
{
    // The caption starts empty because the prices are filled in at opening: PrepareOffers and
    // PreparePacks write to the returned label object.
    engine::Button* button = WindowParts::TextButton(parent, name, WindowArt::BUTTON_GREEN, "", min, max, std::move(onClick));
    return button->GetGameObject()->FindChild("Text");
}

GameObject* NoAds(GameObject* parent, Vec2 min, Vec2 max)
{
    return WindowParts::Picture(parent, "NoAds", ShopArt::NO_ADS, min, max)->GetGameObject();
}

} // namespace

WindowShop* WindowShop::Build(GameObject* canvas)
{
    ShopArt::Register();
    GameObject* window = WindowParts::Frame(canvas, "WindowShop", {0.03f, 0.08f}, {0.97f, 0.9f});
    GameObject* area = WindowParts::Area(window);
    auto* shop = window->AddComponent<WindowShop>();
    shop->SetArea(area, {0.03f, 0.08f}, {0.97f, 0.9f}, {0.2f, 0.03f}, {0.8f, 0.97f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Shop"));

    GameObject* inset = WindowParts::Box(area, "Coins", {0.3f, 0.81f}, {0.7f, 0.87f});
    inset->AddComponent<engine::Image>(WindowArt::INSET)->borderScale = 0.6f;
    shop->coinsText =
        WindowParts::Label(inset, "CoinsText", "", WindowParts::TEXT_SIZE, {0.05f, 0.1f}, {0.95f, 0.9f})->GetGameObject();

    // The tabs: each in its plain and its selected look, side by side.
    for (int i = 0; i < 4; ++i) {
        // Tabs start 0.23 apart and are 0.22 wide, which leaves a gap of 0.01; the fourth spans
        // 0.73 to 0.95.
        const float x0 = 0.04f + 0.23f * static_cast<float>(i);
        const Vec2 min{x0, 0.735f};
        const Vec2 max{x0 + 0.22f, 0.8f};
        auto click = [shop, i] { shop->TabClicked(i); };
        const std::string caption = WindowParts::Text(TAB_NAMES[i]);
        // Both looks occupy the same rectangle and share one click handler; SetActiveTab shows one
        // and hides the other.
        shop->tabs[static_cast<size_t>(i)] =
            WindowParts::TextButton(area, fmt::format("Tab{}", i), WindowArt::BUTTON_BLUE, caption, min, max, click)
                ->GetGameObject();
        shop->tabsC[static_cast<size_t>(i)] =
            WindowParts::TextButton(area, fmt::format("Tab{}C", i), WindowArt::BUTTON_ORANGE, caption, min, max, click)
                ->GetGameObject();
        // One line per caption: a long word shrinks rather than breaks.
        for (auto* tab : {shop->tabs[static_cast<size_t>(i)].Get(), shop->tabsC[static_cast<size_t>(i)].Get()}) {
            if (engine::TextLabel* label = WindowParts::LabelOf(tab->FindChild("Text"))) {
                label->wrap = false;
            }
        }
    }

    GameObject* pages = WindowParts::Box(area, "Pages", {0.04f, 0.03f}, {0.96f, 0.725f});

    // Tab 0: the offer block over the gold packs, in a scroll view; or the error text.
    GameObject* coinsPanel = WindowParts::Box(pages, "CoinsOffersPanel", {0, 0}, {1, 1});
    shop->coinsOffersPanel = coinsPanel;
    GameObject* content = nullptr;
    shop->coinsScrollView = Scroll(coinsPanel, "CoinsScrollView", 0.615f, content);
    shop->coinsScrollViewContent = content;

    GameObject* block = WindowParts::Box(content, "SpecialOffer", {0.01f, 0.805f}, {0.99f, 0.995f});
    block->AddComponent<engine::Image>(ShopArt::OFFER_BAND)->borderScale = 0.6f;
    // Number 9 stands for the special offer; the rows below use 1 to 6 and the two boxes 7 and 8.
    block->AddComponent<engine::Button>()->AddListener([shop] { shop->GetCoinsClicked(9); });
    shop->specialOffer = block;
    shop->specialOfferHeaderText =
        WindowParts::Label(block, "Header", "", WindowParts::TEXT_SIZE, {0.03f, 0.76f}, {0.6f, 0.98f})->GetGameObject();
    GameObject* slots = WindowParts::Box(block, "Items", {0.02f, 0.05f}, {0.62f, 0.76f});
    // Three slots cover the largest layout, two items plus coins. PrepareSpecialOffer shows, fills
    // and spreads the ones it needs.
    for (size_t s = 0; s < 3; ++s) {
        GameObject* slot = WindowParts::Box(slots, fmt::format("Item{}", s), {0, 0}, {1, 1});
        WindowParts::Picture(slot, "Image", ShopArt::ItemIcon(0), {0.1f, 0.3f}, {0.9f, 1});
        WindowParts::Label(slot, "Text", "", WindowParts::SMALL_SIZE, {0, 0}, {1, 0.32f});
        shop->specialOfferItems[s] = slot;
    }
    GameObject* timerBox = WindowParts::Box(block, "TimerContainer", {0.62f, 0.76f}, {0.98f, 0.98f});
    shop->specialOfferTimerContainer = timerBox;
    shop->specialOfferTimer =
        WindowParts::Label(timerBox, "Timer", "", WindowParts::SMALL_SIZE, {0, 0}, {1, 1})->GetGameObject();
    // Takes the same spot as the timer, so the two must not be shown together.
    shop->specialOfferExpired = WindowParts::Label(block, "Expired", WindowParts::Text("Expired"),
                                                   WindowParts::SMALL_SIZE, {0.62f, 0.76f}, {0.98f, 0.98f},
                                                   engine::Color::FromBytes(200, 60, 60))
                                    ->GetGameObject();
    GameObject* priceBox = WindowParts::Box(block, "Price", {0.64f, 0.12f}, {0.97f, 0.52f});
    priceBox->AddComponent<engine::Image>(WindowArt::BUTTON_GREEN)->borderScale = 0.6f;
    engine::TextLabel* offerPrice =
        WindowParts::Label(priceBox, "Text", "", WindowParts::TEXT_SIZE, {0.05f, 0.1f}, {0.95f, 0.9f}, engine::Color::White());
    offerPrice->outlineWidth = 0.08f;
    shop->specialOfferPrice = offerPrice->GetGameObject();

    // The gold packs: two highlighted boxes (GOLD_3 and GOLD_5), then the six rows.
    GameObject* packs = GameObject::Create("StandardOffers", content);
    // Both anchors lie on one horizontal line and the pivot is at the top, so this 700-high block
    // hangs down from that line. PrepareOffers moves the line to make room for the special offer.
    auto* packsRect = packs->AddComponent<engine::RectTransform>();
    packsRect->anchorMin = {0, 0.98f};
    packsRect->anchorMax = {1, 0.98f};
    packsRect->pivot = {0.5f, 1};
    packsRect->sizeDelta = {0, 700};
    shop->standardOffers = packs;
    // Box 0 shows pile 3 and sells number 7, box 1 shows pile 5 and sells number 8. PrepareOffers
    // fills them from GOLD_3 and GOLD_5 in this order, so the two places have to agree.
    const int boxPacks[2] = {3, 5};
    for (size_t b = 0; b < 2; ++b) {
        const float x0 = b == 0 ? 0.01f : 0.51f;
        GameObject* box = WindowParts::Box(packs, fmt::format("Box{}", b), {x0, 0.73f}, {x0 + 0.48f, 1});
        box->AddComponent<engine::Image>(ShopArt::OFFER_BAND)->borderScale = 0.6f;
        WindowParts::Picture(box, "Pile", ShopArt::CoinPile(boxPacks[b]), {0.15f, 0.45f}, {0.85f, 0.95f});
        shop->standardBoxValues[b] =
            WindowParts::Label(box, "Value", "", WindowParts::TEXT_SIZE, {0.05f, 0.3f}, {0.95f, 0.48f}, DARK)->GetGameObject();
        const int number = b == 0 ? 7 : 8;
        shop->standardBoxPrices[b] =
            PriceButton(box, "Buy", {0.12f, 0.04f}, {0.88f, 0.28f}, [shop, number] { shop->GetCoinsClicked(number); });
        shop->noAdsIcons[5 + b] = NoAds(box, {0.74f, 0.72f}, {0.98f, 0.98f});
    }
    for (size_t r = 0; r < 6; ++r) {
        // Rows are 0.112 high and start 0.119 apart, leaving a gap of 0.007. The first spans 0.603
        // to 0.715, just under the boxes, and the sixth 0.008 to 0.12.
        const float top = 0.715f - 0.119f * static_cast<float>(r);
        GameObject* row = WindowParts::Box(packs, fmt::format("Row{}", r + 1), {0.01f, top - 0.112f}, {0.99f, top});
        row->AddComponent<engine::Image>(ShopArt::ROW)->borderScale = 0.6f;
        WindowParts::Picture(row, "Pile", ShopArt::CoinPile(static_cast<int>(r) + 1), {0.02f, 0.05f}, {0.2f, 0.95f});
        shop->standardRowsValues[r] =
            WindowParts::Label(row, "Value", "", WindowParts::TEXT_SIZE, {0.22f, 0.1f}, {0.52f, 0.9f}, DARK)->GetGameObject();
        const int number = static_cast<int>(r) + 1;
        shop->standardRowsPrices[r] =
            PriceButton(row, "Buy", {0.64f, 0.1f}, {0.98f, 0.9f}, [shop, number] { shop->GetCoinsClicked(number); });
        // The first two rows carry no such icon. The other four take slots 0 to 3 of noAdsIcons,
        // the special offer takes slot 4 and the boxes slots 5 and 6.
        if (r >= 2) {
            shop->noAdsIcons[r - 2] = NoAds(row, {0.52f, 0.15f}, {0.63f, 0.85f});
        }
    }
    shop->noAdsIcons[4] = NoAds(block, {0.86f, 0.5f}, {0.99f, 0.76f});

    // Sits beside the coins panel rather than inside it, so that it can be shown while that panel
    // is hidden.
    shop->errorText = WindowParts::Label(pages, "ErrorText", WindowParts::Text("Store not available"),
                                         WindowParts::TEXT_SIZE, {0.05f, 0.4f}, {0.95f, 0.6f})
                          ->GetGameObject();

    // Tabs 1 and 2: a section per kind with its three packs.
    auto packPage = [&](const std::string& name, int section, int kinds) {
        // The section decides the icons, the names, the click handler and which arrays receive the
        // labels; the layout is shared by both pages.
        GameObject* panel = WindowParts::Box(pages, name, {0, 0}, {1, 1});
        GameObject* pageContent = nullptr;
        // The ratio follows the number of kinds, so a section is about equally high on both pages:
        // three kinds at 0.78 make the content 1.28 widths high, five at 0.47 make it 2.13,
        // roughly 0.43 per kind.
        engine::ScrollView* scroll =
            Scroll(panel, name + "ScrollView", kinds == 3 ? 0.78f : 0.47f, pageContent);
        const float rowHeight = 1.0f / static_cast<float>(kinds);
        for (int kind = 0; kind < kinds; ++kind) {
            const float top = 1 - rowHeight * static_cast<float>(kind);
            GameObject* rowObject =
                WindowParts::Box(pageContent, fmt::format("Kind{}", kind), {0.01f, top - rowHeight + 0.01f}, {0.99f, top - 0.01f});
            rowObject->AddComponent<engine::Image>(ShopArt::ROW)->borderScale = 0.6f;
            // Item icons 1 to 5 are the power-ups and 6 to 8 the boosters.
            const int icon = section == ShopModel::BOOSTERS ? 6 + kind : 1 + kind;
            WindowParts::Label(rowObject, "Name",
                               WindowParts::Text(section == ShopModel::BOOSTERS ? BOOSTER_NAMES[kind] : POWERUP_NAMES[kind]),
                               WindowParts::SMALL_SIZE, {0.03f, 0.8f}, {0.97f, 0.98f}, DARK);
            for (int pack = 0; pack < 3; ++pack) {
                // Kind and pack fold into one offer number, three per kind: the third pack of the
                // fifth power-up is 4 * 3 + 2 = 14. PreparePacks uses the same formula to find the
                // labels stored here.
                const int offer = kind * 3 + pack;
                const auto k = static_cast<size_t>(offer);
                const float x0 = 0.02f + 0.327f * static_cast<float>(pack);
                GameObject* cell = WindowParts::Box(rowObject, fmt::format("Pack{}", pack), {x0, 0.04f}, {x0 + 0.31f, 0.8f});
                WindowParts::Picture(cell, "Icon", ShopArt::ItemIcon(icon), {0.2f, 0.5f}, {0.8f, 1});
                GameObject* counter =
                    WindowParts::Label(cell, "Counter", "", WindowParts::SMALL_SIZE, {0, 0.32f}, {1, 0.52f}, DARK)->GetGameObject();
                // The two lambdas have different types, so each is wrapped in std::function to let
                // the conditional choose between them.
                auto click = section == ShopModel::BOOSTERS ? std::function<void()>([shop, offer] { shop->BoosterOfferClicked(offer); })
                                                            : std::function<void()>([shop, offer] { shop->PowerupOfferClicked(offer); });
                GameObject* price = PriceButton(cell, "Buy", {0.04f, 0}, {0.96f, 0.32f}, click);
                GameObject* badge = WindowParts::Box(cell, "Discount", {0.6f, 0.72f}, {1.02f, 1.0f});
                badge->AddComponent<engine::Image>(WindowArt::BADGE)->preserveAspect = true;
                // The label is what gets stored, not the badge around it; PreparePacks reaches the
                // badge as the label's parent.
                GameObject* discount =
                    WindowParts::Label(badge, "Text", "", WindowParts::SMALL_SIZE, {0.1f, 0.15f}, {0.9f, 0.85f}, engine::Color::White())
                        ->GetGameObject();
                if (section == ShopModel::BOOSTERS) {
                    shop->boosterCounters[k] = counter;
                    shop->boosterPrices[k] = price;
                    shop->boosterDiscounts[k] = discount;
                } else {
                    shop->powerupCounters[k] = counter;
                    shop->powerupPrices[k] = price;
                    shop->powerupDiscounts[k] = discount;
                }
            }
        }
        return std::make_pair(panel, scroll);
    };
    auto [boosters, boostersScroll] = packPage("BoostersPanel", ShopModel::BOOSTERS, 3);
    shop->boostersPanel = boosters;
    shop->boostersScrollView = boostersScroll;
    auto [powerups, powerupsScroll] = packPage("PowerupsPanel", ShopModel::POWERUPS, 5);
    shop->powerupsPanel = powerups;
    shop->powerupsScrollView = powerupsScroll;

    GameObject* amulets = WindowParts::Box(pages, "AmuletsPanel", {0, 0}, {1, 1});
    WindowParts::Label(amulets, "Soon", WindowParts::Text("Coming soon"), WindowParts::TEXT_SIZE, {0.05f, 0.4f},
                       {0.95f, 0.6f});
    shop->amuletsPanel = amulets;

    WindowParts::CloseButton(area, [shop] { shop->CloseClicked(); });

    // Above the panel: the input blocker and the bought pop-up, then the wait panel over everything.
    GameObject* blocker = WindowParts::Box(window, "RaycastBlocker", {0, 0}, {1, 1});
    blocker->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.25f);
    shop->raycastBlocker = blocker;
    GameObject* popup = WindowParts::Box(window, "BoughtPopup", {0.3f, 0.4f}, {0.7f, 0.6f});
    popup->AddComponent<engine::Image>(WindowArt::PANEL)->borderScale = 0.6f;
    shop->boughtPopupImage = WindowParts::Picture(popup, "Image", ShopArt::ItemIcon(0), {0.08f, 0.15f}, {0.45f, 0.85f})
                                 ->GetGameObject();
    shop->boughtPopupText =
        WindowParts::Label(popup, "Text", "", WindowParts::TITLE_SIZE, {0.45f, 0.1f}, {0.95f, 0.9f}, DARK)->GetGameObject();
    auto* popupPlayer = popup->AddComponent<engine::AnimationPlayer>();
    // ShowPopup starts the clip itself, so activating the object must not play it.
    popupPlayer->playOnEnable = false;
    // The pop-up grows from 0.3 past full size to 1.15, settles at 1 by time 0.25, then rises by
    // 60 and fades out from 0.6 to 0.8. The end of this clip is what WindowUpdate waits for before
    // it hides the pop-up.
    popupPlayer->AddClip(engine::anim::AnimationClip(BOUGHT_CLIP)
                             .Scale("", {{0, 0.3f}, {0.15f, 1.15f}, {0.25f, 1}, {0.8f, 1}})
                             .Curve("", engine::anim::Property::POSITION_Y, {{0, 0}, {0.25f, 0}, {0.8f, 60}})
                             .Curve("", engine::anim::Property::ALPHA, {{0, 1}, {0.6f, 1}, {0.8f, 0}}));
    shop->boughtPopup = popup;
    blocker->SetActive(false);
    popup->SetActive(false);
    shop->waitPanel = WaitPanel::Build(window)->GetGameObject();
    return shop;
}

// ---------------------------------------------------------------------------------------------

void WindowShop::Subscribe()
{
    // Dropping earlier subscriptions first keeps a repeated call from hearing the same purchase
    // twice.
    Unsubscribe();
    if (IAPManager* iap = IAPManager::instance()) {
        onSuccess = iap->ActionOnPurchaseSuccess.Subscribe(this, [this](const std::string& id) { OnPurchaseSuccess(id); });
        onFailure = iap->ActionOnPurchaseFailed.Subscribe(this, [this](const std::string& id) { OnPurchaseFailed(id); });
    }
}

void WindowShop::Unsubscribe()
{
    if (IAPManager* iap = IAPManager::instance()) {
        iap->ActionOnPurchaseSuccess.Unsubscribe(onSuccess);
        iap->ActionOnPurchaseFailed.Unsubscribe(onFailure);
    }
    // The tokens are cleared even when the manager is gone, so an old one is not used again.
    onSuccess = {};
    onFailure = {};
}

// Puts the window into its starting state, with the coins tab selected and the pop-up, blocker and
// wait panel hidden. When the store is not ready, the coins tab shows the error text, while the
// booster and power-up pages are still filled because they are paid in coins.
void WindowShop::OnOpening()
{
    // Differs from an ordinary balance, which forces the text to be written even when the coins
    // have not changed since the last visit.
    coins = -1;
    UpdateActualCoinsText();
    Subscribe();
    model.Reset();
    countdown.Reset();
    boughtPopupAnimationInProgress = false;
    IAPManager* iap = IAPManager::instance();
    if (iap != nullptr && iap->IsReady()) {
        WindowParts::Show(errorText.Get(), false);
        WindowParts::Show(coinsOffersPanel.Get(), true);
        PrepareOffers();
        // Relies on the countdown reset above and on the isSpecialOffer flag that PrepareOffers
        // has just set.
        UpdateSpeciaOfferTimer();
        scrollReset[0] = true;
        storeError = false;
    } else {
        WindowParts::Show(errorText.Get(), true);
        WindowParts::Show(coinsOffersPanel.Get(), false);
        isSpecialOffer = false;
        storeError = true;
        // Logged in addition to the general appearance event further down, which is sent in both
        // cases.
        AnalyticsManager::LogCustomGoldShopApearWithError(SceneName());
    }
    // PreparePacks also hides its page. That matters because SetActiveTab changes the tab buttons
    // alone, so a page left open on the last visit would otherwise lie over the coins page.
    PreparePacks(ShopModel::BOOSTERS);
    PreparePacks(ShopModel::POWERUPS);
    WindowParts::Show(amuletsPanel.Get(), false);
    SetActiveTab(0);
    WindowParts::Show(boughtPopup.Get(), false);
    WindowParts::Show(raycastBlocker.Get(), false);
    WindowParts::Show(waitPanel.Get(), false);
    AnalyticsManager::LogCustomGoldShopApear(SceneName());
    if (isSpecialOffer) {
        AnalyticsManager::LogCustomSpecialOfferApear();
    }
}

// From here on an answer from the store no longer reaches this window's model.
void WindowShop::OnClosing() { Unsubscribe(); }

void WindowShop::UpdateActualCoinsText()
{
    const int now = ProfileManager::instance().profile.coins;
    // The label is rewritten only when the balance differs from the one last shown, so the method
    // can be called freely after a purchase.
    if (now == coins) {
        return;
    }
    coins = now;
    SetText(coinsText.Get(), fmt::format("<sprite={}> {}", FoundationArt::COIN, coins));
}

// Fills the gold packs, then decides whether the special offer is on show and shifts the packs to
// suit. GOLD_3 and GOLD_5 also fill the two highlighted boxes.
void WindowShop::PrepareOffers()
{
    IAPManager* iap = IAPManager::instance();
    auto fill = [iap](OFFER_ID id, GameObject* value, GameObject* price) {
        const StandardOffer* pack = iap != nullptr ? iap->GetStandardOffer(id) : nullptr;
        SetText(value, pack != nullptr ? std::to_string(pack->goldValue) : std::string());
        // A pack the manager does not have leaves the value empty and the price as nan.
        SetText(price, pack != nullptr ? IAPManager::GetProductPrice(pack->productId) : std::string("nan"));
    };
    for (size_t i = 0; i < 6; ++i) {
        // Offer ids start at 1, so index 0 to 5 becomes id 1 to 6.
        fill(static_cast<OFFER_ID>(i + 1), standardRowsValues[i].Get(), standardRowsPrices[i].Get());
    }
    fill(OFFER_ID::GOLD_3, standardBoxValues[0].Get(), standardBoxPrices[0].Get());
    fill(OFFER_ID::GOLD_5, standardBoxValues[1].Get(), standardBoxPrices[1].Get());

    const SpecialOffer* offer = SpecialOffersManager::ShuldShowActOffer() ? SpecialOffersManager::ActOffer() : nullptr;
    // Kept for the rest of the visit: the timer, the hiding after a purchase and the analytics
    // event depend on it.
    isSpecialOffer = offer != nullptr;
    GameObject* content = coinsScrollViewContent.Get();
    if (auto* fitter = content != nullptr ? content->GetComponent<engine::RatioFitter>() : nullptr) {
        // A smaller ratio makes the content taller: 1 / 0.5 gives 2 widths of height, against
        // about 1.63 at 0.615. With the offer shown, the packs start at 0.795, just below the
        // block's lower edge at 0.805; without it they move up to 0.98.
        fitter->aspectRatio = isSpecialOffer ? 0.5f : 0.615f;
    }
    if (auto* rect = standardOffers.Get() != nullptr ? standardOffers.Get()->GetComponent<engine::RectTransform>() : nullptr) {
        const float anchor = isSpecialOffer ? 0.795f : 0.98f;
        rect->anchorMin.y = anchor;
        rect->anchorMax.y = anchor;
    }
    WindowParts::Show(specialOffer.Get(), isSpecialOffer);
    if (offer != nullptr) {
        PrepareSpecialOffer(*offer);
    }
}

void WindowShop::PrepareSpecialOffer(const SpecialOffer& offer)
{
    // Takes back what HideSpecialOffer may have done on an earlier visit: the timer returns, the
    // expired mark goes and the block accepts taps.
    WindowParts::Show(specialOfferTimerContainer.Get(), true);
    WindowParts::Show(specialOfferExpired.Get(), false);
    if (GameObject* block = specialOffer.Get()) {
        if (auto* button = block->GetComponent<engine::Button>()) {
            button->interactable = true;
        }
    }
    SetText(specialOfferHeaderText.Get(), WindowParts::Text(SpecialOfferTexts::Header(offer.headerNumber)));
    const size_t n = offer.specialItems.size();
    auto slot = [this](size_t s) { return specialOfferItems[s].Get(); };
    auto fillSlot = [&](size_t s, int icon, int amount) {
        GameObject* o = slot(s);
        if (o == nullptr) {
            return;
        }
        if (GameObject* image = o->FindChild("Image")) {
            image->SetActive(true);
            if (auto* picture = image->GetComponent<engine::Image>()) {
                picture->sprite = ShopArt::ItemIcon(icon);
            }
        }
        SetChildText(o, std::to_string(amount));
    };
    WindowParts::Show(slot(0), true);
    WindowParts::Show(slot(1), n != 0);
    WindowParts::Show(slot(2), n == 2);
    // Coins go into the slot after the items: slot 0 with no item, 1 with one, 2 with two. A
    // longer list falls back to the one-item layout, with the first item in slot 0 and the coins
    // in slot 1.
    fillSlot(n <= 2 ? n : 1, ShopModel::COINS_ICON, offer.goldValue);
    if (n >= 1) {
        fillSlot(0, offer.specialItems[0].item, offer.specialItems[0].value);
    }
    if (n == 2) {
        fillSlot(1, offer.specialItems[1].item, offer.specialItems[1].value);
    }
    auto anchor = [&](size_t s, float x0, float x1) {
        if (GameObject* o = slot(s)) {
            if (auto* rect = o->GetComponent<engine::RectTransform>()) {
                rect->anchorMin.x = x0;
                rect->anchorMax.x = x1;
            }
        }
    };
    // Two items and the coins take a third of the width each, and coins alone take the middle
    // third. One item and the coins also get a third each, starting at 0.125 and about 0.542,
    // which leaves equal margins of 0.125 at both sides.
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
    SetText(specialOfferPrice.Get(), IAPManager::GetProductPrice(offer.productId));
    WindowParts::Show(noAdsIcons[4].Get(), offer.removeAds);
}

void WindowShop::UpdateSpeciaOfferTimer()
{
    if (!isSpecialOffer) {
        return;
    }
    // The label is touched only when Tick returns true; OnOpening resets the countdown so that a
    // new visit starts afresh.
    if (countdown.Tick(SpecialOffersManager::OfferEndTimestamp())) {
        SetText(specialOfferTimer.Get(), countdown.Text());
    }
}

// Hides the section's page and fills its counters, prices and discounts from the price table,
// walking the same kind * 3 + pack numbers under which Build stored the labels.
void WindowShop::PreparePacks(int section)
{
    const bool boosters = section == ShopModel::BOOSTERS;
    WindowParts::Show((boosters ? boostersPanel : powerupsPanel).Get(), false);
    const int kinds = boosters ? 3 : 5;
    for (int kind = 0; kind < kinds; ++kind) {
        for (int p = 0; p < 3; ++p) {
            const auto k = static_cast<size_t>(kind * 3 + p);
            const CoinPack pack = ShopModel::Pack(section, kind, p);
            SetText((boosters ? boosterCounters[k] : powerupCounters[k]).Get(), fmt::format("x{}", pack.count));
            SetText((boosters ? boosterPrices[k] : powerupPrices[k]).Get(), std::to_string(pack.price));
            GameObject* discount = (boosters ? boosterDiscounts[k] : powerupDiscounts[k]).Get();
            if (p == 0) {
                // The first pack of a kind shows no discount: its badge is hidden.
                WindowParts::Show(discount != nullptr ? discount->Parent() : nullptr, false);
            } else {
                SetText(discount, fmt::format("{}%", pack.discount));
            }
        }
    }
}

// Swaps the two looks of the tab buttons and nothing else; switching the pages is up to the
// caller.
void WindowShop::SetActiveTab(int number)
{
    activeTab = number;
    for (size_t i = 0; i < 4; ++i) {
        const bool selected = static_cast<int>(i) == number;
        WindowParts::Show(tabsC[i].Get(), selected);
        WindowParts::Show(tabs[i].Get(), !selected);
    }
}

void WindowShop::TabClicked(int number)
{
    if (number < 0 || number > 3) {
        return;
    }
    SetActiveTab(number);
    WindowParts::Show(amuletsPanel.Get(), number == 3);
    WindowParts::Show(boostersPanel.Get(), number == 1);
    WindowParts::Show(powerupsPanel.Get(), number == 2);
    // The coins tab has two faces, the offers or the error text, and storeError, set at opening,
    // picks one for the whole visit.
    WindowParts::Show(errorText.Get(), number == 0 && storeError);
    WindowParts::Show(coinsOffersPanel.Get(), number == 0 && !storeError);
    // The amulets page has no scroll view, and the coins page has nothing to scroll while the
    // error text stands in for it.
    if (number < 3 && !(number == 0 && storeError)) {
        scrollReset[static_cast<size_t>(number)] = true;
    }
    PlayButtonSound();
}

void WindowShop::LateUpdate()
{
    // The scroll resets wait for the frame's end, once the content has its new size.
    engine::ScrollView* views[3] = {coinsScrollView, boostersScrollView, powerupsScrollView};
    for (size_t i = 0; i < 3; ++i) {
        if (scrollReset[i] && views[i] != nullptr) {
            // Stopping first keeps leftover movement from carrying the page away from its top
            // again.
            views[i]->StopMovement();
            views[i]->SetVerticalNormalizedPosition(1);
        }
        // Cleared even when the view is missing, so a request lasts for one pass.
        scrollReset[i] = false;
    }
}

void WindowShop::GetCoinsClicked(int offerNumber)
{
    PlayButtonSound();
    // A tap during the fade-out would start a purchase that the closing window no longer hears.
    if (!Acts() || model.Waiting()) {
        return;
    }
    // An empty result means that no purchase was started for this number, so neither the wait
    // panel nor the tap event follows.
    std::optional<std::string> product = model.StartPurchase(offerNumber);
    if (!product) {
        return;
    }
    AnalyticsManager::LogCustomIAPProductTapped(*product);
    // The purchase is registered with the model and the panel is up before Buy is called, so an
    // answer that arrives during the call finds both in place.
    WindowParts::Show(waitPanel.Get(), true);
    IAPManager* iap = IAPManager::instance();
    if (iap == nullptr || !iap->Buy(ShopModel::OfferOf(offerNumber))) {
        // Without a manager, or when Buy returns false, the panel and the model's purchase state
        // are taken back at once.
        WindowParts::Show(waitPanel.Get(), false);
        model.Refused();
        AnalyticsManager::LogCustomIAPProductPurchaseFailed();
    }
}

void WindowShop::OnPurchaseSuccess(const std::string& productId)
{
    // For this window's own purchase the handler just closes the wait panel. The result stays in
    // the model until WindowUpdate finds the panel inactive and calls ShowResult; with no panel at
    // all it goes there directly.
    if (model.Succeeded(productId) == ShopModel::Answer::OURS) {
        if (auto* panel = waitPanel.Get() != nullptr ? waitPanel.Get()->GetComponent<WaitPanel>() : nullptr) {
            panel->Close();
        }
        return;
    }
    // A purchase delivered again (from an earlier run): its coins are already in; nothing to celebrate.
    UpdateActualCoinsText();
    RefreshPowerupButtons();
}

void WindowShop::OnPurchaseFailed(const std::string& productId)
{
    // A failure that the model does not recognise as its own leaves the wait panel alone, since
    // this window may still be waiting for another answer.
    if (model.Failed(productId) != ShopModel::Answer::OURS) {
        return;
    }
    if (auto* panel = waitPanel.Get() != nullptr ? waitPanel.Get()->GetComponent<WaitPanel>() : nullptr) {
        panel->Close();
    }
}

void WindowShop::RefreshPowerupButtons()
{
    // The callback is optional, and calling an empty std::function throws.
    if (powerupButtonsRefresh) {
        powerupButtonsRefresh();
    }
}

void WindowShop::ShowPopup(ShopModel::Popup popup)
{
    if (GameObject* image = boughtPopupImage.Get()) {
        if (auto* picture = image->GetComponent<engine::Image>()) {
            picture->sprite = ShopArt::ItemIcon(popup.icon);
        }
    }
    SetText(boughtPopupText.Get(), fmt::format("+{}", popup.amount));
    // Blocks input under the pop-up until WindowUpdate sees the clip end and hides both.
    WindowParts::Show(raycastBlocker.Get(), true);
    if (GameObject* o = boughtPopup.Get()) {
        o->SetActive(true);
        if (auto* player = o->GetComponent<engine::AnimationPlayer>()) {
            // Several pop-ups can follow one another on this one object, so the clip is stopped
            // before it is played again.
            player->Stop();
            player->Play(BOUGHT_CLIP);
        }
    }
    boughtPopupAnimationInProgress = true;
}

// Leaves the block in place, marked as expired and closed to taps, so the packs below do not jump.
// isSpecialOffer stays true; the next opening decides anew in PrepareOffers whether the block is
// shown.
void WindowShop::HideSpecialOffer()
{
    WindowParts::Show(specialOfferTimerContainer.Get(), false);
    WindowParts::Show(specialOfferExpired.Get(), true);
    if (GameObject* block = specialOffer.Get()) {
        if (auto* button = block->GetComponent<engine::Button>()) {
            button->interactable = false;
        }
    }
}

// Acts on a purchase result at most once, because it takes the result out of the model. A success
// keeps the shop open with a pop-up; a failure replaces the shop with the info window.
void WindowShop::ShowResult()
{
    switch (model.TakeResult()) {
    case ShopModel::Result::SUCCESS:
        UpdateActualCoinsText();
        RefreshPowerupButtons();
        // The coins come first; WindowUpdate then asks NextPopup for whatever else is to be shown.
        ShowPopup(model.CoinsPopup());
        if (isSpecialOffer && SpecialOffersManager::OfferBought() && SpecialOffersManager::ShuldHideOfferAfterBuy()) {
            HideSpecialOffer();
        }
        break;
    case ShopModel::Result::FAILURE: {
        GameObject* info = infoWindow.Get();
        if (auto* w = info != nullptr ? info->GetComponent<WindowInfo>() : nullptr) {
            w->SetText(WindowParts::Text(FAILURE_TEXT));
            // The info window takes over the way back. It has to receive the reference before the
            // shop clears its own below, and the shop closes without reopening the back window
            // itself.
            w->SetBackWindow(backWindow.Get());
        }
        backWindow.Set(nullptr);
        WindowBase::Open(info);
        Close();
        break;
    }
    case ShopModel::Result::NONE: break;
    }
}

void WindowShop::WindowUpdate()
{
    if (IAPManager* iap = IAPManager::instance()) {
        iap->ConfirmSavedPurchases();
    }
    UpdateSpeciaOfferTimer();
    GameObject* wait = waitPanel.Get();
    // Holding the result back until the wait panel is inactive keeps the pop-up or the failure
    // window from appearing while the panel still covers the shop.
    if (wait == nullptr || !wait->ActiveSelf()) {
        ShowResult();
    }
    if (boughtPopupAnimationInProgress) {
        GameObject* popup = boughtPopup.Get();
        auto* player = popup != nullptr ? popup->GetComponent<engine::AnimationPlayer>() : nullptr;
        // A missing pop-up or player counts as finished, so the blocker cannot stay up and lock
        // the window.
        if (player == nullptr || !player->IsPlaying()) {
            boughtPopupAnimationInProgress = false;
            WindowParts::Show(popup, false);
            WindowParts::Show(raycastBlocker.Get(), false);
            // The next pop-up switches the blocker on again within the same update, so no tap
            // slips through between two pop-ups.
            if (std::optional<ShopModel::Popup> next = model.NextPopup()) {
                ShowPopup(*next);
            }
        }
    }
}

// Buys a pack with coins; the model answers at once, so there is no wait panel. The offer number
// is kind * 3 + pack within the section.
void WindowShop::PowerupBoosterOfferClicked(int section, int offer)
{
    switch (model.BuyWithCoins(section, offer, LevelNumber())) {
    // Too few coins lead to the coins tab, where more can be bought. TabClicked plays the button
    // sound itself, hence the return before the one below.
    case ShopModel::CoinPurchase::TOO_FEW_COINS: TabClicked(0); return;
    case ShopModel::CoinPurchase::NO_SUCH_PACK: return;
    case ShopModel::CoinPurchase::BOUGHT: break;
    }
    PlayButtonSound();
    UpdateActualCoinsText();
    RefreshPowerupButtons();
    // Comes after the balance and the level's buttons are refreshed, so they are already up to
    // date under the pop-up.
    ShowPopup(model.LastCoinPopup());
}

void WindowShop::CloseClicked()
{
    // Keeps a second tap during closing from reopening the back window and logging the visit
    // twice.
    if (!Acts()) {
        return;
    }
    Close();
    // The window that sent the player here, such as a buy window short of coins, returns once the
    // shop has begun to close.
    backWindow.Reopen();
    AnalyticsManager::LogCustomGoldShopClosed(SceneName());
    // A visit without a purchase is logged twice, once as closed and once as closed with nothing
    // bought.
    if (!model.anyItemBought) {
        AnalyticsManager::LogCustomGoldShopClosedNoPurchase(SceneName());
    }
    PlayButtonSound();
}
