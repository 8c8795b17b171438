/*
 * Static front for the shared input state: the getters read what the input phase last published,
 * and the inject calls only append to the pointer queue or the pending buffers. Nothing injected
 * shows until InputSystem::BeginFrame next handles it, and a queue with several presses or
 * releases takes several frames to drain. World-point variants convert to screen points first and
 * then join the same queue as real mouse events.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// With no main camera the point passes through unchanged, as it does in PointerWorldPosition.
Vec2 ToScreen(Vec2 world)
{
    Camera* camera = Camera::Main();
    return camera != nullptr ? camera->WorldToScreenPoint({world.x, world.y, 0}).XY() : world;
}
} // namespace

bool Input::GetPointerDown() { return InputSystem::Shared().down; }
bool Input::GetPointer() { return InputSystem::Shared().held; }
bool Input::GetPointerUp() { return InputSystem::Shared().up; }
Vec2 Input::PointerPosition() { return InputSystem::Shared().position; }

Vec3 Input::PointerWorldPosition()
{
    Camera* camera = Camera::Main();
    Vec2 p = PointerPosition();
    return camera != nullptr ? camera->ScreenToWorldPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
}

void Input::InjectPress(Vec2 screen) { InputSystem::Shared().queue.push_back({InputSystem::Action::PRESS, screen}); }
void Input::InjectMove(Vec2 screen) { InputSystem::Shared().queue.push_back({InputSystem::Action::MOVE, screen}); }
void Input::InjectRelease(Vec2 screen) { InputSystem::Shared().queue.push_back({InputSystem::Action::RELEASE, screen}); }
void Input::InjectPressWorld(Vec2 world) { InjectPress(ToScreen(world)); }
void Input::InjectMoveWorld(Vec2 world) { InjectMove(ToScreen(world)); }
void Input::InjectReleaseWorld(Vec2 world) { InjectRelease(ToScreen(world)); }
float Input::WheelDelta() { return InputSystem::Shared().wheel; }
void Input::InjectWheel(float steps) { InputSystem::Shared().pendingWheel += steps; }
bool Input::GetKeyDown(int key)
{
    // One frame can hold both a repeat and a fresh press of the same key, so the scan goes on past
    // repeats.
    for (const InputSystem::KeyPress& k : InputSystem::Shared().keys) {
        if (k.key == key && !k.repeat) {
            return true;
        }
    }
    return false;
}

bool Input::GetKeyTyped(int key)
{
    for (const InputSystem::KeyPress& k : InputSystem::Shared().keys) {
        if (k.key == key) {
            return true;
        }
    }
    return false;
}

const std::string& Input::TextTyped() { return InputSystem::Shared().text; }
void Input::InjectKey(int key) { InputSystem::Shared().pendingKeys.push_back({key, false}); }
void Input::InjectText(const std::string& utf8) { InputSystem::Shared().pendingText += utf8; }
// Holds until the next press clears it; the release still sends OnPointerUp.
void Input::CancelClick() { InputSystem::Shared().clickCancelled = true; }
bool Input::IsPointerOverUI() { return InputSystem::Shared().hovered && InputSystem::Shared().hoveredIsUI; }
GameObject* Input::HoveredObject() { return InputSystem::Shared().hovered.Get(); }

} // namespace engine
