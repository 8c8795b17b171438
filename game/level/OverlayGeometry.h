#pragma once
// OverlayGeometry: where the tutorial overlay's dark pieces go, as a plain function of the cut-out
// cells, the board frame, the screen bounds and the circle. The overlay component only makes sprites
// of these pieces and fades them.

#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/VectorGeneric2.h"

// Responsibility: the pieces of one overlay build.
class OverlayGeometry {
public:
    // Full square; soft on all four sides (O); three (C: left, bottom, top); two adjacent (L: left and
    // top); one (I: top); two opposite (II: top and bottom); a soft top-left corner; a circular hole.
    enum class Kind { FULL, O, C, L, I, II, CORNER, CIRCLE };

    struct Piece {
        Kind kind = Kind::FULL;
        engine::Vec2 centre;
        // World width and height.
        engine::Vec2 scale;
        // Degrees, clockwise.
        float rotation = 0.0f;
    };

    // The board's top-left corner, one cell's size and the visible screen, all in world units.
    struct Frame {
        float x0 = 0.0f, y0 = 0.0f, tileSize = 1.0f;
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    static constexpr float PIECES_Z = -95.0f;
    static constexpr float HAND_Z = -96.0f;

    static engine::Vec2 CellCentre(const Frame& frame, int r, int c);
    // Pieces around the cells: one per cell of the bounding ring that is not itself a cell, then the
    // eight squares covering the rest of the screen.
    static std::vector<Piece> MakeElements(const std::vector<VectorGeneric2<int>>& cells, const Frame& frame);
    // The circle piece of diameter d at (cx, cy) and the eight squares around it.
    static std::vector<Piece> MakeCircle(float cx, float cy, float d, const Frame& frame);
    static std::vector<Piece> MakeFull(const Frame& frame);
};
