#pragma once
// CrossPromoIcon: the map's icon of another game of the maker: its clip playing, its logo, growing to
// 1.3 while held; a tap opens the promotion window with the icon's promotion.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"
#include "game/services/PromoStruct.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class Image;
} // namespace engine

class WindowCrossPromo;

// Responsibility: the promotion's icon and its way into the promotion window.
class CrossPromoIcon : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float PRESSED_SCALE = 1.3f;
    static constexpr float SCALE_STEP = 0.05f;

    // Builds the icon under a canvas, below its upper-left corner.
    static CrossPromoIcon* Build(engine::GameObject* canvas, WindowCrossPromo* window);

    engine::Ref<engine::AnimationPlayer> videoPlayer;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::GameObject> crossPromoWindow;
    float per = 1;
    float dPer = 1;
    PromoStruct promoStruct;

    void ButtonDown() { dPer = PRESSED_SCALE; }
    void ButtonUp() { dPer = 1; }
    void ButtonClicked();

    void OnPointerDown(const engine::PointerEvent&) override { ButtonDown(); }
    void OnPointerUp(const engine::PointerEvent&) override { ButtonUp(); }
    void OnPointerClick(const engine::PointerEvent&) override { ButtonClicked(); }

    std::string TypeName() const override { return "CrossPromoIcon"; }

protected:
    void Start() override;
    void Update() override;
};
