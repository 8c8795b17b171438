#pragma once
// BackWindow: the one window a window hands the screen back to when it closes (the shop, the notice
// window): at most one, reopened through its Open() and then forgotten.

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Responsibility: holds the window to reopen and reopens it once.
class BackWindow {
public:
    void Set(engine::GameObject* window) { held = window; }
    engine::GameObject* Get() const { return held.Get(); }
    bool Empty() const { return held.Get() == nullptr; }
    // Reopens the held window (if it still exists) and clears the holder.
    void Reopen();

private:
    engine::Ref<engine::GameObject> held;
};
