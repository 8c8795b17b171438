/*
 * Sells one power-up in three coin packs. Prepare turns the 1-based power-up number into a 0-based
 * index and fills the cells and the title from the price table; a tap on a cell leads to
 * BuyClicked, which looks the pack up again by that index. A purchase updates the profile, saves,
 * reports the change and refreshes the level's buttons, while too few coins lead to the shop; both
 * ways close this window. Prepare must run before opening, or the cells and title keep their
 * previous content.
 */
#include "game/shop/WindowBuyPowerupsNew.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/ShopArt.h"
#include "game/shop/ShopModel.h"
#include "game/shop/WindowShop.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

namespace {
// Titles by 0-based power-up index; Prepare passes them through Text before showing them.
constexpr const char* NAMES[5] = {"Hammer", "Shuffler", "Infuse", "Clonner", "Rainbow"};
}

WindowBuyPowerupsNew* WindowBuyPowerupsNew::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowBuyPowerupsNew", {0.05f, 0.3f}, {0.95f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowBuyPowerupsNew>();
    w->SetArea(area, {0.05f, 0.3f}, {0.95f, 0.7f}, {0.22f, 0.12f}, {0.78f, 0.88f});
    w->powerupName = WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, "")->GetGameObject();
    engine::GameObject* row = WindowParts::Box(area, "Packs", {0.03f, 0.06f}, {0.97f, 0.84f});
    w->packs = ShopParts::PackRow(row, [w](int i) { w->BuyClicked(i); });
    for (int p = 0; p < 5; ++p) {
        w->powerupsSprites[static_cast<size_t>(p)] = ShopArt::ItemIcon(1 + p);
    }
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowBuyPowerupsNew::Prepare(int _powerupId)
{
    // Callers count from 1, while the sprites, names and price table count from 0: rainbow comes
    // in as 5 and is kept as 4. An unknown number still fills the cells, but without sprite or
    // title.
    powerupId = _powerupId - 1;
    const bool known = powerupId >= 0 && powerupId < 5;
    for (size_t i = 0; i < 3; ++i) {
        const CoinPack pack = ShopModel::Pack(ShopModel::POWERUPS, powerupId, static_cast<int>(i));
        ShopParts::FillCell(packs, i, known ? powerupsSprites[static_cast<size_t>(powerupId)] : std::string(),
                            pack.count, pack.price, pack.discount);
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(powerupName.Get())) {
        label->text = known ? WindowParts::Text(NAMES[powerupId]) : std::string();
    }
}

void WindowBuyPowerupsNew::OnOpening() { AnalyticsManager::LogCustomPowerupBuyWindowApear(); }

void WindowBuyPowerupsNew::BuyClicked(int offerId)
{
    // A second tap while the window is already closing must not buy again.
    if (!Acts()) {
        return;
    }
    const CoinPack pack = ShopModel::Pack(ShopModel::POWERUPS, powerupId, offerId);
    if (pack.count == 0) {
        return; // an unknown power-up or pack sells nothing
    }
    Profile& profile = ProfileManager::instance().profile;
    if (profile.coins < pack.price) {
        AnalyticsManager::LogCustomTryBuyPowerupWhenNoCash();
        if (auto* shop = shopWindow.Get() != nullptr ? shopWindow.Get()->GetComponent<WindowShop>() : nullptr) {
            shop->SetBackWindow(GetGameObject());
        }
        WindowBase::Open(shopWindow.Get());
    } else {
        const auto k = static_cast<size_t>(powerupId);
        // Index 4 needs five entries, so a list too short for this power-up grows to five, with
        // zeros in the new places.
        if (profile.powerups.size() <= k) {
            profile.powerups.resize(5, 0);
        }
        profile.powerups[k] = ShopModel::SaturatedAdd(profile.powerups[k], pack.count);
        profile.coins -= pack.price;
        ProfileManager::instance().Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -pack.price);
        DatabaseManager::instance().DeltaEvent(static_cast<TQD>(ToInt(TQD::POWERUP1) + powerupId), pack.count);
        // Runs after the profile has changed, so the buttons can pick up the new amount. An unset
        // callback is skipped because calling an empty std::function throws.
        if (powerupButtonsRefresh) {
            powerupButtonsRefresh();
        }
        const int level = PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0;
        AnalyticsManager::LogBoughtPowerup(level, ShopModel::PowerupName(powerupId), pack.count, pack.price);
        AnalyticsManager::LogCustomPowerupBuySuccess();
    }
    // Also reached after opening the shop, which brings this window back through its back window
    // when the player closes it.
    Close();
    PlayButtonSound();
}

void WindowBuyPowerupsNew::CloseClicked()
{
    if (!Acts()) {
        return;
    }
    AnalyticsManager::LogCustomPowerupBuyCanceled();
    Close();
    PlayButtonSound();
}
