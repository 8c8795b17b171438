#pragma once
// UIOverlay: the dimmer of a scene. While any of its windows is open it darkens the scene behind them,
// tints the camera picture toward sepia and shows the lives-and-coins strip; it answers whether a
// window is open and can open the shop over the open windows.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

class SepiaEffect;

// Responsibility: dims the scene while a window is open and opens the shop over open windows.
class UIOverlay : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> windows;
    engine::Ref<engine::GameObject> imageGO;
    engine::Ref<engine::GameObject> myCamera;
    engine::Ref<engine::GameObject> livesCoinsPanel;
    engine::Ref<engine::GameObject> shopWindow;

    float per = 0.0f;
    float dPer = 0.0f;
    float lPer = 0.0f;
    bool active = false;

    // At least one window was open at the latest per-frame update.
    bool AnyWindowActive() const { return dPer == 1.0f; }
    // Opens the shop over the open windows, which it closes and hands to the shop to reopen; when one
    // of them cannot be closed now, nothing is closed and the shop does not open.
    void ShowShopWindow();

    std::string TypeName() const override { return "UIOverlay"; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Image* image = nullptr;
    SepiaEffect* sepiaEffect = nullptr;
};
