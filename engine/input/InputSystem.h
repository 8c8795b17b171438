#pragma once
// The input phase of every frame: turns SDL mouse events (touches arrive as the mouse) and injected
// pointer actions into the primary pointer's state, key and text events into this frame's keys and text, then routes pointer events: UI first (the
// top-most element under the pointer that catches taps, in canvas and hierarchy order; a tap on UI
// never reaches the world), else the front-most world collider (most negative depth). Enter and exit
// follow the pointer also while it is held; up goes to the object the press began on; click needs the
// release over that same object. A frame's input ends at a press or release, and a release waits a
// frame after moves made while held, so a quick tap or drag that arrives within one frame is seen
// held where it was pressed and where it went.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class InputSystem : public EngineSystem {
public:
    // CANCEL ends a held press without a click (the window lost focus: its release may never come).
    enum class Action { PRESS, MOVE, RELEASE, CANCEL };
    struct Queued {
        Action action;
        Vec2 screen;
    };
    struct KeyPress {
        int key = 0;
        bool repeat = false;
    };
    struct State {
        bool down = false;
        bool held = false;
        bool up = false;
        Vec2 position;
        std::deque<Queued> queue;
        Ref<GameObject> hovered;
        Ref<GameObject> pressed;
        bool hoveredIsUI = false;
        bool clickCancelled = false;
        bool located = false; // a pointer position has been seen
        float wheel = 0;      // wheel steps this frame, positive away from the player
        float pendingWheel = 0;
        std::vector<KeyPress> keys; // this frame's
        std::string text;           // typed this frame
        std::vector<KeyPress> pendingKeys;
        std::string pendingText;
    };
    static State& Shared();

    int Order() const override { return -10; }
    void OnEvent(const SDL_Event& event) override;
    void BeginFrame() override;
    void Shutdown() override;

    // The object that takes pointer events at this screen point, and whether it is UI. Null when
    // nothing catches it; a UI element without handlers still hides the world (returns it).
    static GameObject* HitTest(Vec2 screen, bool* isUI = nullptr);

private:
    void Apply(const Queued& q);
    void UpdateHover(Vec2 screen);
};

} // namespace engine
