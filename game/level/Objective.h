#pragma once
// Objective: one objective slot's view in the HUD (one per slot and layout): the picture of what is
// to be collected and the count still missing, a tick once it is met.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: shows one objective's kind and what is left of it.
class Objective : public engine::Component {
public:
    engine::SpriteRenderer* icon = nullptr;
    engine::TextLabel* label = nullptr;
    int id = 0;
    int count = 0;

    // The picture of an objective kind (the monster's by its type for the monster objective).
    static std::string IconFor(int id, int monsterId);

    void Prepare(int objectiveId, int objectiveCount, int monsterId);
    void Set(int left);
    // The collect pop when a flight lands.
    void PlaySkeletonAnimation() { pop = 1.0f; }
    std::string TypeName() const override { return "Objective"; }

protected:
    void Update() override;

private:
    float pop = 0.0f;
};
