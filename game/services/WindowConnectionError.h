#pragma once
// WindowConnectionError: tells the player that a sign-in did not go through.

#include "game/windows/WindowBase.h"

// Responsibility: the connection-error notice.
class WindowConnectionError : public WindowBase {
public:
    static constexpr const char* MESSAGE = "Could not connect. Please check your connection and try again.";

    static WindowConnectionError* Make(engine::GameObject* canvas);
    // Not guarded: it closes even while closing.
    void CloseClicked();

    std::string TypeName() const override { return "WindowConnectionError"; }
};
