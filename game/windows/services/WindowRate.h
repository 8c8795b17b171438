#pragma once
// WindowRate: asks the player to rate the game and opens its store page (the map's start-up queue
// opens it). Its buttons work also while it fades out.

#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: the rating question and the way to the store page.
class WindowRate : public WindowBase {
public:
    static WindowRate* Build(engine::GameObject* canvas);

    void RateClicked();
    void CloseClicked();

    std::string TypeName() const override { return "WindowRate"; }

protected:
    void OnOpening() override;
};
