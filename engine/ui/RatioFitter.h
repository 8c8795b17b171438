#pragma once
// Keeps its rect transform at an aspect ratio (width / height): one side follows the other, or the
// rectangle fits inside or covers its parent.

#include "engine/ui/LayoutController.h"

namespace engine {

enum class AspectMode { NONE, WIDTH_CONTROLS_HEIGHT, HEIGHT_CONTROLS_WIDTH, FIT_IN_PARENT, ENVELOPE_PARENT };

class RatioFitter : public LayoutController {
public:
    AspectMode mode = AspectMode::FIT_IN_PARENT;
    float aspectRatio = 1.0f;

    std::string TypeName() const override { return "RatioFitter"; }
    void ControlLayout(RectTransform& rect, Rect parentRect) override;
};

} // namespace engine
