#pragma once
// Picture: one animal's polaroid pinned to a cork board of the gallery, with its caption. A tap
// zooms a pinned picture to the front over a dark backdrop; it returns to its pin when the close
// (or claim) button has gone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandler.h"
#include "game/foundation/Enumerations.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: a gallery picture's zoom.
class Picture : public engine::Component, public engine::PointerHandler {
public:
    GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    engine::GameObject* bg = nullptr;
    engine::GameObject* uiRaycastBlocker = nullptr;
    engine::GameObject* claimButtonPanel = nullptr;
    int animalId = 0;

    bool over = false;
    float per = 0;
    float dPer = 0;
    engine::Vec3 normalPosition, normalScale;
    float normalRotation = 0;
    engine::Vec3 showedPosition{0, 0, -50};
    engine::Vec3 showedScale{2.5f, 2.5f, 2.5f};
    float showedRotation = 0;
    engine::SpriteRenderer* bgRenderer = nullptr;
    engine::TextLabel* name = nullptr;

    // The caption of an animal: its localised name; empty for an unknown id.
    static std::string Caption(int animalId);

    void Show();
    void Hide();
    void ShowInstant();
    void HideInstant();
    bool Showed() const { return per > 0; }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    std::string TypeName() const override { return "Picture"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Apply();
    void SetBackdrop(float alpha, bool shown);
};
