/*
 * Computes the pieces that darken the screen around an opening, without touching any scene object.
 * MakeElements puts a ring of soft-edged pieces round a group of cells, and MakeCircle uses one
 * piece with a round hole. Both then pass the outer box of what they placed to AddCovers, which
 * fills the rest of the screen. An empty cell list leads to MakeFull, a single piece with no
 * opening.
 */
#include "game/level/OverlayGeometry.h"

#include <algorithm>

namespace {

using Piece = OverlayGeometry::Piece;
using Kind = OverlayGeometry::Kind;

// A full square centred in the rectangle. A box reaching past the screen gives a band of negative
// size, which lies off screen and is kept as it is.
void AddCover(std::vector<Piece>& pieces, float x1, float x2, float y1, float y2)
{
    pieces.push_back({Kind::FULL, {(x1 + x2) * 0.5f, (y1 + y2) * 0.5f}, {x2 - x1, y2 - y1}, 0.0f});
}

// The eight squares around a hole spanning xL..xR and yB..yT.
void AddCovers(std::vector<Piece>& pieces, float xL, float xR, float yB, float yT, const OverlayGeometry::Frame& f)
{
    // Three squares above the box, three below and one on each side; the middle is left to the
    // caller's own pieces.
    AddCover(pieces, f.left, xL, yT, f.top);
    AddCover(pieces, xL, xR, yT, f.top);
    AddCover(pieces, xR, f.right, yT, f.top);
    AddCover(pieces, f.left, xL, f.bottom, yB);
    AddCover(pieces, xL, xR, f.bottom, yB);
    AddCover(pieces, xR, f.right, f.bottom, yB);
    AddCover(pieces, f.left, xL, yB, yT);
    AddCover(pieces, xR, f.right, yB, yT);
}

// The piece and its rotation for the open neighbours above, below, left and right and the corner code.
std::pair<Kind, float> PieceFor(bool a, bool b, bool l, bool r, int k)
{
    // Each kind is drawn for one direction and turned clockwise until its soft sides face the open
    // cells. The flags say which sides those are.
    int count = int(a) + int(b) + int(l) + int(r);
    switch (count) {
    case 0: {
        static constexpr float CORNER_ROTATION[5] = {0.0f, 180.0f, 270.0f, 0.0f, 90.0f};
        // The code k is 1 to 4 for an open cell diagonally below right, below left, above left and
        // above right. The unrotated corner is soft at the top left, so k = 3 needs no turn and k
        // = 4 needs 90 degrees. With k = 0 nothing open touches the piece.
        return k == 0 ? std::pair{Kind::FULL, 0.0f} : std::pair{Kind::CORNER, CORNER_ROTATION[k]};
    }
    case 1: return {Kind::I, a ? 0.0f : r ? 90.0f : b ? 180.0f : 270.0f};
    case 2:
        if (a && b) return {Kind::II, 0.0f};
        if (l && r) return {Kind::II, 90.0f};
        if (l && a) return {Kind::L, 0.0f};
        if (r && a) return {Kind::L, 90.0f};
        if (r && b) return {Kind::L, 180.0f};
        return {Kind::L, 270.0f};
    case 3:
        // The unrotated C is closed on the right, so the one side without an open cell decides the
        // turn.
        if (!r) return {Kind::C, 0.0f};
        if (!b) return {Kind::C, 90.0f};
        if (!l) return {Kind::C, 180.0f};
        return {Kind::C, 270.0f};
    default: return {Kind::O, 0.0f};
    }
}

} // namespace

engine::Vec2 OverlayGeometry::CellCentre(const Frame& f, int r, int c)
{
    // Rows count downward while world y goes up. With the corner at (0, 0) and a tile size of 2,
    // row 1 and column 3 give (7, -3).
    return {f.x0 + f.tileSize * 0.5f + f.tileSize * static_cast<float>(c),
            f.y0 - f.tileSize * 0.5f - f.tileSize * static_cast<float>(r)};
}

std::vector<Piece> OverlayGeometry::MakeElements(const std::vector<VectorGeneric2<int>>& cells, const Frame& f)
{
    std::vector<Piece> pieces;
    // Must come before the bounds are taken, since without cells the minima would keep their huge
    // start values.
    if (cells.empty()) {
        return MakeFull(f);
    }
    int minR = 999999, minC = 999999, maxR = 0, maxC = 0;
    for (const auto& e : cells) {
        minR = std::min(minR, e.x);
        minC = std::min(minC, e.y);
        maxR = std::max(maxR, e.x);
        maxC = std::max(maxC, e.y);
    }
    auto isCell = [&](int r, int c) {
        return std::any_of(cells.begin(), cells.end(), [&](const auto& e) { return e.x == r && e.y == c; });
    };
    // Walks the bounding box widened by one cell on each side and skips the open cells. A single
    // cell gives a 3 by 3 walk with eight pieces: four with one soft side and four corners.
    for (int r = minR - 1; r <= maxR + 1; ++r) {
        for (int c = minC - 1; c <= maxC + 1; ++c) {
            if (isCell(r, c)) {
                continue;
            }
            bool a = false, b = false, l = false, rr = false;
            int k = 0;
            for (const auto& e : cells) {
                a = a || (e.x == r - 1 && e.y == c);
                b = b || (e.x == r + 1 && e.y == c);
                l = l || (e.x == r && e.y == c - 1);
                rr = rr || (e.x == r && e.y == c + 1);
                // A diagonal counts only while no side neighbour has been found. A code set before
                // one turns up does no harm, because PieceFor reads k only when no side is open.
                if (!a && !b && !l && !rr) {
                    if (e.x == r + 1 && e.y == c + 1) k = 1;
                    else if (e.x == r + 1 && e.y == c - 1) k = 2;
                    else if (e.x == r - 1 && e.y == c - 1) k = 3;
                    else if (e.x == r - 1 && e.y == c + 1) k = 4;
                }
            }
            auto [kind, rotation] = PieceFor(a, b, l, rr, k);
            pieces.push_back({kind, CellCentre(f, r, c), {f.tileSize, f.tileSize}, rotation});
        }
    }
    // The outer edges of the ring, not of the cells. With x0 = 0, a tile size of 1 and open
    // columns 2 to 3, the ring takes columns 1 to 4 and so spans x from 1 to 5.
    float xL = f.x0 + f.tileSize * static_cast<float>(minC - 1);
    float xR = f.x0 + f.tileSize * static_cast<float>(maxC + 2);
    float yT = f.y0 - f.tileSize * static_cast<float>(minR - 1);
    float yB = f.y0 - f.tileSize * static_cast<float>(maxR + 2);
    AddCovers(pieces, xL, xR, yB, yT, f);
    return pieces;
}

std::vector<Piece> OverlayGeometry::MakeCircle(float cx, float cy, float d, const Frame& f)
{
    std::vector<Piece> pieces;
    pieces.push_back({Kind::CIRCLE, {cx, cy}, {d, d}, 0.0f});
    float rho = d * 0.5f;
    // The circle piece fills its bounding square, so the covers start at that square: a diameter
    // of 4 at (0, 0) leaves -2 to 2 to it on both axes.
    AddCovers(pieces, cx - rho, cx + rho, cy - rho, cy + rho, f);
    return pieces;
}

std::vector<Piece> OverlayGeometry::MakeFull(const Frame& f)
{
    return {{Kind::FULL, {(f.left + f.right) * 0.5f, (f.bottom + f.top) * 0.5f}, {f.right - f.left, f.top - f.bottom}, 0.0f}};
}
