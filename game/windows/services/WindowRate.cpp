/*
 * Builds the rating window, whose buttons lead to two handlers: one opens the store page, the
 * other declines. Both report the choice to analytics, close the window and click, and OnOpening
 * reports that the question was shown, so showings can be set against answers.
 */
#include "game/windows/services/WindowRate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/services/AnalyticsManager.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/services/ServiceLinks.h"
#include "game/windows/services/SettingsArt.h"

WindowRate* WindowRate::Build(engine::GameObject* canvas)
{
    SettingsArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowRate", {0.08f, 0.3f}, {0.92f, 0.7f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowRate>();
    // The first two anchors repeat those given to Frame above; change them together.
    w->SetArea(area, {0.08f, 0.3f}, {0.92f, 0.7f}, {0.26f, 0.12f}, {0.74f, 0.86f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Rate us"));
    WindowParts::Picture(area, "Stars", SettingsArt::RATE_STARS, {0.38f, 0.56f}, {0.62f, 0.84f})->preserveAspect = true;
    WindowParts::Label(area, "Question", WindowParts::Text("Do you enjoy the game? Please rate it!"),
                       WindowParts::TEXT_SIZE, {0.08f, 0.32f}, {0.92f, 0.56f});
    WindowParts::TextButton(area, "Rate", WindowArt::BUTTON_GREEN, WindowParts::Text("Rate"), {0.52f, 0.07f},
                            {0.92f, 0.28f}, [w] { w->RateClicked(); });
    // Later and the close button share CloseClicked, so both are logged as a cancel.
    WindowParts::TextButton(area, "Later", WindowArt::BUTTON_RED, WindowParts::Text("Later"), {0.08f, 0.07f},
                            {0.48f, 0.28f}, [w] { w->CloseClicked(); });
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowRate::OnOpening() { AnalyticsManager::LogRateWindowShow(); }

void WindowRate::RateClicked()
{
    // The test is IsOpen rather than Acts, which is what lets a press through during the fade-out.
    if (!IsOpen()) {
        return;
    }
    AnalyticsManager::LogRateWindowRateClicked();
    ServiceLinks::OpenStore();
    Close();
    PlayButtonSound();
}

void WindowRate::CloseClicked()
{
    if (!IsOpen()) {
        return;
    }
    AnalyticsManager::LogRateWindowCancelClicked();
    Close();
    PlayButtonSound();
}
