/*
 * Pairs colliders with panels by index: Awake gathers the colliders once, and Resize lays collider
 * i over panel i of the list chosen for the layout.
 */
#include "game/foundation/UIRaycastBlocker.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/RectTransform.h"

void UIRaycastBlocker::Awake()
{
    colliders.clear();
    for (engine::GameObject* child : GetGameObject()->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* box = child->GetComponent<engine::BoxCollider2D>()) {
            colliders.push_back(box);
        }
    }
}

void UIRaycastBlocker::Resize(GUI_MODE mode)
{
    if (colliders.size() != portraits.size() || colliders.size() != landscapes.size()) {
        throw std::runtime_error(MISMATCH);
    }
    // Only LANDSCAPE_NARROW uses the landscape panels; other modes take the portrait ones.
    const auto& panels = mode == GUI_MODE::LANDSCAPE_NARROW ? landscapes : portraits;
    for (size_t i = 0; i < panels.size(); ++i) {
        engine::BoxCollider2D* collider = colliders[i];
        engine::GameObject* panel = panels[i].Get();
        auto* rect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
        // The collider stays in the list while its object is off, so a later Resize can switch it
        // on again.
        if (panel == nullptr || rect == nullptr || !panel->ActiveInHierarchy()) {
            collider->GetGameObject()->SetActive(false);
            continue;
        }
        collider->GetGameObject()->SetActive(true);
        engine::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        // With corner 0 at (2, 1), corner 1 at (2, 4) and corner 3 at (6, 1), the box is 4 by 3
        // and centred at (4, 2.5).
        float width = corners[3].x - corners[0].x;
        float height = corners[1].y - corners[0].y;
        engine::Transform& t = collider->GetGameObject()->GetTransform();
        t.SetPosition({corners[0].x + width / 2, corners[0].y + height / 2, t.Position().z});
        collider->offset = {0, 0};
        collider->size = {width, height};
    }
}
