/*
 * Builds the support window, a column of links laid out from a small table, plus a close button.
 * Each link handler clicks and hands its address from Constans to ServiceLinks, while credits go
 * through LoadCredits. Of the handlers only CloseClicked closes the window.
 */
#include "game/windows/services/WindowSupport.h"

#include "engine/core/GameObject.h"
#include "game/foundation/Constans.h"
#include "game/windows/WindowArt.h"
#include "game/windows/WindowParts.h"
#include "game/windows/services/ServiceLinks.h"
#include "game/windows/services/SettingsArt.h"

WindowSupport* WindowSupport::Build(engine::GameObject* canvas)
{
    SettingsArt::Register();
    engine::GameObject* window = WindowParts::Frame(canvas, "WindowSupport", {0.08f, 0.24f}, {0.92f, 0.76f});
    engine::GameObject* area = WindowParts::Area(window);
    auto* w = window->AddComponent<WindowSupport>();
    w->SetArea(area, {0.08f, 0.24f}, {0.92f, 0.76f}, {0.28f, 0.06f}, {0.72f, 0.9f});
    WindowParts::TitleBar(area, "Title", WindowArt::BAR_BLUE, WindowParts::Text("Support"));
    // Name, caption, sprite and handler of one button; a new button needs just another entry, as
    // long as the column has room.
    struct Row {
        const char* name;
        const char* caption;
        const char* sprite;
        void (WindowSupport::*handler)();
    };
    const Row rows[] = {
        {"CustomerCare", "Customer care", WindowArt::BUTTON_BLUE, &WindowSupport::CustomerCareClicked},
        {"TermsOfService", "Terms of use", WindowArt::BUTTON_BLUE, &WindowSupport::TermsOfServiceClicked},
        {"PrivacyPolicy", "Privacy policy", WindowArt::BUTTON_BLUE, &WindowSupport::PrivacyPolicyClicked},
        {"Credits", "Credits", WindowArt::BUTTON_ORANGE, &WindowSupport::CreditsClicked},
    };
    // Each button is 0.15 high with a gap of 0.04, so the tops fall at 0.8, 0.61, 0.42 and 0.23
    // and the last button ends at 0.08. A fifth would run below the panel's lower edge.
    float top = 0.8f;
    for (const Row& row : rows) {
        // The member pointer is copied for the lambda to keep, because the table is a local that
        // is gone once Build returns.
        auto handler = row.handler;
        WindowParts::TextButton(area, row.name, row.sprite, WindowParts::Text(row.caption), {0.14f, top - 0.15f},
                                {0.86f, top}, [w, handler] { (w->*handler)(); });
        top -= 0.19f;
    }
    WindowParts::CloseButton(area, [w] { w->CloseClicked(); });
    return w;
}

void WindowSupport::CreditsClicked()
{
    ServiceLinks::LoadCredits();
    PlayButtonSound();
}

void WindowSupport::CustomerCareClicked()
{
    PlayButtonSound();
    ServiceLinks::OpenPage(Constans::customerCarePageUrl());
}

void WindowSupport::TermsOfServiceClicked()
{
    PlayButtonSound();
    ServiceLinks::OpenPage(Constans::termsOfServicePageUrl());
}

void WindowSupport::PrivacyPolicyClicked()
{
    PlayButtonSound();
    ServiceLinks::OpenPage(Constans::privacyPolicyPageUrl());
}

void WindowSupport::CloseClicked()
{
    // Keeps a press on an already closed window from closing it again and clicking.
    if (!IsOpen()) {
        return;
    }
    Close();
    PlayButtonSound();
}
