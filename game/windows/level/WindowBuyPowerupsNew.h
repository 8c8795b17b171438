#pragma once
// WindowBuyPowerupsNew: the power-up buy window, as a plain stand-in until the shop's own: a notice
// that none of that power-up is left ("No hammers left") with "OK".

#include <string>

#include "game/windows/level/LevelFlowWindow.h"

namespace engine {
class GameObject;
}

// Responsibility: tells the player a power-up has run out.
class WindowBuyPowerupsNew : public LevelFlowWindow {
public:
    static WindowBuyPowerupsNew* Build(engine::GameObject* canvas);

    // For power-up 1 hammer .. 5 rainbow; the opener then activates the window.
    void Prepare(int powerupId);
    void OkClicked();
    // The notice's text for a power-up ("No hammers left").
    static std::string NoticeFor(int powerupId);
    std::string TypeName() const override { return "WindowBuyPowerupsNew"; }

    int powerupId = 0;
};
