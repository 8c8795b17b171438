/*
 * Keeps an on/off state that taps and code both change through SetIsOn, while LateUpdate brings
 * the tick and the tint into line with it.
 */
#include "game/devtools/EditorCheckBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"

void EditorCheckBox::SetIsOn(bool value)
{
    if (value == on) {
        return;
    }
    // Stored before the event fires, so a handler that reads IsOn gets the new value, and one that
    // sets it again stops at the test above.
    on = value;
    onValueChanged.Invoke(on);
}

bool EditorCheckBox::IsInteractable() const
{
    return interactable && GetGameObject() != nullptr && engine::OpacityGroup::IsInteractable(*GetGameObject());
}

void EditorCheckBox::OnPointerClick(const engine::PointerEvent&)
{
    if (IsInteractable()) {
        SetIsOn(!on);
    }
}

void EditorCheckBox::LateUpdate()
{
    if (engine::GameObject* tick = GetGameObject()->FindChild("Tick"); tick != nullptr && tick->ActiveSelf() != on) {
        tick->SetActive(on);
    }
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) {
        image->stateTint = IsInteractable() ? engine::Color::White() : engine::Color(0.7f, 0.7f, 0.7f, 0.5f);
    }
}
