/*
 * Sells a chosen quantity of one power-up for coins. Build assembles the panel and wires its
 * buttons. Set picks the power-up, puts the quantity back to one and looks up the unit price; the
 * plus and minus buttons then move the quantity while UpdateCounter redraws count and total.
 * BuyClicked works from the same fields: it either charges the profile, saves and reports the
 * purchase, or hands the player to the shop with this window as the way back.
 */
#include "game/shop/WindowBuyPowerups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/ShopArt.h"
#include "game/shop/ShopModel.h"
#include "game/shop/WindowShop.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

WindowBuyPowerups* WindowBuyPowerups::Build(engine::GameObject* canvas)
{
    ShopArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowBuyPowerups", {0.1f, 0.3f}, {0.9f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowBuyPowerups>();
    w->SetArea(area, {0.1f, 0.3f}, {0.9f, 0.7f}, {0.25f, 0.12f}, {0.75f, 0.88f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Power-ups"));
    w->powerupIcon = WindowParts::Picture(area, "Icon", ShopArt::ItemIcon(1), {0.35f, 0.5f}, {0.65f, 0.84f})->GetGameObject();
    WindowParts::TextButton(area, "Decrease", WindowArt::BUTTON_BLUE, "-", {0.08f, 0.34f}, {0.28f, 0.5f},
                            [w] { w->DecreaseClicked(); });
    w->counterText =
        WindowParts::Label(area, "Counter", "", WindowParts::TITLE_SIZE, {0.3f, 0.34f}, {0.7f, 0.5f})->GetGameObject();
    WindowParts::TextButton(area, "Increase", WindowArt::BUTTON_BLUE, "+", {0.72f, 0.34f}, {0.92f, 0.5f},
                            [w] { w->IncreaseClicked(); });
    auto* buy = WindowParts::TextButton(area, "Buy", WindowArt::BUTTON_GREEN, "", {0.25f, 0.08f}, {0.75f, 0.3f},
                                        [w] { w->BuyClicked(); });
    w->priceText = buy->GetGameObject()->FindChild("Text");
    // Slot p holds the icon of power-up p + 1, which is why Set reads slot id - 1.
    for (int p = 0; p < 5; ++p) {
        w->powerupIconsSprites[static_cast<size_t>(p)] = ShopArt::ItemIcon(1 + p);
    }
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    // Comes last because Set writes to the icon, counter and price objects and reads the sprite
    // table, so they have to exist by now.
    w->Set(1);
    return w;
}

void WindowBuyPowerups::RegisterTemplate()
{
    engine::Resources::RegisterTemplate(TEMPLATE, [] { return Build(nullptr)->GetGameObject(); });
}

// An id outside 1 to 5 is stored as it is and leaves the icon without a sprite; BuyClicked refuses
// it later.
void WindowBuyPowerups::Set(int powerup)
{
    id = powerup;
    const bool known = id >= 1 && id <= 5;
    if (auto* image = powerupIcon.Get() != nullptr ? powerupIcon.Get()->GetComponent<engine::Image>() : nullptr) {
        image->sprite = known ? powerupIconsSprites[static_cast<size_t>(id - 1)] : std::string();
    }
    count = 1;
    // The first pack's price serves as the price of one piece: at a price of 50, a quantity of 3
    // costs 150.
    basePrice = ShopModel::Pack(ShopModel::POWERUPS, id - 1, 0).price;
    UpdateCounter();
}

void WindowBuyPowerups::IncreaseClicked()
{
    // A count of 9 still goes up, so 10 is the highest quantity; at 10 a press just redraws and
    // plays the sound.
    if (count <= 9) {
        ++count;
    }
    UpdateCounter();
    PlayButtonSound();
}

void WindowBuyPowerups::DecreaseClicked()
{
    if (count > 1) {
        --count;
    }
    UpdateCounter();
    PlayButtonSound();
}

void WindowBuyPowerups::UpdateCounter()
{
    if (engine::TextLabel* label = WindowParts::LabelOf(counterText.Get())) {
        label->text = "+" + std::to_string(count);
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(priceText.Get())) {
        label->text = std::to_string(count * basePrice);
    }
}

void WindowBuyPowerups::OnOpened()
{
    UpdateCounter();
    AnalyticsManager::LogCustomPowerupBuyWindowApear();
}

void WindowBuyPowerups::BuyClicked()
{
    if (id < 1 || id > 5) {
        return; // never indexes past the power-ups
    }
    const int price = count * basePrice;
    Profile& profile = ProfileManager::instance().profile;
    if (profile.coins < price) {
        AnalyticsManager::LogCustomTryBuyPowerupWhenNoCash();
        // The shop learns where to return before it opens. This window closes at the end of the
        // method in both branches.
        if (auto* shop = shopWindow.Get() != nullptr ? shopWindow.Get()->GetComponent<WindowShop>() : nullptr) {
            shop->SetBackWindow(GetGameObject());
        }
        WindowBase::Open(shopWindow.Get());
    } else {
        profile.coins -= price;
        // A shorter list is padded with zeros so that the index below exists.
        if (profile.powerups.size() < 5) {
            profile.powerups.resize(5, 0);
        }
        profile.powerups[static_cast<size_t>(id - 1)] = ShopModel::SaturatedAdd(profile.powerups[static_cast<size_t>(id - 1)], count);
        ProfileManager::instance().Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -price);
        // The power-up events are counted on from POWERUP1: id 3 is reported as POWERUP1 + 2.
        DatabaseManager::instance().DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + id - 1), count);
        const int level = PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0;
        AnalyticsManager::LogBoughtPowerup(level, ShopModel::PowerupName(id - 1), count, price);
        AnalyticsManager::LogCustomPowerupBuySuccess();
    }
    Close();
    PlayButtonSound();
}

void WindowBuyPowerups::CloseClicked()
{
    Close();
    PlayButtonSound();
    AnalyticsManager::LogCustomPowerupBuyCanceled();
}
