#pragma once
// The orthographic world camera: its size (half the view's height in world units), position (its
// object's), the conversions between world points and screen points (pixels from the bottom-left
// corner, y up), the visible world bounds and the sepia effect's intensity. The first enabled camera
// is the main one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color background = Color::FromBytes(120, 196, 244);
    bool clearBackground = true;

    static Camera* Main();

    std::string TypeName() const override { return "Camera"; }

    // 0 shows the picture unchanged, 1 fully toned to sepia.
    float Sepia() const { return sepia; }
    void SetSepia(float intensity);

    // Screen size in pixels (the engine's screen).
    static Vec2 ScreenSize();
    float PixelsPerUnit() const;
    // z passes through unchanged.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The world rectangle the camera shows.
    Rect VisibleWorldBounds() const;
    // Whether something at world depth z is in front of the camera (at its depth or farther): what
    // is nearer than the camera is neither drawn nor hit.
    bool InView(float z) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float sepia = 0;
};

} // namespace engine
