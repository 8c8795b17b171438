#pragma once
// MyScrollRect: the engine's scroll view with a jump to a vertical position that the view's state
// follows within the same frame (the map scrolls to a level this way).

#include "engine/ui/ScrollView.h"

// Responsibility: the scroll view of the map, with the immediate vertical jump.
class MyScrollRect : public engine::ScrollView {
public:
    // 0 shows the bottom of the content, 1 its top.
    void SetVerticalNormalizedPositionDirty(float value);

    std::string TypeName() const override { return "MyScrollRect"; }
};
