#pragma once
// OrientationPlacement: puts an object at one of two places (position, scale, sprite flips) by the
// screen's orientation, switching when the orientation flips; a size change without a flip leaves
// it alone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Responsibility: the portrait and landscape placement of one object.
class OrientationPlacement : public engine::Component {
public:
    struct Place {
        engine::Vec3 position;
        float scale = 1.0f;
        bool flipX = false;
        bool flipY = false;
    };

    Place portrait;
    Place landscape;

    // Applies the place of the current orientation now.
    void Apply();

    std::string TypeName() const override { return "OrientationPlacement"; }

protected:
    void Awake() override { Apply(); }
    void Update() override;

private:
    int applied = -1; // 1 portrait, 0 landscape
};
