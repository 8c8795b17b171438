#pragma once
// The base of the short-lived actors that carry out a fired special piece over time.

#include <array>

#include "game/board/BoardSpace.h"

class BoardController;
class Tile;

// Responsibility: a destroyer's shared state and the one rule by which every destroyer damages a cell.
class ChipDestroyer {
public:
    enum class Kind { LINE, BLOCK, RAINBOW, CHARGER, SILENT };

    explicit ChipDestroyer(BoardController& board);
    virtual ~ChipDestroyer();
    ChipDestroyer(const ChipDestroyer&) = delete;
    ChipDestroyer& operator=(const ChipDestroyer&) = delete;

    virtual Kind GetKind() const = 0;
    // One frame; called by the board.
    virtual void Update() {}

    // One hit of this destroyer on a cell.
    void HitTile(Tile& tile);
    // The view goes (its flight or animation is over).
    void DestroyViews();

    // What a view shows: whether there is one, where it is, whether its particles play and in
    // which colour (a piece colour as the views' colour table reads it, 401 for a rainbow's).
    bool HasView() const { return hasView; }
    const BoardVector& ViewPosition() const { return position; }
    bool ParticlesPlaying() const { return particlesPlaying; }
    int ParticlesColour() const { return particlesColour; }

    // Unique for the run, so that a view never mistakes a new destroyer for an old one.
    const long serial;

    bool destroyed = false;
    bool active = true;
    bool monsterHitted = false;
    int r = 0;
    int c = 0;
    bool greener = false;
    BoardVector startPosition;
    BoardVector endPosition;
    std::array<float, 10> per{};
    std::array<float, 10> dPer{};
    float x = 0.0f;
    float y = 0.0f;
    bool flag = false;

    // Depth of every destroyer view on the board.
    static constexpr float VIEW_DEPTH = -10.0f;

protected:
    // Moves per[i] toward dPer[i] by a 60-fps step scaled by the frame time; lands on the target.
    void Step(int i, float step);
    // The 60-fps step that takes 0 to 1 in ms milliseconds; a duration of 0 or less arrives at once.
    static float StepFor(int ms);

    BoardController& board;
    // Where the destroyer is now in board space (its view follows it); the rules look up cells here.
    BoardVector position;
    bool hasView = false;
    bool particlesPlaying = false;
    int particlesColour = 0;
};
