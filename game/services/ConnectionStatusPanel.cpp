/*
 * Builds two stacked icons and shows one of them, asking the backend registry in each update and
 * switching the icons only when the sign-in answer differs from the cached one.
 */
#include "game/services/ConnectionStatusPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AccountArt.h"
#include "platform/backend/BackendRegistry.h"

ConnectionStatusPanel* ConnectionStatusPanel::Build(engine::GameObject* parent, engine::Vec2 anchorMin,
                                                    engine::Vec2 anchorMax)
{
    AccountArt::Register();
    engine::GameObject* root = engine::GameObject::Create("ConnectionStatusPanel", parent);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    // With no extra size the rect is exactly the box between its two anchors.
    rect->sizeDelta = {0, 0};
    auto* panel = root->AddComponent<ConnectionStatusPanel>();
    for (bool on : {true, false}) {
        engine::GameObject* icon = engine::GameObject::Create(on ? "IconOn" : "IconOff", root);
        icon->AddComponent<engine::RectTransform>()->Stretch();
        icon->AddComponent<engine::Image>(on ? AccountArt::CONNECTED : AccountArt::DISCONNECTED)->preserveAspect = true;
        (on ? panel->iconOn : panel->iconOff) = icon;
    }
    // Has to follow the loop, which fills iconOn and iconOff; Refresh skips an empty reference, so
    // an earlier call would leave both icons as they were created.
    panel->Refresh();
    return panel;
}

void ConnectionStatusPanel::Refresh()
{
    connected = platform::backend::BackendRegistry::Get().IsAuthenticated();
    if (iconOn.Get() != nullptr)
        iconOn->SetActive(connected);
    if (iconOff.Get() != nullptr)
        iconOff->SetActive(!connected);
}

void ConnectionStatusPanel::Update()
{
    if (platform::backend::BackendRegistry::Get().IsAuthenticated() != connected)
        Refresh();
}
