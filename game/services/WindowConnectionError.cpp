/*
 * Builds a notice with an icon, a message and two ways out, the OK button and the close button,
 * which both run CloseClicked. WindowLogin makes one beside itself and opens it when a sign-in has
 * failed.
 */
#include "game/services/WindowConnectionError.h"

#include "engine/core/GameObject.h"
#include "game/services/AccountArt.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"

WindowConnectionError* WindowConnectionError::Make(engine::GameObject* canvas)
{
    WindowArt::Register();
    // The icon belongs to AccountArt, the bar and the button to WindowArt, so both sets are
    // registered before the widgets name them.
    AccountArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowConnectionError", {0.08f, 0.32f}, {0.92f, 0.68f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowConnectionError>();
    w->SetArea(area, {0.08f, 0.32f}, {0.92f, 0.68f}, {0.28f, 0.16f}, {0.72f, 0.84f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_RED, WindowParts::Text("Connection error"));
    WindowParts::Picture(area, "Icon", AccountArt::DISCONNECTED, {0.06f, 0.36f}, {0.24f, 0.74f});
    WindowParts::Label(area, "Text", WindowParts::Text(MESSAGE), WindowParts::SMALL_SIZE, {0.28f, 0.28f}, {0.94f, 0.82f});
    WindowParts::TextButton(area, "OK", WindowArt::BUTTON_GREEN, WindowParts::Text("OK"), {0.3f, 0.05f}, {0.7f, 0.25f},
                            [w] { w->CloseClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowConnectionError::CloseClicked()
{
    PlayButtonSound();
    Close();
}
