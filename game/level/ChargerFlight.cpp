/*
 * Steps one flight from start to end. The constructor takes speed and arc from the kind; each Step
 * advances the progress, places the position, notes the half-way moment and runs the end callback
 * on arrival. A thief first goes through a wait, so SetThiefDelay belongs before the first Step.
 */
#include "game/level/ChargerFlight.h"

#include <cmath>
#include <numbers>

#include "game/foundation/Library.h"

namespace {

float SpeedOf(ChargerFlight::Kind kind)
{
    switch (kind) {
    case ChargerFlight::Kind::OBJECTIVE: return ChargerFlight::OBJECTIVE_SPEED;
    case ChargerFlight::Kind::FINISHER: return ChargerFlight::FINISHER_SPEED;
    case ChargerFlight::Kind::THIEF: return ChargerFlight::THIEF_SPEED;
    case ChargerFlight::Kind::TOKEN: return ChargerFlight::TOKEN_SPEED;
    }
    return ChargerFlight::OBJECTIVE_SPEED;
}

float ArcOf(ChargerFlight::Kind kind)
{
    switch (kind) {
    case ChargerFlight::Kind::OBJECTIVE: return ChargerFlight::OBJECTIVE_ARC;
    case ChargerFlight::Kind::FINISHER: return ChargerFlight::FINISHER_ARC;
    case ChargerFlight::Kind::THIEF: return ChargerFlight::THIEF_ARC;
    case ChargerFlight::Kind::TOKEN: return ChargerFlight::TOKEN_ARC;
    }
    return ChargerFlight::OBJECTIVE_ARC;
}

} // namespace

ChargerFlight::ChargerFlight(Kind kind, engine::Vec3 start, engine::Vec3 end, float direction)
    : kind(kind), start(start), end(end), speed(SpeedOf(kind)), arcHeight(ArcOf(kind)), direction(direction),
      position(start)
{
    // A thief flies at once unless given a wait.
    if (kind == Kind::THIEF) {
        thiefPer[0] = 1.0f;
    }
}

void ChargerFlight::SetThiefDelay(int milliseconds)
{
    // A wait of no length (or a negative one, which would never arrive) flies at once.
    if (milliseconds <= 0) {
        thiefPer[0] = 1.0f;
        delayStep = 0.0f;
        return;
    }
    thiefPer[0] = 0.0f;
    delayStep = Library::TimeToPerStep(milliseconds, 60.0f);
}

void ChargerFlight::Place(float progress)
{
    position = {start.x + (end.x - start.x) * progress, start.y + (end.y - start.y) * progress,
                start.z + (end.z - start.z) * progress};
    if (direction != 0.0f) {
        // The sine is 0 at both ends and 1 half way, so a finisher with direction 1 is 0.75 above
        // the line at progress 0.5.
        position.y += std::sin(std::numbers::pi_v<float> * progress) * arcHeight * direction;
    }
}

bool ChargerFlight::Step(float frameTime)
{
    halfWayThisStep = false;
    // Written as a negated comparison so that a NaN frame time is turned away along with zero and
    // negative ones.
    if (!active || !(frameTime > 0.0f)) {
        return false;
    }
    float progress = 0.0f;
    if (kind == Kind::THIEF) {
        if (thiefPer[0] < 1.0f) {
            thiefPer[0] = Library::UpdatePer(thiefPer[0], 1.0f, delayStep, frameTime);
        }
        // While the wait runs, the position stays at the start and no callback fires; the step
        // that completes it goes straight on to fly.
        if (thiefPer[0] < 1.0f) {
            return false;
        }
        if (!startFly) {
            startFly = true;
            if (onStart) {
                onStart();
            }
        }
        thiefPer[1] = Library::UpdatePer(thiefPer[1], 1.0f, speed, frameTime);
        if (thiefPer[1] >= 0.9f) {
            // Ten times the flight speed shrinks the label from 1 to 0 in the time the last tenth
            // takes: at 0.02 per frame both need five frames.
            thiefPer[2] = Library::UpdatePer(thiefPer[2], 0.0f, 10.0f * speed, frameTime);
        }
        progress = thiefPer[1];
    } else {
        per = Library::UpdatePer(per, 1.0f, speed, frameTime);
        progress = per;
    }
    Place(progress);
    if ((kind == Kind::FINISHER || kind == Kind::THIEF) && !soundPlayed && progress > 0.5f) {
        soundPlayed = true;
        halfWayThisStep = true;
    }
    if (progress < 1.0f) {
        return false;
    }
    active = false;
    if (onEnd) {
        // Taken out first: a callback that launches flights or ends the scene cannot run it twice.
        std::function<void()> callback = std::move(onEnd);
        onEnd = nullptr;
        callback();
    }
    return true;
}
