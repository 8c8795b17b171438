/*
 * Walks from an object up through its parents and combines the enabled groups on the way: alphas
 * multiply, and one non-interactable group is enough to block input.
 */
#include "engine/ui/OpacityGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

float OpacityGroup::EffectiveAlpha(const GameObject& object)
{
    float a = 1.0f;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (auto* g = o->GetComponent<OpacityGroup>(); g != nullptr && g->IsEnabled()) {
            // Clamped before multiplying: groups of 0.5 and 2 give 0.5, not 1.
            a *= std::clamp(g->alpha, 0.0f, 1.0f);
        }
    }
    return a;
}

bool OpacityGroup::IsInteractable(const GameObject& object)
{
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (auto* g = o->GetComponent<OpacityGroup>(); g != nullptr && g->IsEnabled() && !g->interactable) {
            return false;
        }
    }
    return true;
}

} // namespace engine
