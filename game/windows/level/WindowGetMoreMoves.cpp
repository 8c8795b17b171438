#include "game/windows/level/WindowGetMoreMoves.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/foundation/FoundationArt.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/GameController.h"
#include "game/services/DatabaseManager.h"
#include "game/shop/WindowShop.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

WindowGetMoreMoves* WindowGetMoreMoves::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowGetMoreMoves", {0.08f, 0.3f}, {0.92f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowGetMoreMoves>();
    w->SetArea(area, {0.08f, 0.3f}, {0.92f, 0.7f}, {0.27f, 0.1f}, {0.73f, 0.8f});
    w->openSound = OpenSound::NONE;
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("More moves"));
    WindowParts::Picture(area, "Icon", WindowArt::MOVES_PLUS, {0.1f, 0.46f}, {0.38f, 0.84f});
    WindowParts::Label(area, "Caption", WindowParts::Text("Get 5 more moves!"), WindowParts::TEXT_SIZE, {0.4f, 0.48f},
                       {0.94f, 0.82f});
    engine::Button* buy = WindowParts::TextButton(area, "GetMoves", WindowArt::BUTTON_GREEN, "", {0.14f, 0.1f},
                                                  {0.86f, 0.38f}, [w] { w->GetMovesClicked(); });
    engine::GameObject* b = buy->GetGameObject();
    WindowParts::LabelOf(b->FindChild("Text"))->text = WindowParts::Text("+5 Moves");
    b->FindChild("Text")->GetComponent<engine::RectTransform>()->SetAnchors({0.04f, 0.1f}, {0.6f, 0.9f});
    engine::GameObject* price = WindowParts::Box(b, "Price", {0.6f, 0.1f}, {0.96f, 0.9f});
    WindowParts::Picture(price, "Coin", FoundationArt::COIN, {0.0f, 0.1f}, {0.4f, 0.9f});
    WindowParts::Label(price, "MovesPriceText", "", WindowParts::TEXT_SIZE, {0.4f, 0.05f}, {1, 0.95f},
                       engine::Color::White())
        ->outlineWidth = 0.08f;
    w->movesPriceText = price->FindChild("MovesPriceText");
    WindowParts::CloseButton(area, [w] { w->ContinueClicked(); });
    return w;
}

void WindowGetMoreMoves::Awake()
{
    WindowBase::Awake();
    if (engine::TextLabel* label = WindowParts::LabelOf(movesPriceText.Get())) {
        label->text = std::to_string(priceForMoves);
    }
}

void WindowGetMoreMoves::GetMovesClicked()
{
    if (!IsOpen() || settled) {
        return;
    }
    settled = true;
    Profile& profile = ProfileManager::instance().profile;
    if (profile.coins < priceForMoves) {
        if (engine::GameObject* shop = shopWindow.Get()) {
            if (auto* windowShop = shop->GetComponent<WindowShop>()) {
                windowShop->SetBackWindow(GetGameObject());
            }
            WindowBase::Open(shop);
        }
    } else {
        profile.coins -= priceForMoves;
        if (GameController* level = GameController::instance) {
            level->MovesBought2(EXTRA_MOVES);
        }
        ProfileManager::instance().Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -priceForMoves);
    }
    Close();
    PlayButtonSound();
}

void WindowGetMoreMoves::ContinueClicked()
{
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}
