#pragma once
// WindowBuyBoosters: the coin-priced booster buy window. What the pre-level window needs of it: the
// booster asked for and the choices to restore when it hands the screen back.

#include <array>

#include "game/windows/WindowBase.h"

// Responsibility: sells a booster for coins (its hand-over side only so far).
class WindowBuyBoosters : public WindowBase {
public:
    void Prepare(int booster, bool selected0, bool selected1, bool selected2)
    {
        boosterId = booster;
        selected = {selected0, selected1, selected2};
    }
    int boosterId = 0;
    std::array<bool, 3> selected{};
    std::string TypeName() const override { return "WindowBuyBoosters"; }
};
