#pragma once
// Animal: an animal drawn beside the pin of the level that unlocks it. Before that level is passed
// it is a silhouette; once passed it offers its photo icon with the price; a tap pays the tokens,
// fires the camera flash and, at the flash's photograph moment, shows the animal in colour; when
// the flash ends the gallery opens to present the new picture. The photograph is stored with the
// payment, so leaving the game during the flash never loses the tokens or the picture.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"
#include "game/map/MapPiece.h"
#include "game/map/MapTap.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class ParticleSystem;
} // namespace engine

// Responsibility: one animal's state, look, tap and photograph.
class Animal : public engine::Component, public engine::PointerHandler, public MapPiece {
public:
    // The photo icon's place over the animal, in map units.
    static constexpr float ICON_OFFSET_Y = 0.085f;
    static constexpr float SIZE = 0.11f;

    int id = 0;
    int level = 0;
    int tokens = 35;
    // 0 nothing to do, 1 icon offered, 2 flash running, 3 photograph taken, 4 leaving for the gallery.
    int action = 0;
    bool bigReward = false;
    MapTap tap;

    // Photographable: not yet photographed and its level passed.
    bool CanTake() const;
    bool Photographed() const;
    engine::Vec3 GetPhotoIconPosition() const;
    void StartArrowParticle();
    // The state step the controller runs before its own start.
    void PrepareState();
    // A photograph without enough tokens (after the rewarded video): spends what there is.
    void ForceTakePhoto();
    bool IconShown() const { return iconShown; }
    bool ColourShown() const { return colourShown; }

    void BuildView() override;
    void ReleaseView() override;
    bool Busy() const override { return action >= 2; }
    bool HasView() const { return view.Get() != nullptr; }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    std::string TypeName() const override { return "Animal"; }

protected:
    void Update() override;

private:
    // Spends `amount`, stores the photograph, saves, queues both changes and starts the flash.
    void Pay(int amount, bool paidInFull);
    void RefreshView();

    bool colourShown = false;
    bool iconShown = false;
    bool arrowPending = false;
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::ParticleSystem> arrowParticle;
    engine::Ref<engine::CircleCollider2D> collider;
};
