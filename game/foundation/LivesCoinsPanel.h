#pragma once
// LivesCoinsPanel: the strip of lives and coins that the dimmer shows while a window is open.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class RectTransform;
} // namespace engine

// Responsibility: shows lives and coins above the open windows, with its show and hide clips.
class LivesCoinsPanel : public engine::Component {
public:
    static constexpr const char* SHOW_CLIP = "livesCoinsPanelShow";
    static constexpr const char* HIDE_CLIP = "livesCoinsPanelHide";
    static constexpr float PORTRAIT_ANCHOR_Y = 0.937514f;
    static constexpr float LANDSCAPE_ANCHOR_Y = 0.91f;

    // The strip (inactive) with its clips under a UI parent.
    static LivesCoinsPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::GameObject> livesText;
    engine::Ref<engine::GameObject> coinsText;
    engine::Ref<engine::GameObject> infinityImage;
    engine::AnimationPlayer* myAnimation = nullptr;

    int lives = -1;
    int coins = -1;
    bool infinityLives = false;
    bool closeing = false;
    engine::Vec2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;

    // Plays the hide clip; the strip hides itself when it has ended.
    void Close();

    std::string TypeName() const override { return "LivesCoinsPanel"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Anchor();
    void DrawLives();
};
