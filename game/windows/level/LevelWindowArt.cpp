/*
 * Builds plain windows from nested objects that are later found by name. Panel makes the frame,
 * the title and an empty body label; AddButton then hangs buttons on the window Panel returned,
 * and Body fetches the label so that a caller can fill it. Nothing here shows the window: it stays
 * inactive until the caller activates it.
 */
#include "game/windows/level/LevelWindowArt.h"

#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
const engine::Color INK = engine::Color::FromBytes(38, 50, 72);
}

engine::GameObject* LevelWindowArt::Panel(engine::GameObject* canvas, const std::string& name, const std::string& title)
{
    engine::GameObject* window = engine::GameObject::Create(name, canvas);
    // Switched off before its components and children are added, so the window never appears half
    // built.
    window->SetActive(false);
    window->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {440, 380});
    window->AddComponent<engine::Image>("panel");
    engine::GameObject* header = engine::GameObject::Create("Title", window);
    header->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -50}, {400, 60});
    auto* text = header->AddComponent<engine::TextLabel>(title);
    text->fontSize = 36;
    text->bold = true;
    text->color = INK;
    // Body() looks this child up by the same name; the two strings must change together.
    engine::GameObject* body = engine::GameObject::Create("Body", window);
    body->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 10}, {400, 190});
    auto* label = body->AddComponent<engine::TextLabel>();
    label->fontSize = 24;
    label->color = INK;
    label->wrap = true;
    return window;
}

engine::TextLabel* LevelWindowArt::Body(engine::GameObject* window)
{
    // Gives null for a window without such a child or label, so callers check the result.
    engine::GameObject* body = window->FindChild("Body");
    return body != nullptr ? body->GetComponent<engine::TextLabel>() : nullptr;
}

engine::GameObject* LevelWindowArt::AddButton(engine::GameObject* window, const std::string& name,
                                              const std::string& caption, const std::string& sprite, float x,
                                              std::function<void()> onClick)
{
    engine::GameObject* button = engine::GameObject::Create(name, window);
    // Anchored to the middle of the bottom edge. Buttons are 180 wide, so two at x = -100 and x =
    // 100 leave a gap of 20 between them.
    button->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {x, 60}, {180, 70});
    button->AddComponent<engine::Image>(sprite);
    button->AddComponent<engine::Button>()->AddListener(std::move(onClick));
    engine::GameObject* text = engine::GameObject::Create("Text", button);
    text->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = text->AddComponent<engine::TextLabel>(caption);
    label->fontSize = 28;
    label->bold = true;
    label->color = engine::Color::White();
    // The caption stretches over the whole button and would otherwise catch the taps meant for it.
    label->raycastTarget = false;
    return button;
}
