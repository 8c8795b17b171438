#include "game/shop/WindowShop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/ProfileManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

WindowShop* WindowShop::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowShop", {0.06f, 0.25f}, {0.94f, 0.75f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* shop = window->AddComponent<WindowShop>();
    shop->SetArea(area, {0.06f, 0.25f}, {0.94f, 0.75f}, {0.26f, 0.1f}, {0.74f, 0.8f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Shop"));
    engine::GameObject* inset = WindowParts::Box(area, "Coins", {0.2f, 0.45f}, {0.8f, 0.7f});
    inset->AddComponent<engine::Image>(WindowArt::INSET)->borderScale = 0.6f;
    WindowParts::Picture(inset, "Icon", FoundationArt::COIN, {0.06f, 0.15f}, {0.36f, 0.85f});
    engine::TextLabel* coins =
        WindowParts::Label(inset, "CoinsText", "", WindowParts::TITLE_SIZE, {0.38f, 0.1f}, {0.94f, 0.9f});
    WindowParts::Label(area, "Soon", WindowParts::Text("More coins are coming soon."), WindowParts::SMALL_SIZE,
                       {0.08f, 0.2f}, {0.92f, 0.4f});
    shop->coinsText = coins->GetGameObject();
    WindowParts::CloseButton(area, [shop] { shop->CloseClicked(); });
    return shop;
}

void WindowShop::OnOpening()
{
    coins = -1;
    DrawCoins();
}

void WindowShop::WindowUpdate() { DrawCoins(); }

void WindowShop::DrawCoins()
{
    int now = ProfileManager::instance().profile.coins;
    if (now == coins) {
        return;
    }
    coins = now;
    if (engine::TextLabel* label = WindowParts::LabelOf(coinsText.Get())) {
        label->text = std::to_string(coins);
    }
}

void WindowShop::CloseClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
    backWindow.Reopen();
}
