#pragma once
// A horizontal slider from minValue to maxValue: pressing or dragging on it sets the value from the
// pointer's place; the child images "Fill" (the share up to the value) and "Handle" follow it. It
// keeps exactly the value it is given (clamped to its range), and a change, dragged or set by code,
// fires the changed event.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class RectTransform;

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Event<float> onValueChanged;

    std::string TypeName() const override { return "Slider"; }

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value's place between the ends, 0 to 1.
    float NormalizedValue() const;
    bool IsInteractable() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { dragging = false; }

private:
    float Clamp(float v) const;
    void SetFromScreen(Vec2 screen);

    float value = 0.0f;
    bool dragging = false;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

} // namespace engine
