/*
 * Builds a clickable button out of a sprite, a box collider and a child label, and runs the stored
 * handler on a click. Create and LabelOf are tied by the child's name "Text": renaming it in one
 * alone would make the label impossible to find.
 */
#include "game/devtools/EditorWorldButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/devtools/EditorArt.h"

void EditorWorldButton::OnPointerClick(const engine::PointerEvent&)
{
    if (onClick) {
        // A copy: the handler may destroy this button.
        auto handler = onClick;
        handler();
    }
}

EditorWorldButton* EditorWorldButton::Create(engine::GameObject* parent, const std::string& name,
                                             const std::string& caption, float x, float y, float z, float w, float h,
                                             std::function<void()> onClick)
{
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition({x, y, z});
    auto* back = o->AddComponent<engine::SpriteRenderer>(EditorArt::BUTTON);
    back->size = {w, h};
    // The collider has the same size as the sprite, so the area that takes clicks matches the
    // picture.
    o->AddComponent<engine::BoxCollider2D>()->size = {w, h};
    engine::GameObject* text = engine::GameObject::Create("Text", o);
    text->GetTransform().SetLocalPosition({0, 0, -0.01f});
    auto* label = text->AddComponent<engine::TextLabel>(caption);
    label->fontSize = h * 0.6f;
    label->bold = true;
    label->boxSize = {w * 0.95f, h};
    label->shrinkToFit = true;
    auto* button = o->AddComponent<EditorWorldButton>();
    button->onClick = std::move(onClick);
    return button;
}

engine::TextLabel* EditorWorldButton::LabelOf(engine::GameObject* button)
{
    // A null button, or one without the child, gives null, so callers must test the result.
    engine::GameObject* text = button != nullptr ? button->FindChild("Text") : nullptr;
    return text != nullptr ? text->GetComponent<engine::TextLabel>() : nullptr;
}
