/*
 * Turns pointer events into clicks and keeps the image's tint in step with the button's state.
 * Press and hover events only set two flags; LateUpdate picks the tint from them, so a change of
 * interactable shows without an event.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

bool Button::IsInteractable() const
{
    return interactable && GetGameObject() != nullptr && OpacityGroup::IsInteractable(*GetGameObject());
}

void Button::Click()
{
    if (!IsInteractable()) {
        return;
    }
    // A copy: a handler may rebind the button or destroy it.
    auto handlers = onClick;
    for (auto& h : handlers) {
        if (h) {
            h();
        }
    }
}

void Button::OnPointerDown(const PointerEvent&)
{
    pressed = IsInteractable();
    over = true;
}

void Button::OnPointerUp(const PointerEvent&)
{
    pressed = false;
}

void Button::OnPointerEnter(const PointerEvent&)
{
    over = true;
}

void Button::OnPointerExit(const PointerEvent&)
{
    over = false;
}

void Button::OnPointerClick(const PointerEvent&)
{
    Click();
}

void Button::OnDisable()
{
    // Otherwise a press held while the button is disabled would still count when it is enabled
    // again.
    pressed = false;
    over = false;
}

void Button::LateUpdate()
{
    Image* image = targetGraphic != nullptr ? targetGraphic : GetGameObject()->GetComponent<Image>();
    if (image == nullptr) {
        return;
    }
    // Disabled wins over pressed, and a held button shows its normal colour while the pointer is
    // off it.
    image->stateTint = !IsInteractable() ? disabledColor : (pressed && over) ? pressedColor : normalColor;
}

} // namespace engine
