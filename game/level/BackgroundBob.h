#pragma once
// BackgroundBob: the gentle motion of a background picture: a slow bob up and down, or a drift along
// the width that wraps round. Driven by game time only, so every run looks the same.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Responsibility: moves one background element about its resting place.
class BackgroundBob : public engine::Component {
public:
    float amplitude = 6.0f; // canvas units up and down
    float period = 4.0f;    // seconds per bob
    float phase = 0.0f;     // seconds
    float drift = 0.0f;     // anchor shares per second along x (clouds), wrapping over [-0.2, 1.2]

    std::string TypeName() const override { return "BackgroundBob"; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vec2 restPosition;
    engine::Vec2 restAnchorMin;
    engine::Vec2 restAnchorMax;
};
