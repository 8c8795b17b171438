#pragma once
// The short-lived break effects on the board: piece bursts, layer fragments and jelly splashes.

#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardSpace.h"
#include "game/board/ChipDestroyEffect.h"
#include "game/board/GoldBreak.h"
#include "game/board/GrassBreak.h"
#include "game/board/IceBreak.h"
#include "game/board/JellyBlobBreakEffect.h"

class BoardController;

// Responsibility: follows the board's state and keeps the effects that show it, each for 2 s; the
// board's rules never read it, and its draws come from a generator of its own.
class BoardEffects {
public:
    enum class Type { CHIP_BURST, BUSH_BURST, GOLD, ICE, CAGE, STONE, JELLY, GRASS };

    struct Effect {
        // Counts up from 1 over the board's life, so that a view can tell new effects.
        long id = 0;
        Type type = Type::CHIP_BURST;
        BoardVector position;
        // The layer level that broke, or the bush level of a bush burst.
        int level = 0;
        float age = 0.0f;
        ChipDestroyEffect burst;
        JellyBlobBreakEffect jelly;
        GoldBreak gold;
        IceBreak ice;
        GrassBreak grass;
    };

    static constexpr float LIFETIME = 2.0f;
    static constexpr float LAYER_EFFECT_DEPTH = -50.0f;

    // Attaches itself to the board (the board hands it the piece bursts) and detaches when it goes.
    explicit BoardEffects(BoardController& board);
    ~BoardEffects();
    BoardEffects(const BoardEffects&) = delete;
    BoardEffects& operator=(const BoardEffects&) = delete;

    // The burst of one destroyed piece at its board position.
    void PlayChipDestroyParticles(const BoardVector& position, int id);
    // One frame: notices layers that lost a level since the last frame and ages the effects.
    void Update(float frameTime);

    const std::vector<Effect>& Effects() const { return effects; }
    // The board is going first: nothing more is followed.
    void BoardGone() { board = nullptr; }
    BoardController* Board() const { return board; }

private:
    struct Layers {
        bool exists = false;
        int goo = 0, box = 0, chain = 0, stone = 0, jelly = 0;
        bool grass = false;
    };

    Layers Snapshot(int r, int c) const;
    Effect& Add(Type type, const BoardVector& position, int level);
    static std::vector<FragmentBody> Fragments();

    BoardController* board;
    std::vector<Effect> effects;
    std::vector<Layers> layers;
    engine::RandomGenerator random{0xeff3c75ULL};
    long lastId = 0;
};
