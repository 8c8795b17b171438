#pragma once
// Fades a UI subtree as a whole (its alpha multiplies everything drawn below it) and controls input
// below it: interactable off makes its buttons ignore taps; blocksRaycasts off lets taps pass
// through its elements; blockInput makes its whole rectangle swallow taps even where nothing is drawn.

#include "engine/core/Component.h"

namespace engine {

class OpacityGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool blockInput = false;

    std::string TypeName() const override { return "OpacityGroup"; }
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    // Product of the alphas of this object's groups and those above it.
    static float EffectiveAlpha(const class GameObject& object);
    // False when any group above (or on) the object is not interactable.
    static bool IsInteractable(const class GameObject& object);
};

} // namespace engine
