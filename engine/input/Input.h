#pragma once
// The primary pointer (the left mouse button or the first touch): pressed this frame, held, released
// this frame (held is already false on the release frame), and its position on screen (pixels from
// the bottom-left corner) and in the world. Tests and bots inject presses, moves and releases; they
// take effect in the next frame's input phase, in order, one press or release per frame (a press and
// its release injected together are a one-frame tap).
//
// Keys and typed text: a key pressed this frame (by its SDL key code, SDLK_RETURN, SDLK_a, ...) and
// the text typed this frame (UTF-8, from the platform's text input). Injected keys and text take
// effect in the next frame's input phase like the pointer.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Input {
public:
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vec2 PointerPosition();
    static Vec3 PointerWorldPosition();
    // The same for mouse button 0 (other buttons are never down).
    static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
    static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
    static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }

    static void InjectPress(Vec2 screen);
    static void InjectMove(Vec2 screen);
    static void InjectRelease(Vec2 screen);
    // World points go through the main camera at the time of injection.
    static void InjectPressWorld(Vec2 world);
    static void InjectMoveWorld(Vec2 world);
    static void InjectReleaseWorld(Vec2 world);

    // Mouse wheel steps this frame (positive: away from the player); scroll views follow it.
    static float WheelDelta();
    static void InjectWheel(float steps);

    // The key went down this frame (auto-repeats of a held key do not count).
    static bool GetKeyDown(int key);
    // The key went down this frame, or a held key repeated: what a text field acts on.
    static bool GetKeyTyped(int key);
    // The text typed this frame (UTF-8), empty when none.
    static const std::string& TextTyped();
    static void InjectKey(int key);
    static void InjectText(const std::string& utf8);

    // The press under way will not end in a click (a scroll view took it as a drag).
    static void CancelClick();
    // The pointer is over a UI element that catches taps.
    static bool IsPointerOverUI();
    // The object under the pointer that takes its events (UI element or world collider), or null.
    static GameObject* HoveredObject();
};

} // namespace engine
