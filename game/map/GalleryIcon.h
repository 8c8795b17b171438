#pragma once
// GalleryIcon: marks a gallery button's icon object; it has no behaviour of its own.

#include "engine/core/Component.h"

// Responsibility: a marker only.
class GalleryIcon : public engine::Component {
public:
    std::string TypeName() const override { return "GalleryIcon"; }
};
