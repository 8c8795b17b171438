#pragma once
// MapLock: a photo gate, a wooden gate standing on the pin it closes with a camera and the number of
// photographs still missing. A tap explains how many are missing; once enough photographs exist the
// gate opens with its clip the next time the map shows it (after the photograph that did it), and
// is gone for good once its level has been played.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"
#include "game/map/MapPiece.h"
#include "game/map/MapTap.h"

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

class WindowNotEnoughPhotos;

// Responsibility: one photo gate's state, look and tap.
class MapLock : public engine::Component, public engine::PointerHandler, public MapPiece {
public:
    static constexpr const char* OPEN_CLIP = "gateOpen";
    static constexpr float OPEN_SECONDS = 1.0f;

    int levelNumber = 0;
    int requiredAnimals = 0;
    WindowNotEnoughPhotos* NotEnoughPhotosWindow = nullptr;
    bool enabled = true;
    bool startAnimation = false;
    float per = 0;
    MapTap tap;

    // Photographs still missing (never below 0).
    int Missing() const;
    // The gate's start step (the controller runs it after marking the gate to open).
    void PrepareGate();
    bool Hidden() const { return hidden; }
    bool Opening() const { return opening; }

    void BuildView() override;
    void ReleaseView() override;
    bool Busy() const override { return opening; }
    bool HasView() const { return view.Get() != nullptr; }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    std::string TypeName() const override { return "MapLock"; }

protected:
    void Update() override;

private:
    void Hide();

    bool hidden = false;
    bool opening = false;
    float openElapsed = 0;
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::CircleCollider2D> collider;
};
