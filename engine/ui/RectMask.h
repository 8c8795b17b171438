#pragma once
// Clips the drawing of its UI subtree to its rectangle (and taps outside it miss the subtree).

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
public:
    std::string TypeName() const override { return "RectMask"; }
};

} // namespace engine
