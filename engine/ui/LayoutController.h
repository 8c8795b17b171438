#pragma once
// A component that changes its rect transform's anchors or size before the layout step places it
// (safe-area containers, aspect-ratio fitters).

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform;

class LayoutController : public Component {
public:
    virtual void ControlLayout(RectTransform& rect, Rect parentRect) = 0;
};

} // namespace engine
