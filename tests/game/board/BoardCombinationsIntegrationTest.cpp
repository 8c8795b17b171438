/*
 * Plays long random games on seeded boards and checks the board after each settled move. SoakBoard
 * lays out the cells, ChooseSwap picks a swap with a bias towards combinations, ForceSwap plays
 * it, and RunUntilIdle steps the board until it rests. The soak test then calls ExpectSound on the
 * resting board. The second test replays a seed to show that a game depends on its seed alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "PowerupsHost.h"

namespace {

using Rows = std::vector<std::string>;

// Builds the board text with obstacles placed by arithmetic, so a given size has the same layout
// on each run. With obstacles on, (2, 1) gives 14 + 3 = 17 and becomes a hole, (2, 3) gives 10 + 3
// = 13 and gets k1, and (3, 2) gives 9 + 10 = 19 and gets i2. Holes stay out of the first two rows
// and the last one.
Rows SoakBoard(int dim, bool obstacles)
{
    Rows rows;
    for (int r = 0; r < dim; ++r) {
        std::string row;
        for (int c = 0; c < dim; ++c) {
            std::string cell = r == 0 ? "?:c" : "?";
            if (obstacles && r > 1 && r < dim - 1 && (r * 7 + c * 3) % 17 == 0) {
                cell = ".";
            } else if (obstacles && r > 0 && (r * 5 + c) % 13 == 0) {
                cell = "?:k1";
            } else if (obstacles && r > 0 && (r * 3 + c * 5) % 19 == 0) {
                cell = "?:i2";
            }
            row += (c == 0 ? "" : " ") + cell;
        }
        rows.push_back(row);
    }
    return rows;
}

// Takes null too, so ChooseSwap can pass a neighbour without first checking that it exists.
bool Swappable(const Tile* t) { return t != nullptr && t->chip && t->CanSwapChip(); }

// The piece codes of the board with the pieces of two cells exchanged, and whether a line runs
// through either cell.
bool MakesLine(const BoardController& board, int r1, int c1, int r2, int c2)
{
    // Reads the board as if the swap had been made, by redirecting each of the two cells to the
    // other. The board itself is not touched. A missing tile, an empty one or a piece that cannot
    // match reads as -1.
    auto idAt = [&](int r, int c) -> int {
        if (r == r1 && c == c1) {
            r = r2, c = c2;
        } else if (r == r2 && c == c2) {
            r = r1, c = c1;
        }
        const Tile* t = board.GetTile(r, c);
        return t != nullptr && t->chip && t->CanMatchChip() ? t->chip->id : -1;
    };
    auto lineAt = [&](int r, int c) {
        int id = idAt(r, c);
        // Counts matching neighbours one way and stops at two, since two neighbours plus the cell
        // itself already make a line of three.
        auto run = [&](int dr, int dc) {
            int n = 0;
            for (int k = 1; k <= 2 && Chip::ChipsMatches(idAt(r + dr * k, c + dc * k), id); ++k) {
                ++n;
            }
            return n;
        };
        // The id is tested first, so two unmatchable cells that both read as -1 cannot count as a
        // line.
        return id >= 0 && (run(0, -1) + run(0, 1) >= 2 || run(-1, 0) + run(1, 0) >= 2);
    };
    return lineAt(r1, c1) || lineAt(r2, c2);
}

// A swap chosen as a player who likes specials would: a combination of specials first, then a
// swap that makes a line, else any legal swap.
bool ChooseSwap(const BoardController& board, engine::RandomGenerator& rng, int (&cells)[4], bool& combination)
{
    std::vector<std::array<int, 4>> combos, lines, legal;
    for (int r = 0; r < board.Dim(); ++r) {
        for (int c = 0; c < board.Dim(); ++c) {
            // Looking only right and down visits each neighbouring pair once.
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const Tile* a = board.GetTile(r, c);
                const Tile* b = board.GetTile(r + dr, c + dc);
                if (!Swappable(a) || !Swappable(b)) {
                    continue;
                }
                std::array<int, 4> swap{r, c, r + dr, c + dc};
                int x = a->chip->id, y = b->chip->id;
                bool special = x > 100 && x <= 450 && y > 100 && y <= 450;
                // A rainbow also combines with a plain piece: 401 beside 3 counts here, though the
                // test above rejects it because 3 is not over 100.
                bool rainbow = (x == 401 && y <= 450) || (y == 401 && x <= 450);
                if (special || rainbow) {
                    combos.push_back(swap);
                } else if (MakesLine(board, swap[0], swap[1], swap[2], swap[3])) {
                    lines.push_back(swap);
                }
                legal.push_back(swap);
            }
        }
    }
    // The upper bound of Range is exclusive, as the index below relies on. Combinations are
    // therefore taken two times in three, and lines nine times in ten when the choice gets that
    // far. Lists are tested before drawing, so an empty one uses up no random number.
    const auto* from = !combos.empty() && rng.Range(0, 3) != 0 ? &combos : (!lines.empty() && rng.Range(0, 10) != 0 ? &lines : &legal);
    // Only the legal list can be empty here, which means that the board has no swap at all.
    if (from->empty()) {
        return false;
    }
    const auto& pick = (*from)[static_cast<size_t>(rng.Range(0, static_cast<int>(from->size())))];
    std::copy(pick.begin(), pick.end(), cells);
    combination = from == &combos;
    return true;
}

// A failed ASSERT leaves only this helper, so the caller has to ask HasFatalFailure before it goes
// on.
void ExpectSound(const BoardController& board, uint64_t seed, int move)
{
    for (int r = 0; r < board.Dim(); ++r) {
        for (int c = 0; c < board.Dim(); ++c) {
            const Tile* t = board.GetTile(r, c);
            if (t == nullptr) {
                continue;
            }
            ASSERT_TRUE(t->chip) << "seed " << seed << " move " << move << " empty cell " << r << "," << c;
            ASSERT_TRUE(Chip::IsValidId(t->chip->id)) << "seed " << seed << " move " << move << " code " << t->chip->id;
            ASSERT_FALSE(t->chip->IsBusy()) << "seed " << seed << " move " << move;
            ASSERT_TRUE(std::isfinite(t->chip->Position().x) && std::isfinite(t->chip->Position().y));
            ASSERT_GE(t->boxLevel, 0);
            ASSERT_GE(t->chainLevel, 0);
        }
    }
    ASSERT_FALSE(board.AnyDestroyersActive());
}

// Moves that make lines, specials and combinations on seeded 8 x 8 and 12 x 12 boards: every move
// resolves within a bounded number of frames, and the board is always full of valid pieces.
TEST(BoardCombinationsIntegrationTest, SoakWithSpecialsAndCombinationsAlwaysSettles)
{
    int combinations = 0;
    int rainbows = 0;
    int specials = 0;
    for (uint64_t seed : {11u, 12u, 13u, 14u}) {
        engine::Random::Seed(seed);
        // Swap choices use a generator of their own, so they draw nothing from the board's random
        // sequence.
        engine::RandomGenerator rng(seed * 7919);
        PowerupsHost host;
        BoardController board(&host);
        // Seeds 11 and 13 play 12 x 12 and seeds 12 and 14 play 8 x 8. Only 13 and 14 have
        // obstacles, so each size runs both with and without them.
        int dim = seed % 2 == 0 ? 8 : 12;
        LoadBoard(board, SoakBoard(dim, seed > 12), {1, 2, 3, 4, 5});
        double now = 0.0;
        ASSERT_GT(RunUntilIdle(board, now, 900), 0);
        int moves = dim == 8 ? 900 : 400;
        for (int move = 0; move < moves; ++move) {
            int cells[4];
            bool combination = false;
            ASSERT_TRUE(ChooseSwap(board, rng, cells, combination));
            combinations += combination ? 1 : 0;
            board.ForceSwap(cells[0], cells[1], cells[2], cells[3]);
            int frames = RunUntilIdle(board, now, 3000);
            ASSERT_GT(frames, 0) << "seed " << seed << " move " << move << " never settled";
            ExpectSound(board, seed, move);
            if (HasFatalFailure()) {
                return;
            }
        }
        rainbows += host.firedRainbows;
        specials += host.firedSuperAnimals;
    }
    // These floors make sure the soak really met combinations and specials; without them a run of
    // plain swaps would pass.
    EXPECT_GT(combinations, 50);
    EXPECT_GT(rainbows, 20);
    EXPECT_GT(specials, 200);
}

} // namespace

namespace {

TEST(BoardCombinationsIntegrationTest, OneSeedPlaysOneGameWithSpecials)
{
    auto play = [](uint64_t seed) {
        engine::Random::Seed(seed);
        engine::RandomGenerator rng(seed);
        PowerupsHost host;
        BoardController board(&host);
        LoadBoard(board, SoakBoard(8, true), {1, 2, 3, 4});
        double now = 0.0;
        RunUntilIdle(board, now, 900);
        for (int move = 0; move < 150; ++move) {
            int cells[4];
            bool combination = false;
            // A board with no swap left ends the game early, and the state reached so far is still
            // compared.
            if (!ChooseSwap(board, rng, cells, combination)) {
                break;
            }
            board.ForceSwap(cells[0], cells[1], cells[2], cells[3]);
            RunUntilIdle(board, now, 3000);
        }
        return std::make_tuple(Pieces(board), host.score, host.firedRainbows, host.firedSuperAnimals);
    };
    EXPECT_EQ(play(21), play(21));
    EXPECT_NE(std::get<1>(play(21)), std::get<1>(play(22)));
}

} // namespace
