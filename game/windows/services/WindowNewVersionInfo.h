#pragma once
// WindowNewVersionInfo: a newer version is out: its store page, to update the game (the title screen
// opens it when the version check finds one). Its buttons work also while it fades out.

#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: says a newer version is out and leads to the store page.
class WindowNewVersionInfo : public WindowBase {
public:
    static WindowNewVersionInfo* Build(engine::GameObject* canvas);

    void UpdateClicked();
    void CloseClicked();

    std::string TypeName() const override { return "WindowNewVersionInfo"; }

protected:
    void OnOpening() override;
};
