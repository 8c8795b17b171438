#pragma once
// Keeps its rect transform on the screen's safe area (anchors from the safe area, no margins), so
// the HUD inside it never sits under a notch or a rounded corner. Its parent should be the canvas.

#include "engine/ui/LayoutController.h"

namespace engine {

class SafeAreaContainer : public LayoutController {
public:
    std::string TypeName() const override { return "SafeAreaContainer"; }
    void ControlLayout(RectTransform& rect, Rect parentRect) override;
};

} // namespace engine
