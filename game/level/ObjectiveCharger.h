#pragma once
// ObjectiveCharger: a cleared piece or layer flying to its objective slot: a glowing dot with a trail
// in the objective's colour.

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "game/foundation/Enumerations.h"
#include "game/level/LevelCharger.h"

namespace engine {
class Trail;
}

// Responsibility: the objective flight's look and its own start for callers outside the rules.
class ObjectiveCharger : public LevelCharger {
public:
    using OnEnd = std::function<void(int)>;

    // The trail colour of an objective kind (the jelly's colour for a jelly blob).
    static OBCECTIVE_CHARGER_COLOR ColorFor(int colourKind);
    // The gradient's two colours (time 0, time 1); both transparent black outside the table.
    static std::array<engine::Color, 2> TrailColors(OBCECTIVE_CHARGER_COLOR color);

    engine::Trail* trail = nullptr;
    int id = 0;

    void Initialize(int objectiveId, engine::Vec3 endPosition, OnEnd onEnd, int param);
    // Colours the trail for the flight's kind (called when the charger follows a rule's flight).
    void SetColorFor(int objectiveId, int param);
    void SetTrailColor(OBCECTIVE_CHARGER_COLOR color);
    std::string TypeName() const override { return "ObjectiveCharger"; }
};
