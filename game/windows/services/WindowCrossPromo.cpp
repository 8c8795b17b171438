/*
 * Builds the promotion window and fills it with whatever promotion was last handed to Prepare.
 * Prepare has to come before opening, because OnOpening picks the banner from promoStruct at that
 * moment; PlayClicked reads the link from the same struct when it is pressed.
 */
#include "game/windows/services/WindowCrossPromo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/services/SettingsArt.h"
#include "platform/links/LinkRegistry.h"

WindowCrossPromo* WindowCrossPromo::Build(engine::GameObject* canvas)
{
    SettingsArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowCrossPromo", {0.06f, 0.28f}, {0.94f, 0.72f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowCrossPromo>();
    w->SetArea(area, {0.06f, 0.28f}, {0.94f, 0.72f}, {0.22f, 0.08f}, {0.78f, 0.9f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("New game"));
    // "white" is only a filler; OnOpening sets the real sprite.
    engine::Image* banner = WindowParts::Picture(area, "Baner", "white", {0.08f, 0.3f}, {0.92f, 0.84f});
    banner->preserveAspect = true;
    w->baner = banner;
    WindowParts::TextButton(area, "Play", WindowArt::BUTTON_GREEN, WindowParts::Text("Play"), {0.3f, 0.06f},
                            {0.7f, 0.26f}, [w] { w->PlayClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowCrossPromo::OnOpening()
{
    if (engine::Image* image = baner.Get()) {
        // A promotion without a banner name falls back to the drawn banner, which Build has
        // registered.
        image->SetSprite(promoStruct.baner.empty() ? SettingsArt::PROMO_BANER : promoStruct.baner);
        image->preserveAspect = true;
    }
}

void WindowCrossPromo::PlayClicked()
{
    if (!Acts()) {
        return;
    }
    // The one promotion has no link yet: the opener refuses it with a log line and the window stays.
    platform::links::LinkRegistry::Get().Open(promoStruct.url);
    PlayButtonSound();
}

void WindowCrossPromo::CloseClicked()
{
    // Acts is checked first, so a press during the fade-out neither closes the window again nor
    // clicks.
    if (!Acts()) {
        return;
    }
    Close();
    PlayButtonSound();
}
