/*
 * Shows a one-button notice that a power-up is used up. Prepare has to run before the window is
 * activated, as it puts the text from NoticeFor into the body.
 */
#include "game/windows/level/WindowBuyPowerupsNew.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/windows/level/LevelWindowArt.h"

WindowBuyPowerupsNew* WindowBuyPowerupsNew::Build(engine::GameObject* canvas)
{
    engine::GameObject* window = LevelWindowArt::Panel(canvas, "BuyPowerupsWindow", "Power-ups");
    auto* w = window->AddComponent<WindowBuyPowerupsNew>();
    LevelWindowArt::AddButton(window, "OK", "OK", "button_green", 0, [w] { w->OkClicked(); });
    return w;
}

std::string WindowBuyPowerupsNew::NoticeFor(int id)
{
    const char* names[5] = {"hammers", "shufflers", "infusers", "clonners", "rainbows"};
    // Ids count from 1 and the array from 0, so 3 gives "No infusers left". The range test guards
    // the index: 0 or 6 gives "None left".
    return id >= 1 && id <= 5 ? std::string("No ") + names[id - 1] + " left" : std::string("None left");
}

void WindowBuyPowerupsNew::Prepare(int id)
{
    powerupId = id;
    if (engine::TextLabel* body = LevelWindowArt::Body(GetGameObject())) {
        body->text = NoticeFor(id);
    }
}

void WindowBuyPowerupsNew::OkClicked()
{
    if (Acts()) {
        Close();
    }
}
