/*
 * Sets up a thief's flight and dresses it while it runs. Initialize puts delay, arc side and
 * callbacks into a ChargerFlight and passes it to Fly; OnFlying then reveals the label and starts
 * the particles once, on the first flying frame, and OnArrived stops them.
 */
#include "game/level/ThiefCharger.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/GameController.h"

int ThiefCharger::DIR = -1;

void ThiefCharger::Initialize(int r, int c, engine::Vec3 endPosition, int delay, OnEnd onEnd)
{
    ChargerFlight own(ChargerFlight::Kind::THIEF, {}, endPosition, static_cast<float>(DIR));
    // Having a parent counts as being on the board, so parent the object before calling
    // Initialize.
    own.attachedToBoard = GetGameObject()->Parent() != nullptr;
    own.r = r;
    own.c = c;
    own.SetThiefDelay(delay);
    // The level is looked up when the flight starts, not now; with no level by then, no move is
    // taken.
    own.onStart = [] {
        if (GameController* level = GameController::instance) {
            level->Rules().StoleMove();
        }
    };
    own.onEnd = [onEnd = std::move(onEnd), r, c] {
        if (onEnd) {
            onEnd(r, c);
        }
    };
    if (textContainer != nullptr) {
        textContainer->SetActive(false);
    }
    Fly(std::move(own));
}

void ThiefCharger::OnFlying()
{
    if (!flight->Flying()) {
        // Before its flight the charger stays at its start point.
        GetTransform().SetLocalPosition(flight->start);
        return;
    }
    if (!labelShown) {
        labelShown = true;
        if (textContainer != nullptr) {
            textContainer->SetActive(true);
        }
        if (particles != nullptr) {
            particles->Play();
        }
    }
    if (textContainer != nullptr) {
        float s = flight->LabelScale();
        textContainer->GetTransform().SetLocalScale({s, s, 1});
    }
}

void ThiefCharger::OnArrived()
{
    if (particles != nullptr) {
        particles->Stop();
    }
}
