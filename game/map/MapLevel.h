#pragma once
// MapLevel: one level pin. The controller sets its record (passed, locked, stars, the level just won)
// and calls Prepare, which decides the pin's look: a green passed disc with its stars, an orange open
// disc with its number, a grey locked disc with its number, a power-up pin (its icon and sparkles,
// tappable even while locked: it explains the power-up), a monster pin, and the polaroid mark of a
// level that unlocks an animal. New stars appear one by one and each flies into the token counter.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerHandler.h"
#include "game/map/MapPiece.h"
#include "game/map/MapTap.h"

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

// Responsibility: a pin's look, its new-star routines and its tap.
class MapLevel : public engine::Component, public engine::PointerHandler, public MapPiece {
public:
    static constexpr int STARS = 3;
    // Milliseconds before the first new star and between two more.
    static constexpr int FIRST_STAR_DELAY_MS = 250;
    static constexpr int NEXT_STAR_DELAY_MS = 500;

    // Set by the controller before Prepare.
    bool passed = false;
    bool locked = true;
    bool newStarsErned = false;
    int starsOld = 0;
    int stars = 0;
    int number = 0;
    bool showPolaroid = false;

    // Decided by Prepare.
    int powerup = -1;
    bool showPowerupWindow = false;
    int monster = 0; // MONSTER_TYPE of the pin's level, 0 for none
    float per = 0;
    float dPer = 0;
    MapTap tap;

    // What the pin shows; the view follows these.
    struct Look {
        bool passedSprite = false;
        bool availableSprite = false;
        bool lockedSprite = false;
        int powerupSprite = -1; // index shown, -1 none
        int monsterSprite = 0;  // type shown, 0 none
        bool number = false;
        bool specialParticles = false;
        std::array<bool, STARS> star{};
        bool polaroid = false;
        bool tapArea = false;
    };
    const Look& CurrentLook() const { return look; }

    void Prepare();
    // Shows star `star` (1-based) after `delayMs`, then sends a token flight from it 0.1 s later.
    engine::Routine StartStarAnimation(int star, int delayMs);
    // The pin's world position.
    engine::Vec3 GetPosition() const;
    // World position of star k (1-based).
    engine::Vec3 StarPosition(int star) const;

    void BuildView() override;
    void ReleaseView() override;
    bool Busy() const override { return runningStars > 0; }
    bool HasView() const { return view.Get() != nullptr; }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    std::string TypeName() const override { return "MapLevel"; }

protected:
    void Update() override;

private:
    void RefreshView();
    void ApplyScale();

    Look look;
    int runningStars = 0;
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::GameObject> spriteContainer;
    engine::Ref<engine::CircleCollider2D> collider;
};
