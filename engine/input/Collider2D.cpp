/*
 * Tests a world point against a box or circle by carrying the point into the object's local space,
 * so the shape needs no rotation or scaling itself; edges count as inside.
 */
#include "engine/input/Collider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 world) const
{
    Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const
{
    Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
    float dx = local.x - offset.x;
    float dy = local.y - offset.y;
    return dx * dx + dy * dy <= radius * radius;
}

} // namespace engine
