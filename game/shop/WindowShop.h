#pragma once
// WindowShop: the gold shop window. What the dimmer needs of it: the window to reopen when it closes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Responsibility: the gold shop window and the window it hands the screen back to.
class WindowShop : public engine::Component {
public:
    // Remembers the window object to reopen when the shop closes.
    void SetBackWindow(engine::GameObject* window) { backWindow = window; }
    engine::GameObject* BackWindow() const { return backWindow.Get(); }

    std::string TypeName() const override { return "WindowShop"; }

private:
    engine::Ref<engine::GameObject> backWindow;
};
