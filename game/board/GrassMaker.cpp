/*
 * Shows grass growing into a cell by switching on leaf objects one after another. Initialize
 * creates the leaves and arranges them in the order for the growth's direction; Sync then reveals
 * as many as it is told and scales those shown. Until Initialize has run, Sync does nothing.
 */
#include "game/board/GrassMaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BoardController.h"

namespace {

// Where the thirteen leaves sit in the cell (x, y in cell units around its centre) and their turn.
struct LeafPlace {
    float x, y, angle;
};
constexpr LeafPlace places[GrassMaker::LEAVES] = {
    {-0.38f, 0.05f, 80}, {0.0f, 0.38f, 170}, {0.38f, -0.05f, 260}, {0.0f, -0.38f, 350}, {-0.22f, 0.24f, 120},
    {-0.24f, -0.22f, 30}, {-0.3f, 0.32f, 135}, {0.2f, 0.26f, 200}, {0.26f, 0.3f, 215}, {0.3f, -0.28f, 300},
    {0.0f, 0.0f, 45}, {0.18f, 0.12f, 185}, {-0.12f, 0.08f, 100},
};

} // namespace

void GrassMaker::Initialize(int row, int column, int dir, uint64_t followed)
{
    r = row;
    c = column;
    serial = followed;
    for (int i = 0; i < LEAVES; ++i) {
        // Leaves are created once and kept, so a later growth only reorders them.
        if (leave[static_cast<size_t>(i)] == nullptr) {
            engine::GameObject* leaf = engine::GameObject::Create("Leaf", GetGameObject());
            // Each leaf gets its own depth, from 0 for the first to -0.12 for the last, so
            // overlapping leaves do not share one.
            leaf->GetTransform().SetLocalPosition({places[i].x, places[i].y, -0.01f * static_cast<float>(i)});
            leaf->GetTransform().SetLocalRotation(places[i].angle);
            leaf->GetTransform().SetLocalScale({0.45f, 0.45f, 1.0f});
            auto* sprite = leaf->AddComponent<engine::SpriteRenderer>("board/leaf");
            sprite->sortingOrder = 30;
            leaf->SetActive(false);
            leave[static_cast<size_t>(i)] = leaf;
        }
    }
    // A direction outside 0 to 3 is clamped, which keeps the index inside the table.
    const auto& order = BoardController::GrassLeafOrder()[static_cast<size_t>(std::clamp(dir, 0, 3))];
    for (int k = 0; k < LEAVES; ++k) {
        propLeave[static_cast<size_t>(k)] = leave[static_cast<size_t>(order[static_cast<size_t>(k)])];
        leaveTriggered[static_cast<size_t>(k)] = false;
    }
    actLeave = 0;
    per = 0.0f;
    initialized = true;
}

void GrassMaker::Sync(int leaves, float progress)
{
    if (!initialized) {
        return;
    }
    per = progress;
    // Catches up when several leaves are due at once; a smaller count than before hides nothing.
    while (actLeave < std::min(leaves, LEAVES)) {
        propLeave[static_cast<size_t>(actLeave)]->SetActive(true);
        leaveTriggered[static_cast<size_t>(actLeave)] = true;
        ++actLeave;
    }
    // The leaves swell in and settle as the growth runs.
    const float s = 0.35f + 0.15f * std::sin(3.14159265f * std::min(per, 1.0f));
    // The scale s is 0.35 at progress 0, peaks at 0.5 halfway and is back at 0.35 from progress 1
    // on.
    for (int k = 0; k < actLeave; ++k) {
        propLeave[static_cast<size_t>(k)]->GetTransform().SetLocalScale({s, s, 1.0f});
    }
}
