/*
 * Computes local and world placement with lazily filled caches. One epoch counter is shared by all
 * transforms: any placement or parent change raises it, which makes every cached world matrix
 * stale at once. LocalToWorld then rebuilds on demand, going up through the parents. Code that
 * writes the local fields directly must also call Changed, and set `localRotationChanged` when
 * rotation or scale changed.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Starts at 1 so that a fresh transform (epoch 0) is never taken as cached.
uint64_t transformEpoch = 1;
} // namespace

void Transform::HierarchyChanged() { ++transformEpoch; }

Affine2 Transform::LocalMatrix() const
{
    // The flag covers scale as well as rotation, since the cached products contain both. Rotation
    // 90 with scale (2, 3) gives about a = 0, b = 2, c = -3, d = 0.
    if (localRotationChanged) {
        float rad = localRotation * DEG_TO_RAD;
        float cs = std::cos(rad);
        float sn = std::sin(rad);
        cosScaleA = cs * localScale.x;
        sinScaleB = sn * localScale.x;
        sinScaleC = -sn * localScale.y;
        cosScaleD = cs * localScale.y;
        localRotationChanged = false;
    }
    Affine2 m;
    m.a = cosScaleA;
    m.b = sinScaleB;
    m.c = sinScaleC;
    m.d = cosScaleD;
    m.tx = localPosition.x;
    m.ty = localPosition.y;
    m.zScale = localScale.z;
    m.tz = localPosition.z;
    return m;
}

Transform* Transform::Parent() const
{
    GameObject* parent = owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Affine2 Transform::LocalToWorld() const
{
    if (worldEpoch != transformEpoch) {
        GameObject* parent = owner->Parent();
        // The parent brings its own matrix up to date first, so within one epoch each ancestor is
        // computed only once.
        world = parent != nullptr ? parent->GetTransform().LocalToWorld() * LocalMatrix() : LocalMatrix();
        worldEpoch = transformEpoch;
    }
    return world;
}

Vec3 Transform::Position() const
{
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 position)
{
    Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

// Adds up the local angles without wrapping: 350 under a parent at 20 gives 370.
float Transform::Rotation() const
{
    float r = localRotation;
    for (GameObject* p = owner->Parent(); p != nullptr; p = p->Parent()) {
        r += p->GetTransform().LocalRotation();
    }
    return r;
}

void Transform::SetRotation(float degrees)
{
    Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? degrees - parent->Rotation() : degrees);
}

Vec3 Transform::LossyScale() const
{
    Vec3 s = localScale;
    for (GameObject* p = owner->Parent(); p != nullptr; p = p->Parent()) {
        s = Vec3::Scale(s, p->GetTransform().LocalScale());
    }
    return s;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement)
{
    owner->SetParent(parent != nullptr ? &parent->GetGameObject() : nullptr, keepWorldPlacement);
}

void Transform::SetWorldMatrix(const Affine2& world)
{
    Transform* parent = Parent();
    // Turns the world matrix into one relative to the parent, from which the local fields can be
    // read.
    Affine2 local = parent != nullptr ? parent->WorldToLocal() * world : world;
    localPosition = {local.tx, local.ty, local.tz};
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    float det = local.a * local.d - local.b * local.c;
    // The determinant equals sx * sy, so dividing by sx keeps the sign of a mirrored y axis. As sx
    // is never negative, a local x scale of -1 comes back as a half turn with y scale -1, which is
    // the same matrix.
    float sy = sx > 1e-12f ? det / sx : std::sqrt(local.c * local.c + local.d * local.d);
    // With an x axis of no length the angle cannot be recovered, so the old rotation stays.
    localRotation = sx > 1e-12f ? std::atan2(local.b, local.a) * RAD_TO_DEG : localRotation;
    localScale = {sx, sy, local.zScale};
    localRotationChanged = true;
    Changed();
}

} // namespace engine
