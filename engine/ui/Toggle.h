#pragma once
// A UI switch: a release that began on it flips its value and fires its change event. The event is
// held by a shared handle so an owner can swap it for another (or a muted one) while it sets the
// value in code, then put it back. The track is tinted by the value, the knob slides to its side and a
// check mark shows while it is on (a check box is a toggle with a mark and no knob).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;

class Toggle : public Component, public PointerHandler {
public:
    using ChangeEvent = Event<bool>;

    bool interactable = true;
    Color onColor = Color::FromBytes(92, 196, 96);
    Color offColor = Color::FromBytes(170, 176, 186);
    // The track tinted by the value (the image on the same object when not set).
    Image* track = nullptr;
    // Slides between the left (off) and right (on) end of the track; optional.
    RectTransform* knob = nullptr;
    // Active while the value is on; optional.
    GameObject* checkmark = nullptr;

    Toggle();
    std::string TypeName() const override { return "Toggle"; }

    bool IsOn() const { return isOn; }
    // Sets the value; the change event fires only when the value changes.
    void SetIsOn(bool value);
    // Flips the value as a tap would (keyboard, tests); nothing while not interactable.
    void Click();
    bool IsInteractable() const;

    // The event fired with the new value; never null.
    ChangeEvent& OnValueChanged() { return *onValueChanged; }
    // Puts `replacement` in place of the change event and returns the one it replaces; a null
    // replacement stands for a fresh empty event.
    std::shared_ptr<ChangeEvent> SwapValueChanged(std::shared_ptr<ChangeEvent> replacement);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::shared_ptr<ChangeEvent> onValueChanged;
    bool isOn = false;
    // Where the knob is between its two ends (0 off, 1 on).
    float knobPer = 0;

    void PlaceKnob();
};

} // namespace engine
