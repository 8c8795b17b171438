#pragma once
// Transform is a game object's placement: local position (x, y and depth z), rotation about z in
// degrees, and scale, relative to the parent object; and the conversions to and from the world.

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
    void SetLocalPosition(Vec3 position) { localPosition = position; }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale) { localScale = scale; }

    // World placement. Setting it moves the object so that it ends up there under its current parent.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The world scale along the object's own axes (exact without rotation or with uniform scales).
    Vec3 LossyScale() const;

    Affine2 LocalMatrix() const { return Affine2::FromTrs(localPosition, localRotation, localScale); }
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

private:
    GameObject* owner;
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale = Vec3::One();
};

} // namespace engine
