#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The knob crosses the track in this time.
constexpr float slideSeconds = 0.12f;
} // namespace

Toggle::Toggle() : onValueChanged(std::make_shared<ChangeEvent>()) {}

bool Toggle::IsInteractable() const
{
    return interactable && GetGameObject() != nullptr && OpacityGroup::IsInteractable(*GetGameObject());
}

void Toggle::SetIsOn(bool value)
{
    if (value == isOn) {
        return;
    }
    isOn = value;
    // The mark follows at once: a handler of the event may read what is shown.
    if (checkmark != nullptr) {
        checkmark->SetActive(isOn);
    }
    if (GetGameObject() == nullptr || !GetGameObject()->ActiveInHierarchy()) {
        knobPer = isOn ? 1.0f : 0.0f;
        PlaceKnob();
    }
    // Held for the call: a handler may swap the event.
    std::shared_ptr<ChangeEvent> event = onValueChanged;
    event->Invoke(isOn);
}

void Toggle::Click()
{
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

std::shared_ptr<Toggle::ChangeEvent> Toggle::SwapValueChanged(std::shared_ptr<ChangeEvent> replacement)
{
    if (replacement == nullptr) {
        replacement = std::make_shared<ChangeEvent>();
    }
    std::swap(onValueChanged, replacement);
    return replacement;
}

void Toggle::OnPointerClick(const PointerEvent&) { Click(); }

void Toggle::OnEnable()
{
    // A switch shown anew shows its value at once, not a slide from where it was hidden.
    knobPer = isOn ? 1.0f : 0.0f;
    PlaceKnob();
}

void Toggle::LateUpdate()
{
    float target = isOn ? 1.0f : 0.0f;
    if (knobPer != target) {
        float step = Time::UnscaledDeltaTime() / slideSeconds;
        knobPer = knobPer < target ? std::min(target, knobPer + step) : std::max(target, knobPer - step);
    }
    PlaceKnob();
}

void Toggle::PlaceKnob()
{
    Image* image = track != nullptr ? track : (GetGameObject() != nullptr ? GetGameObject()->GetComponent<Image>() : nullptr);
    if (image != nullptr) {
        Color c = Color::Lerp(offColor, onColor, knobPer);
        if (!IsInteractable()) {
            c.a *= 0.6f;
        }
        image->color = c;
    }
    if (knob != nullptr) {
        // The knob sits at the left end when off and at the right end when on.
        knob->anchorMin.x = knob->anchorMax.x = knobPer;
        knob->pivot.x = knobPer;
    }
    if (checkmark != nullptr && checkmark->ActiveSelf() != isOn) {
        checkmark->SetActive(isOn);
    }
}

} // namespace engine
