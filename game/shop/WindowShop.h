#pragma once
// WindowShop: the gold shop window. Built here is its hand-over side: it opens over a window that
// sent the player for coins (or over the open windows, from the overlay's shop button), shows the
// coins, and its close button reopens that back window.

#include "engine/core/Ref.h"
#include "game/windows/BackWindow.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: the gold shop window and the window it hands the screen back to.
class WindowShop : public WindowBase {
public:
    // The shop template under a window canvas, inactive.
    static WindowShop* Build(engine::GameObject* canvas);

    // Remembers the window object to reopen when the shop closes (the last one wins).
    void SetBackWindow(engine::GameObject* window) { backWindow.Set(window); }
    engine::GameObject* BackWindow() const { return backWindow.Get(); }

    // The close button: the shop closes and the back window, if any, opens again.
    void CloseClicked();

    engine::Ref<engine::GameObject> coinsText;

    std::string TypeName() const override { return "WindowShop"; }

protected:
    void OnOpening() override;
    void WindowUpdate() override;

private:
    void DrawCoins();

    class BackWindow backWindow;
    int coins = -1;
};
