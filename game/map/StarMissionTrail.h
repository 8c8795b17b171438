#pragma once
// StarMissionTrail: a star won in the level-complete window flies in a downward arc to the
// collect-stars mission's indicator, circles it once and fades.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

// Responsibility: one star's flight to the mission indicator.
class StarMissionTrail : public engine::Component {
public:
    void Prepare(engine::GameObject* sourceObject, engine::GameObject* targetObject);
    int Step() const { return step; }
    float Opacity() const { return per[2]; }
    std::string TypeName() const override { return "StarMissionTrail"; }

protected:
    void Update() override;

private:
    engine::Vec2 Local(engine::Vec2 screen) const;

    engine::Ref<engine::GameObject> sourceObject, targetObject, sprite;
    std::array<float, 3> per{0, 0, 1};
    int step = 0;
    float unit = 0;
    engine::Vec2 source{}, target{};
};
