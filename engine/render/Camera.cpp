/*
 * Converts between world units and screen pixels from the camera's position and orthographicSize,
 * and keeps the static list of enabled cameras, whose front entry is the main one. Both
 * conversions share PixelsPerUnit and the screen centre, which makes them inverses of each other;
 * the camera's rotation plays no part.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::Main()
{
    auto& cameras = Cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable()
{
    Cameras().push_back(this);
}

void Camera::OnDisable()
{
    auto& cameras = Cameras();
    // The others keep their order, so the camera enabled next after a removed main one takes its
    // place.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::SetSepia(float intensity)
{
    sepia = std::clamp(intensity, 0.0f, 1.0f);
}

Vec2 Camera::ScreenSize()
{
    Engine* e = Engine::Current();
    if (e == nullptr) {
        return {540, 960};
    }
    return {static_cast<float>(std::max(e->ScreenWidth(), 1)), static_cast<float>(std::max(e->ScreenHeight(), 1))};
}

float Camera::PixelsPerUnit() const
{
    // A 960 pixel high screen at size 5 gives 960 / 10 = 96 pixels per unit; the floor keeps a
    // size of zero from dividing by zero.
    return ScreenSize().y / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    Vec2 screen = ScreenSize();
    Vec3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + screen.x * 0.5f, (world.y - eye.y) * ppu + screen.y * 0.5f, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const
{
    Vec2 screen = ScreenSize();
    Vec3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {(point.x - screen.x * 0.5f) / ppu + eye.x, (point.y - screen.y * 0.5f) / ppu + eye.y, point.z};
}

Rect Camera::VisibleWorldBounds() const
{
    Vec3 bl = ScreenToWorldPoint({0, 0, 0});
    Vec3 tr = ScreenToWorldPoint({ScreenSize().x, ScreenSize().y, 0});
    return Rect::MinMax(bl.XY(), tr.XY());
}

bool Camera::InView(float z) const { return z >= GetTransform().Position().z; }

} // namespace engine
