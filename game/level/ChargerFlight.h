#pragma once
// ChargerFlight: the progress of one flying effect (an objective, finisher, thief or token flight)
// along a straight line with a sine arc; it arrives once. The level's rules step it; a charger
// component only follows it on screen.

#include <array>
#include <functional>

#include "engine/core/Math.h"

// Responsibility: one flight's progress, position and single arrival.
class ChargerFlight {
public:
    enum class Kind { OBJECTIVE, FINISHER, THIEF, TOKEN };

    // The kinds' speeds (progress per nominal 60-fps frame) and arc heights.
    static constexpr float OBJECTIVE_SPEED = 0.05f;
    static constexpr float FINISHER_SPEED = 0.1f;
    static constexpr float THIEF_SPEED = 0.02f;
    static constexpr float TOKEN_SPEED = 0.035f;
    static constexpr float OBJECTIVE_ARC = 0.35f;
    static constexpr float FINISHER_ARC = 0.75f;
    static constexpr float THIEF_ARC = 0.75f;
    static constexpr float TOKEN_ARC = 0.35f;

    ChargerFlight(Kind kind, engine::Vec3 start, engine::Vec3 end, float direction);

    // A thief's waiting phase before it flies, in milliseconds; 0 or less flies at once.
    void SetThiefDelay(int milliseconds);

    // One frame of `frameTime` seconds. True on the one step on which the flight arrives (the
    // arrival callback has then run). A zero frame changes nothing.
    bool Step(float frameTime);

    // Where the effect is now: world, or relative to the board for board-attached flights.
    engine::Vec3 Position() const { return position; }
    bool Active() const { return active; }
    bool Flying() const { return kind != Kind::THIEF || startFly; }
    float Progress() const { return kind == Kind::THIEF ? thiefPer[1] : per; }
    // The thief label's scale (1 until 90 % of the flight, then shrinking to 0).
    float LabelScale() const { return thiefPer[2]; }
    // The flight passed half way on this step (the chargers' sound).
    bool PassedHalfWayThisStep() const { return halfWayThisStep; }

    Kind kind;
    int serial = 0;
    engine::Vec3 start;
    engine::Vec3 end;
    float speed;
    float arcHeight;
    float direction;
    // Board-relative positions (finisher and thief flights follow the board).
    bool attachedToBoard = false;
    // What the flight carries: the objective kind and jelly colour, or the cell and special kind.
    int id = 0;
    int param = 0;
    int r = 0;
    int c = 0;
    int pwp = 0;
    // Called once on arrival; a thief's `onStart` once when its wait is over.
    std::function<void()> onEnd;
    std::function<void()> onStart;

private:
    void Place(float progress);

    engine::Vec3 position;
    float per = 0.0f;
    bool active = true;
    bool soundPlayed = false;
    bool halfWayThisStep = false;
    // The thief's phases: waiting, flight, label scale; the waiting step per nominal frame.
    std::array<float, 3> thiefPer{0.0f, 0.0f, 1.0f};
    float delayStep = 0.0f;
    bool startFly = false;
};
