/*
 * Runs one piece's motion and destruction as a state machine. MoveTo sets the state, speed and end
 * points; Update then raises per from 0 to 1, derives the position from it and changes state on
 * arrival. A fall passes through a bounce and a bounce back before the piece rests, while a swap
 * or shuffle goes straight to rest. Destroy starts a timer that the same Update carries to its
 * end, or to Recreate for a higher bush. Sounds and particles go through the board and are skipped
 * when it is null.
 */
#include "game/board/Chip.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/board/BoardController.h"
#include "game/foundation/ChipCodes.h"

namespace {

// Starts at 1, so no piece has serial 0.
uint64_t nextSerial = 1;

} // namespace

Chip::Chip(BoardController* owner, int chipId, float x, float y, bool mushroom, bool thief, int counter)
    : id(chipId), isMushroom(mushroom), isThief(thief), thiefCounter(counter), board(owner), serial(nextSerial++),
      position{x, y, 0.0f}
{
    startPosition = endPosition = middlePosition = position;
    // A thief shows its particles until its counter climbs past 4.
    look.thiefEffect = thief;
}

bool Chip::ChipsMatches(int id1, int id2) { return ChipCodes::Matches(id1, id2); }

bool Chip::IsValidId(int id) { return ChipCodes::IsValid(id); }

// An unknown type, or NO_MOVE, returns before anything has changed; the direction plays no part.
void Chip::MoveTo(const BoardVector& target, int moveType, DIRECTION /*direction*/)
{
    switch (moveType) {
    case MOVE_DOWN:
    case MOVE_CROSS:
        // A piece still falling or bouncing keeps its speed, so a fall over several cells goes on
        // accelerating.
        if (state == STATE_IDDLE) {
            speed = BoardController::chipFallStartSpeed;
        }
        state = moveType == MOVE_DOWN ? STATE_MOVE_DOWN : STATE_MOVE_CROSS;
        break;
    case MOVE_SWAP:
        speed = BoardController::chipSwapSpeed;
        state = STATE_SWAP;
        break;
    case MOVE_SHUFFLE:
        speed = SHUFFLE_SPEED;
        state = STATE_SHUFFLE;
        break;
    default:
        return;
    }
    // Starts from where the piece is now, so a move given halfway through another causes no jump.
    startPosition = position;
    endPosition = {target.x, target.y, position.z};
    per = 0.0f;
    dPer = 1.0f;
    if (moveType == MOVE_SHUFFLE) {
        // The arc's control point: half the distance sideways from the midpoint, turned by the depth.
        float dx = endPosition.x - startPosition.x;
        float dy = endPosition.y - startPosition.y;
        float length = std::sqrt(dx * dx + dy * dy);
        // From (0, 0) to (2, 0), depth 1 turns the angle to 90 degrees and puts the control point
        // at (1, 1); depth 0 puts it at (2, 0).
        float angle = std::atan2(dy, dx) + position.z * static_cast<float>(M_PI) / 2.0f;
        middlePosition = {startPosition.x + dx / 2.0f + std::cos(angle) * length / 2.0f,
            startPosition.y + dy / 2.0f + std::sin(angle) * length / 2.0f, position.z};
    }
}

void Chip::Advance(float frameTime)
{
    // A shuffle at 0.025 gains 0.025 in a 1/60 s frame and 0.05 in a 1/30 s one: 40 frames or 20,
    // the same time.
    float step = speed * 60.0f * frameTime;
    if (!std::isfinite(step) || speed <= 0.0f || !std::isfinite(per)) {
        per = dPer;
        return;
    }
    if (step <= 0.0f) {
        return; // no time passed
    }
    if (per < dPer) {
        per = std::min(per + step, dPer);
    } else if (per > dPer) {
        per = std::max(per - step, dPer);
    }
    // Steps such as 0.025 do not add up to exactly 1 in single precision; a move must not take a
    // frame more for a rounding error.
    if (std::fabs(dPer - per) < 1e-4f) {
        per = dPer;
    }
}

// Leaves z alone, so a depth given by SetZ lasts through the move.
void Chip::LineStep()
{
    position.x = startPosition.x + (endPosition.x - startPosition.x) * per;
    position.y = startPosition.y + (endPosition.y - startPosition.y) * per;
}

void Chip::Update(float frameTime, double now)
{
    // Landing raises the flag further down, so the sound comes one update later. The flag is
    // cleared even when the spacing refuses the sound: it is dropped, not delayed.
    if (playDropSound && state == STATE_BOUNCE) {
        playDropSound = false;
        // Spaced on the fixed-step clock (game time in whole 0.02 s steps), compared in whole steps
        // so that rounding cannot let two landings exactly 0.2 s apart both sound.
        constexpr double step = engine::Time::FIXED_STEP;
        // The limit is 0.21 s: a landing 10 steps (0.2 s) after the last sound is silent, one 11
        // steps (0.22 s) after it is heard.
        double fixedNow = std::floor(now / step + 1e-9) * step;
        if (board != nullptr && fixedNow - board->dropSoundTime > DROP_SOUND_SPACING + step / 2.0) {
            board->PlayDropSound();
            board->dropSoundTime = fixedNow;
        }
    }

    switch (state) {
    case STATE_MOVE_DOWN:
    case STATE_MOVE_CROSS: {
        // A frame time that is not finite adds no speed here; Advance then ends the move at once.
        float dt60 = std::isfinite(frameTime) ? frameTime * 60.0f : 0.0f;
        speed = std::min(speed + BoardController::chipFallAccel * dt60, BoardController::chipFallMaxSpeed);
        Advance(frameTime);
        LineStep();
        if (per >= 1.0f) {
            position.x = endPosition.x;
            position.y = endPosition.y;
            state = STATE_BOUNCE;
            // The bounce starts from the exact landing point and keeps the speed the fall had
            // reached.
            startPosition = position;
            endPosition = {position.x, position.y + BoardController::chipBounceDistance, position.z};
            per = 0.0f;
            playDropSound = true;
        }
        break;
    }
    case STATE_BOUNCE:
        Advance(frameTime);
        LineStep();
        if (per >= 1.0f) {
            state = STATE_BOUNCE_BACK;
            startPosition = position;
            endPosition = {position.x, position.y - BoardController::chipBounceDistance, position.z};
            per = 0.0f;
        }
        break;
    case STATE_BOUNCE_BACK:
    case STATE_SWAP:
        Advance(frameTime);
        LineStep();
        if (per >= 1.0f) {
            position.x = endPosition.x;
            position.y = endPosition.y;
            state = STATE_IDDLE;
        }
        break;
    case STATE_SHUFFLE:
        Advance(frameTime);
        if (per >= 1.0f) {
            position.x = endPosition.x;
            position.y = endPosition.y;
            state = STATE_IDDLE;
        } else {
            // The quadratic curve multiplied out. With a = 0, b = 0 and m = 1 it gives 0.5 at per
            // 0.5, so the arc swings out by half the control point's offset.
            auto bezier = [this](float a, float b, float m) { return a + 2.0f * per * (m - a) + per * per * (b - 2.0f * m + a); };
            position.x = bezier(startPosition.x, endPosition.x, middlePosition.x);
            position.y = bezier(startPosition.y, endPosition.y, middlePosition.y);
        }
        break;
    case STATE_DESTROYING:
        if (std::isfinite(frameTime) && frameTime > 0.0f) {
            destroyTime += frameTime;
        } else if (!std::isfinite(frameTime)) {
            destroyTime = DESTROY_TIME;
        }
        // Tested before the end of the timer, so one long frame that passes both times still gives
        // the burst, and with the old id.
        if (!destroyParticlesPlayed && destroyTime >= DESTROY_PARTICLES_TIME) {
            destroyParticlesPlayed = true;
            if (board != nullptr) {
                board->PlayChipDestroyParticles(position, id);
            }
        }
        if (destroyTime >= DESTROY_TIME) {
            // A bush above its first level grows back one level lower.
            if (ChipCodes::IsBush(id) && id != ChipCodes::BUSH1) {
                Recreate(id - 1);
            } else {
                state = STATE_DESTROYED;
            }
        }
        break;
    default:
        break;
    }
}

// Restarts the timer and plays the sound on every call, so it should not be repeated for a piece
// already being destroyed.
void Chip::Destroy()
{
    state = STATE_DESTROYING;
    destroyTime = 0.0f;
    destroyParticlesPlayed = false;
    if (board != nullptr) {
        board->PlayMatchSound();
    }
}

// Keeps the serial, the position and the thief and mushroom flags, so a view goes on following the
// same piece.
void Chip::Recreate(int newId)
{
    id = newId;
    state = STATE_IDDLE;
    lockPowerup = false;
    destroyTime = 0.0f;
    destroyParticlesPlayed = false;
    look.rainbowGlow = false;
    ++revision;
}

// The last fifth of a fall no longer counts as moving, though the piece is still on its way.
bool Chip::IsMoveing() const { return (state == STATE_MOVE_DOWN || state == STATE_MOVE_CROSS) && per < 0.8f; }

// A bouncing piece counts as free; one being destroyed, or already destroyed, counts as busy.
bool Chip::IsBusy() const { return state != STATE_IDDLE && state != STATE_BOUNCE && state != STATE_BOUNCE_BACK; }

void Chip::DecraseThiefCounter()
{
    if (isThief && thiefCounter > 0) {
        --thiefCounter;
    }
}

void Chip::IncreaseThiefCounter()
{
    if (isThief) {
        ++thiefCounter;
        // Going from 4 to 5 stops the effect; counting down again does not bring it back.
        if (thiefCounter > 4) {
            StopThiefEffect();
        }
    }
}
