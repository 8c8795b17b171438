#pragma once
// SepiaEffect: tints the camera's picture toward sepia by an intensity the dimmer sets.

#include <string>

#include "engine/core/Component.h"

// Responsibility: hands the dimmer's sepia intensity to the camera it sits on.
class SepiaEffect : public engine::Component {
public:
    static constexpr const char* SHADER = "Hidden/SepiaDiffuse";

    // 0 the picture unchanged, 1 fully sepia.
    float intensity = 0.0f;

    std::string TypeName() const override { return "SepiaEffect"; }

protected:
    // After every update, so the picture drawn this frame shows this frame's intensity.
    void LateUpdate() override;
};
