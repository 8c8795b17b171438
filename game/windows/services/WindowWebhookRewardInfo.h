#pragma once
// WindowWebhookRewardInfo: the map's present window: a present waits in a post of the community
// page; OK opens that post. On the web kind the post opens on the press (a new tab must come from a
// press) and the window closes when the pointer is released.

#include <string>

#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: leads the player to the post that holds the present.
class WindowWebhookRewardInfo : public WindowBase {
public:
    static WindowWebhookRewardInfo* Build(engine::GameObject* canvas);

    bool closeOnMouseUp = false;

    // The post's address: the community post prefix and the map's present post id.
    static std::string PostAddress();

    void OkClicked();
    void OkClickedWebGL();
    void CloseClicked();

    std::string TypeName() const override { return "WindowWebhookRewardInfo"; }

protected:
    void OnOpening() override { closeOnMouseUp = false; }
    void WindowUpdate() override;

private:
    void Done();
};
