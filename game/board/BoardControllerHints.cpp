// The board's search for productive swaps: the move hint and the autoplay's move.

#include "engine/core/Random.h"
#include "game/board/BoardController.h"

namespace {

// Lists the swaps that would make a match and offers one at random. BuildMoveSearchTables copies
// the board into two tables, ProductiveSwap tests one piece moved one way against them, and
// ProductiveSwaps runs that test over every cell and direction. The tables are refreshed only by
// ProductiveSwaps, so ProductiveSwap must not be called on its own after the board has changed.
struct Cell {
    int r;
    int c;
};


} // namespace

void BoardController::BuildMoveSearchTables()
{
    const int d = boardDim;
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < d; ++c) {
            tempTable3[r][c] = -1;
            Tile* t = GetTile(r, c);
            // Chains get a table of their own: a chained piece cannot be swapped, but it keeps its
            // id in tempTable3 and can still complete a match for another.
            tempTable4[r][c] = t != nullptr && t->chainLevel > 0 ? 1 : 0;
        }
    }
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < d; ++c) {
            Tile* t = GetTile(r, c);
            if (t != nullptr && t->HasChip() && t->boxLevel <= 0 && t->jellyBlobLevel <= 0 && t->stoneLevel <= 0 &&
                !t->grass && !t->monsterTile) {
                tempTable3[r][c] = t->chip->id;
            }
        }
    }
}

// Tests only the piece leaving (r, c), at its new cell, against four possible lines. Moving right
// from (4, 2) it lands on (4, 3) and needs its match in (4, 4) and (4, 5), or in two cells above,
// two below, or one on each side. The caller must make sure that the target cell is on the board.
bool BoardController::ProductiveSwap(int r, int c, int direction) const
{
    const int d = boardDim;
    const int x = tempTable3[r][c];
    auto matches = [&](int rr, int cc) { return Chip::ChipsMatches(x, tempTable3[rr][cc]); };
    auto pair = [&](Cell a, Cell b) { return matches(a.r, a.c) && matches(b.r, b.c); };
    switch (direction) {
    case 0: // right
        // The limits keep the farthest cell on the board: with nine columns c may be at most 5, so
        // that c + 3 is 8.
        return (c <= d - 4 && pair({r, c + 2}, {r, c + 3})) || (r >= 2 && pair({r - 1, c + 1}, {r - 2, c + 1})) ||
               (r >= 1 && r <= d - 2 && pair({r - 1, c + 1}, {r + 1, c + 1})) ||
               (r <= d - 3 && pair({r + 1, c + 1}, {r + 2, c + 1}));
    case 1: // left
        return (c >= 3 && pair({r, c - 2}, {r, c - 3})) || (r >= 2 && pair({r - 1, c - 1}, {r - 2, c - 1})) ||
               (r >= 1 && r <= d - 2 && pair({r - 1, c - 1}, {r + 1, c - 1})) ||
               (r <= d - 3 && pair({r + 1, c - 1}, {r + 2, c - 1}));
    case 2: // down
        return (r <= d - 4 && pair({r + 2, c}, {r + 3, c})) || (c >= 2 && pair({r + 1, c - 1}, {r + 1, c - 2})) ||
               (c >= 1 && c <= d - 2 && pair({r + 1, c - 1}, {r + 1, c + 1})) ||
               (c <= d - 3 && pair({r + 1, c + 1}, {r + 1, c + 2}));
    default: // up
        return (r >= 3 && pair({r - 2, c}, {r - 3, c})) || (c >= 2 && pair({r - 1, c - 1}, {r - 1, c - 2})) ||
               (c >= 1 && c <= d - 2 && pair({r - 1, c - 1}, {r - 1, c + 1})) ||
               (c <= d - 3 && pair({r - 1, c + 1}, {r - 1, c + 2}));
    }
}

std::vector<std::array<int, 4>> BoardController::ProductiveSwaps()
{
    BuildMoveSearchTables();
    const int d = boardDim;
    // Right, left, down, up.
    static constexpr int DR[4] = {0, 0, 1, -1};
    static constexpr int DC[4] = {1, -1, 0, 0};
    std::vector<std::array<int, 4>> swaps;
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < d; ++c) {
            for (int k = 0; k < 4; ++k) {
                int nr = r + DR[k];
                int nc = c + DC[k];
                if (nr < 0 || nr >= d || nc < 0 || nc >= d) {
                    continue;
                }
                if (tempTable3[r][c] <= 0 || tempTable3[nr][nc] <= 0 || tempTable4[r][c] != 0 ||
                    tempTable4[nr][nc] != 0) {
                    continue;
                }
                // The displaced piece is tested when its own cell is visited, so a swap that helps
                // both pieces is listed twice, once from each side.
                if (ProductiveSwap(r, c, k)) {
                    swaps.push_back({r, c, nr, nc});
                }
            }
        }
    }
    return swaps;
}

std::optional<std::array<TilePosition, 2>> BoardController::GetTipPositions()
{
    std::vector<std::array<int, 4>> swaps = ProductiveSwaps();
    // Has to come before the draw, which needs at least one entry to index.
    if (swaps.empty()) {
        return std::nullopt;
    }
    const std::array<int, 4>& s = swaps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(swaps.size())))];
    auto at = [this](int r, int c) {
        Tile* t = GetTile(r, c);
        return t != nullptr ? t->GetPosition() : BoardVector{};
    };
    // The first position is the piece that makes the match, the second the cell it moves to.
    return std::array<TilePosition, 2>{TilePosition(s[0], s[1], at(s[0], s[1]), 0),
                                       TilePosition(s[2], s[3], at(s[2], s[3]), 0)};
}
