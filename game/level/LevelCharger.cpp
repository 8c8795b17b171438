/*
 * Moves an effect object along a flight that either the level's rules or the charger itself steps.
 * Follow or Fly supplies the flight; Update then copies its position each frame until it ends,
 * calls OnArrived once, and in a later frame schedules the object's removal.
 */
#include "game/level/LevelCharger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/SoundManager.h"
#include "game/level/GameController.h"

void LevelCharger::Follow(std::shared_ptr<ChargerFlight> followed)
{
    flight = std::move(followed);
    selfStepping = false;
}

void LevelCharger::Fly(ChargerFlight own)
{
    engine::Transform& t = GetTransform();
    // Board-attached flights use parent-relative coordinates, so the start must be read in the
    // same space that Update writes.
    own.start = own.attachedToBoard ? t.LocalPosition() : t.Position();
    flight = std::make_shared<ChargerFlight>(std::move(own));
    ownFlight = true;
    if (GameController* level = GameController::instance) {
        level->Rules().AdoptFlight(flight);
        selfStepping = false;
    } else {
        selfStepping = true;
    }
}

void LevelCharger::Update()
{
    if (!flight) {
        return;
    }
    if (selfStepping && flight->Active()) {
        flight->Step(engine::Time::DeltaTime());
        if (flight->PassedHalfWayThisStep()) {
            if (SoundManager* sound = SoundManager::instance) {
                sound->PlaySound(sound->finisherCharger);
            }
        }
    }
    if (active) {
        engine::Transform& t = GetTransform();
        if (flight->attachedToBoard) {
            t.SetLocalPosition(flight->Position());
        } else {
            t.SetPosition(flight->Position());
        }
        OnFlying();
        if (!flight->Active()) {
            active = false;
            OnArrived();
        }
        return;
    }
    if (mustDestroy) {
        mustDestroy = false;
        engine::Destroy(GetGameObject(), 1.0f);
    }
}

void LevelCharger::OnDestroy()
{
    if (ownFlight && flight && flight->Active()) {
        // The rules may still hold and step this flight, so its callbacks are cut while the flight
        // itself is left alone.
        flight->onEnd = nullptr;
        flight->onStart = nullptr;
    }
}
