#pragma once
// World 2D colliders for pointer events: a box (offset and size) or a circle (offset and radius) in
// the object's local space, so they follow its position, rotation and scale.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset;

    // The world point lies inside.
    virtual bool OverlapPoint(Vec2 world) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    std::string TypeName() const override { return "BoxCollider2D"; }
    bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    std::string TypeName() const override { return "CircleCollider2D"; }
    bool OverlapPoint(Vec2 world) const override;
};

} // namespace engine
