/*
 * Sells packs of one booster for coins and then leads back to the level start window. BuildAs
 * creates the widgets, Prepare picks the booster and remembers which ones were ticked, and
 * BuyClicked or CloseClicked ends the visit. A completed purchase and a plain close both go
 * through PrepareStartLevelWindow, which restores the ticks; too few coins lead to the shop
 * instead. Prepare has to run before the window is used, since the purchase relies on the booster
 * id it stores.
 */
#include "game/shop/WindowBuyBoosters.h"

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
#include "game/windows/level/WindowStartLevelNew.h"

namespace {
constexpr const char* NAMES[3] = {"Extra Moves", "Liners", "Bombs"};
}

// Shared by both window classes, so that the component added is the requested type W while layout
// and handlers stay the same.
template <typename W>
W* WindowBuyBoosters::BuildAs(engine::GameObject* canvas, const std::string& name)
{
    engine::GameObject* window = WindowParts::Frame(canvas, name, {0.05f, 0.3f}, {0.95f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<W>();
    w->SetArea(area, {0.05f, 0.3f}, {0.95f, 0.7f}, {0.22f, 0.12f}, {0.78f, 0.88f});
    w->title = WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, "")->GetGameObject();
    engine::GameObject* row = WindowParts::Box(area, "Packs", {0.03f, 0.06f}, {0.97f, 0.84f});
    w->packs = ShopParts::PackRow(row, [w](int i) { w->BuyClicked(i); });
    for (int b = 0; b < 3; ++b) {
        // Booster icons follow the coins and power-ups in the icon numbering, so boosters 0 to 2
        // use icons 6 to 8.
        w->boosterSprites[static_cast<size_t>(b)] = ShopArt::ItemIcon(6 + b);
    }
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

WindowBuyBoosters* WindowBuyBoosters::Build(engine::GameObject* canvas)
{
    return BuildAs<WindowBuyBoosters>(canvas, "WindowBuyBoosters");
}

WindowBuyBoostersCG* WindowBuyBoostersCG::Build(engine::GameObject* canvas)
{
    return BuildAs<WindowBuyBoostersCG>(canvas, "WindowBuyBoostersCG");
}

void WindowBuyBoosters::Prepare(int booster, bool selected0, bool selected1, bool selected2)
{
    boosterId = booster;
    boosterSelected = {selected0, selected1, selected2};
    // An unknown booster leaves the icon and title empty and the cells at zero, since
    // ShopModel::Pack returns zeros outside its tables.
    const bool known = booster >= 0 && booster < 3;
    for (size_t i = 0; i < 3; ++i) {
        const CoinPack pack = ShopModel::Pack(ShopModel::BOOSTERS, booster, static_cast<int>(i));
        ShopParts::FillCell(packs, i, known ? boosterSprites[static_cast<size_t>(booster)] : std::string(), pack.count,
                            pack.price, pack.discount);
    }
    if (engine::TextLabel* label = WindowParts::LabelOf(title.Get())) {
        label->text = known ? WindowParts::Text(NAMES[booster]) : std::string();
    }
}

void WindowBuyBoosters::BuyClicked(int offerId)
{
    if (!Acts()) {
        return;
    }
    // The pack is looked up again from the ids instead of being read back from the cell's texts.
    const CoinPack pack = ShopModel::Pack(ShopModel::BOOSTERS, boosterId, offerId);
    Profile& profile = ProfileManager::instance().profile;
    // This also protects the indexing below: a pack with a count implies that boosterId is within
    // the tables.
    if (pack.count == 0) {
        return; // an unknown booster or pack sells nothing
    }
    // Having exactly the price is enough: 100 coins buy a pack for 100 and leave 0.
    if (profile.coins < pack.price) {
        if (auto* shop = shopWindow.Get() != nullptr ? shopWindow.Get()->GetComponent<WindowShop>() : nullptr) {
            // Gives the shop this window as its back window before the shop opens.
            shop->SetBackWindow(GetGameObject());
        }
        WindowBase::Open(shopWindow.Get());
    } else {
        const auto k = static_cast<size_t>(boosterId);
        // The bought booster is ticked as well, so it comes up selected in the level start window.
        boosterSelected[k] = true;
        // A profile may hold a shorter booster list; it grows with zeros up to this booster before
        // the count is added.
        if (profile.boosters.size() <= k) {
            profile.boosters.resize(k + 1, 0);
        }
        profile.boosters[k] = ShopModel::SaturatedAdd(profile.boosters[k], pack.count);
        profile.coins -= pack.price;
        // Count and price are both applied before the save, so the stored profile does not hold
        // one without the other. The reports follow, with the coins as a negative change.
        ProfileManager::instance().Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -pack.price);
        DatabaseManager::instance().DeltaEvent(static_cast<TQD>(ToInt(TQD::BOOSTER1) + boosterId), pack.count);
        AnalyticsManager::LogBoughtBooster(ShopModel::BoosterName(boosterId), pack.count, pack.price);
        PrepareStartLevelWindow();
    }
    Close();
    PlayButtonSound();
}

void WindowBuyBoosters::CloseClicked()
{
    if (!Acts()) {
        return;
    }
    PrepareStartLevelWindow();
    Close();
    PlayButtonSound();
}

// Does nothing when the level start window is gone or lacks its component. A level outside the
// recorded statistics, or no persistence object with a level 0 entry absent, is prepared with 0
// stars.
void WindowBuyBoosters::PrepareStartLevelWindow()
{
    engine::GameObject* window = startLevelWindow.Get();
    auto* start = window != nullptr ? window->GetComponent<WindowStartLevelNew>() : nullptr;
    if (start == nullptr) {
        return;
    }
    const Profile& profile = ProfileManager::instance().profile;
    const int level = PersistenceObject::instance != nullptr ? PersistenceObject::instance->levelNumber : 0;
    const bool known = level >= 0 && static_cast<size_t>(level) < profile.levelStats.size();
    start->Prepare(known ? profile.levelStats[static_cast<size_t>(level)].stars : 0);
    // The remembered ticks are applied after Prepare and before Open, so the window appears with
    // its selection in place.
    for (int i = 0; i < 3; ++i) {
        if (boosterSelected[static_cast<size_t>(i)]) {
            start->SelectBooster(i);
        }
    }
    start->Open();
}
