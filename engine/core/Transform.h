#pragma once
// Transform is a game object's placement: local position (x, y and depth z), rotation about z in
// degrees, and scale, relative to the parent object; and the conversions to and from the world.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }
    // The parent's transform, or null for a root object.
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 position)
    {
        localPosition = position;
        Changed();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees)
    {
        localRotation = degrees;
        localRotationChanged = true;
        Changed();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale)
    {
        localScale = scale;
        localRotationChanged = true;
        Changed();
    }

    // World placement. Setting it moves the object so that it ends up there under its current parent.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The world scale along the object's own axes (exact without rotation or with uniform scales).
    Vec3 LossyScale() const;

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 localPoint) const { return LocalToWorld().TransformPoint(localPoint); }
    Vec3 InverseTransformPoint(Vec3 worldPoint) const { return WorldToLocal().TransformPoint(worldPoint); }
    Vec3 TransformVector(Vec3 localVector) const { return LocalToWorld().TransformVector(localVector); }

    // Re-parents the owner (null: to the root of its scene); see GameObject::SetParent.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);

    // Sets local placement so that the world placement equals the given matrix's, as far as a
    // translation-rotation-scale can express it.
    void SetWorldMatrix(const Affine2& world);

    // Any placement or parent changed somewhere: cached world matrices are stale. Re-parenting calls it.
    static void HierarchyChanged();

private:
    void Changed() { HierarchyChanged(); }

    GameObject* owner;
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale = Vec3::One();
    // Caches: the rotation-scale part of the local matrix (sin and cos are the costly part), and
    // the world matrix of the epoch it was computed in. Drawing reads each world matrix once.
    mutable float cosScaleA = 1.0f;
    mutable float sinScaleB = 0.0f;
    mutable float sinScaleC = 0.0f;
    mutable float cosScaleD = 1.0f;
    mutable bool localRotationChanged = false;
    mutable uint64_t worldEpoch = 0;
    mutable Affine2 world;
};

} // namespace engine
