#pragma once
// One piece on the board: its code, its flags and its own motion in board space.

#include <array>
#include <cstdint>

#include "game/board/BoardSpace.h"
#include "game/foundation/Enumerations.h"

class BoardController;

// The animal animations a piece may ask of its view.
enum class ChipAnimation { VISION, BLINK, JUMP, STOP_JUMP };

// What a piece asks of its look, kept as data: a view reads it when it follows the piece (as it
// follows `revision`), and without a view nothing happens. The rules never read it.
struct ChipLook {
    // The most recent animation requests kept; a view that follows every frame never misses one.
    static constexpr int KEPT_REQUESTS = 4;

    bool rainbowGlow = false;
    bool thiefEffect = false;
    // Every animation request ever made counts here; the last KEPT_REQUESTS are kept in order.
    int requests = 0;
    std::array<ChipAnimation, KEPT_REQUESTS> animations{};

    void Request(ChipAnimation animation)
    {
        animations[static_cast<size_t>(requests % KEPT_REQUESTS)] = animation;
        ++requests;
    }
    ChipAnimation Requested(int index) const { return animations[static_cast<size_t>(index % KEPT_REQUESTS)]; }
};

// Responsibility: a board piece as data, moving itself toward its cell once given a move.
class Chip {
public:
    // Motion states.
    static constexpr int STATE_IDDLE = 1;
    static constexpr int STATE_MOVE_DOWN = 2;
    static constexpr int STATE_MOVE_CROSS = 3;
    static constexpr int STATE_BOUNCE = 4;
    static constexpr int STATE_BOUNCE_BACK = 5;
    static constexpr int STATE_SWAP = 6;
    static constexpr int STATE_DESTROYING = 7;
    static constexpr int STATE_DESTROYED = 8;
    static constexpr int STATE_SHUFFLE = 9;

    // Move types.
    static constexpr int NO_MOVE = 0;
    static constexpr int MOVE_DOWN = 1;
    static constexpr int MOVE_CROSS = 2;
    static constexpr int MOVE_SWAP = 3;
    static constexpr int MOVE_SHUFFLE = 4;

    static constexpr float SHUFFLE_SPEED = 0.025f;
    static constexpr double DROP_SOUND_SPACING = 0.2;
    // The destroy animation's length, and when in it the burst of particles comes; the view plays
    // a clip of the same length alongside.
    static constexpr float DESTROY_TIME = 0.35f;
    static constexpr float DESTROY_PARTICLES_TIME = 0.1f;

    Chip(BoardController* board, int id, float x, float y, bool isMushroom = false, bool isThief = false,
        int thiefCounter = 0);
    Chip(const Chip&) = delete;
    Chip& operator=(const Chip&) = delete;

    // Both codes are plain, line or bomb pieces of one colour.
    static bool ChipsMatches(int id1, int id2);
    // The codes a piece on the board may have.
    static bool IsValidId(int id);

    void MoveTo(const BoardVector& position, int moveType, DIRECTION direction);
    void Update(float frameTime, double now);
    void Destroy();
    void Recreate(int newId);

    bool IsMoveing() const;
    bool IsBusy() const;
    bool IsDestroing() const { return state == STATE_DESTROYING; }
    bool IsDestroyed() const { return state == STATE_DESTROYED; }
    float Per() const { return per; }
    void SetZ(float z) { position.z = z; }

    void DecraseThiefCounter();
    void IncreaseThiefCounter();

    // Cosmetic requests, noted in `look` for a view to play.
    void StartRainbowEffect() { look.rainbowGlow = true; }
    void StartThiefEffect() { look.thiefEffect = true; }
    void StopThiefEffect() { look.thiefEffect = false; }
    void PlaySkeletonAnimationVision() { look.Request(ChipAnimation::VISION); }
    void PlaySkeletonAnimationBlink() { look.Request(ChipAnimation::BLINK); }
    void PlaySkeletonAnimationJump() { look.Request(ChipAnimation::JUMP); }
    void StopSkeletonAnimationJump() { look.Request(ChipAnimation::STOP_JUMP); }

    // Tells this piece apart from every other piece of the run (views find their piece by it).
    uint64_t Serial() const { return serial; }

    // Where the piece is now, in board space.
    const BoardVector& Position() const { return position; }
    void SetPosition(const BoardVector& p) { position = p; }

    int id = 0;
    bool lockPowerup = false;
    bool isMushroom = false;
    bool isThief = false;
    int thiefCounter = 0;
    int state = STATE_IDDLE;
    BoardVector startPosition;
    BoardVector endPosition;
    BoardVector middlePosition;
    float speed = 0.0f;
    float per = 0.0f;
    float dPer = 0.0f;
    bool playDropSound = false;
    // Bumped whenever the piece is remade (Recreate), so that a view knows to rebuild.
    int revision = 0;
    ChipLook look;

private:
    // Moves per toward dPer by speed per 60-fps frame; lands on the target rather than stall or
    // overshoot when the step is zero or not finite.
    void Advance(float frameTime);
    void LineStep();

    BoardController* board = nullptr;
    uint64_t serial = 0;
    BoardVector position;
    float destroyTime = 0.0f;
    bool destroyParticlesPlayed = false;
};
