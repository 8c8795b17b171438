/*
 * Fires liner specials on small boards and checks which cells the sweeping destroyers hit, in
 * which frame and in what order. Two builders turn tokens into rows, Sweep loads them, and Run
 * steps the board and logs the captions the host receives. Hits are mostly read from those
 * captions, by turning a caption's position back into a cell. A separate frame-by-frame
 * calculation gives the expected hit frames for one test. A special has to be fired before Run is
 * called, because Run stops as soon as the board is idle.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/core/Random.h"
#include "game/board/BoardController.h"
#include "game/board/LineChipDestroyer.h"
#include "game/foundation/Library.h"
#include "PowerupsHost.h"

namespace {

using Rows = std::vector<std::string>;

// A board of holes with one row of pieces (row r of dim), given as tokens.
Rows OneRow(int dim, int r, const std::vector<std::string>& cells)
{
    Rows rows;
    for (int i = 0; i < dim; ++i) {
        std::string row;
        for (int c = 0; c < dim; ++c) {
            // cells is indexed by column and needs dim tokens: OneRow(3, 1, {"4", ".", "5"}) gives
            // ". . .", "4 . 5" and ". . .".
            row += (c == 0 ? "" : " ") + (i == r ? cells[static_cast<size_t>(c)] : std::string("."));
        }
        rows.push_back(row);
    }
    return rows;
}

// A board of holes with one column of pieces (column c of dim), given as tokens from the top.
Rows OneColumn(int dim, int c, const std::vector<std::string>& cells)
{
    Rows rows;
    for (int r = 0; r < dim; ++r) {
        std::string row;
        for (int cc = 0; cc < dim; ++cc) {
            row += (cc == 0 ? "" : " ") + (cc == c ? cells[static_cast<size_t>(r)] : std::string("."));
        }
        rows.push_back(row);
    }
    return rows;
}

struct Sweep {
    Sweep(const Rows& rows)
    {
        // Seeding before the load makes random draws during loading and play repeatable.
        engine::Random::Seed(3);
        LoadBoard(board, rows);
    }
    // Runs frames of the given lengths until idle; records the frame of each caption by its column.
    void Run(std::vector<float> frames = {})
    {
        for (int f = 1; f <= 600; ++f) {
            // Frames count from 1, so frame 4 takes frames[3]; past the end of the list the normal
            // FRAME is used.
            float dt = f <= static_cast<int>(frames.size()) ? frames[static_cast<size_t>(f - 1)] : FRAME;
            size_t before = host.captionsShown.size();
            board.Update(dt, now += dt);
            for (size_t i = before; i < host.captionsShown.size(); ++i) {
                // Board x is 0 in the middle: on 7 columns an x of 1.0 gives 1.0 + 3.5 = 4.5, cut
                // to column 4.
                int c = static_cast<int>(host.captionsShown[i].position.x + board.Dim() / 2.0f);
                hitFrames[c].push_back(f);
                order.push_back(c);
            }
            if (!board.Busy()) {
                return;
            }
        }
    }
    // The host is declared before the board, which keeps a pointer to it, so it is built first and
    // destroyed last.
    PowerupsHost host;
    BoardController board{&host};
    double now = 0.0;
    std::map<int, std::vector<int>> hitFrames;
    std::vector<int> order;
};

// The sweep as first designed: it looks only at the cell under its last position each frame.
std::map<int, int> ReferenceHitFrames(int dim, int r, int c, int dir)
{
    std::map<int, int> frames;
    float per = 0.0f;
    float speed = 0.00025f;
    float start = BoardSpace::CellCenter(r, c, dim).x;
    float x = start;
    int over = -100;
    for (int f = 1; f <= 200; ++f) {
        speed += 0.00015f;
        per = Library::UpdatePer(per, 1.0f, speed, FRAME);
        // x is still the position from the frame before. Floor matters for a sweep going left:
        // -0.3 must become column -1, while a plain cast would give 0 and record column 0 too
        // late.
        int under = static_cast<int>(std::floor(x + dim / 2.0f));
        // At 50 cells per unit, 0.25 is 12.5 cells, enough to leave the last column of a 12 board
        // from column 0 (11.5 cells).
        if (per >= 0.25f) {
            break;
        }
        if (over != -100 && under != over) {
            // A column is recorded when the sweep is first seen outside it, not when it enters.
            frames[over] = f;
        }
        over = under;
        x = start + dir * 50.0f * per;
    }
    return frames;
}

TEST(LineChipDestroyerTest, HorizontalLinerHitsEveryCellOfItsRowOnceInTravelOrderThroughHoles)
{
    Sweep s(OneRow(7, 3, {"4", "5", ".", "101", "4", "5", "4"}));
    s.board.ActivatePowerup(3, 3, 101, 0, false);
    EXPECT_EQ(s.board.destroyers.size(), 2u);
    EXPECT_EQ(s.host.firedSuperAnimals, 1);
    s.Run();
    // Column 3 is the start of both destroyers and must still be hit once.
    for (int c : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(s.hitFrames[c].size(), 1u) << "column " << c;
    }
    // count is used because hitFrames[2] would insert an empty entry.
    EXPECT_EQ(s.hitFrames.count(2), 0u) << "a hole";
    EXPECT_EQ(s.host.score, 6 * 250);
    EXPECT_LT(s.hitFrames[4][0], s.hitFrames[5][0]);
    EXPECT_LT(s.hitFrames[5][0], s.hitFrames[6][0]);
    EXPECT_LT(s.hitFrames[1][0], s.hitFrames[0][0]);
    EXPECT_EQ(Pieces(s.board)[3], "_ _ . _ _ _ _");
}

TEST(LineChipDestroyerTest, SameHitsInTheSameFramesAsTheCellLookupAtSixtyFrames)
{
    Sweep s(OneRow(12, 5, {"4", "5", "4", "5", "4", "5", "4", "101", "4", "5", "4", "5"}));
    s.board.ActivatePowerup(5, 7, 101, 0, false);
    s.Run();
    std::map<int, int> right = ReferenceHitFrames(12, 5, 7, 1);
    std::map<int, int> left = ReferenceHitFrames(12, 5, 7, -1);
    for (int c = 0; c < 12; ++c) {
        // The tables start at frame 1, so a column absent from them reads as 0 and fails the
        // comparison.
        int expected = c >= 7 ? right[c] : left[c];
        ASSERT_EQ(s.hitFrames[c].size(), 1u) << "column " << c;
        EXPECT_EQ(s.hitFrames[c][0], expected) << "column " << c;
    }
}

TEST(LineChipDestroyerTest, LongFrameSkipsNoCellAndKeepsTheOrderOfTravel)
{
    Sweep s(OneRow(8, 2, {"101", "4", "5", "4", "5", "4", "5", "4"}));
    s.board.ActivatePowerup(2, 0, 101, 0, false);
    s.Run({FRAME, FRAME, FRAME, 0.6f});
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(s.hitFrames[c].size(), 1u) << "column " << c;
    }
    // Hits within the long frame share a frame number, so the order is checked on the sequence of
    // captions. Travel from column 0 to the right means rising columns.
    EXPECT_TRUE(std::is_sorted(s.order.begin(), s.order.end()));
}

TEST(LineChipDestroyerTest, SweepReachesTheFarEndOfASixteenBoardAndKeepsItsTimingUpToTwelve)
{
    std::vector<std::string> cells(16, "4");
    for (size_t c = 1; c < 16; c += 2) {
        cells[c] = "5";
    }
    cells[0] = "101";
    Sweep wide(OneRow(16, 0, cells));
    wide.board.ActivatePowerup(0, 0, 101, 0, false);
    wide.Run();
    // Column 15 is 15 cells from the start, beyond the 12.5 cells that a reach of 0.25 covers.
    EXPECT_EQ(wide.hitFrames[15].size(), 1u);

    for (int dim : {8, 12}) {
        std::vector<std::string> row(static_cast<size_t>(dim), "4");
        Sweep s(OneRow(dim, 0, row));
        s.board.ActivatePowerup(0, 0, 101, 0, false);
        int busy = 0;
        // The board owns the destroyer. The raw pointer relies on it staying in the list past the
        // end of its hits, for the rest of its flight.
        LineChipDestroyer* sweep = static_cast<LineChipDestroyer*>(s.board.destroyers.back().get());
        while (sweep->active && busy < 200) {
            s.board.Update(FRAME, s.now += FRAME);
            ++busy;
        }
        // With the reference's speeds, per after n frames is 0.00025n + 0.000075n(n + 1): 0.2448
        // at 55 and 0.2534 at 56, the first value past 0.25.
        EXPECT_EQ(busy, 56) << "hits for 56 frames on " << dim;
        EXPECT_FLOAT_EQ(LineChipDestroyer::ReachPer(dim), 0.25f);
    }
}

TEST(LineChipDestroyerTest, ViewLastsTheWholeFlightAndCarriesTheColour)
{
    Sweep s(OneRow(8, 0, {"4", "5", "4", "5", "4", "5", "4", "5"}));
    // The id argument decides the effect, not the piece in the cell: (0, 3) holds a 5, yet the
    // sweep is vertical and has colour 3 from 203.
    s.board.ActivatePowerup(0, 3, 203, 0, false);
    ASSERT_EQ(s.board.destroyers.size(), 2u);
    LineChipDestroyer& up = static_cast<LineChipDestroyer&>(*s.board.destroyers[0]);
    EXPECT_EQ(up.direction, DIRECTION::UP);
    EXPECT_EQ(up.ParticlesColour(), 3);
    int frames = 0;
    while (!s.board.destroyers.empty() && frames < 300) {
        s.board.Update(FRAME, s.now += FRAME);
        ++frames;
    }
    // The same sum as for the 56 frames of hits gives 0.994 at 113 and 1.012 at 114, so the view
    // ends when per reaches 1.
    EXPECT_EQ(frames, 114);
}

} // namespace

namespace {

TEST(LineChipDestroyerTest, ZeroOrNonFiniteFramesNeitherStallNorRewindTheDestroyers)
{
    Sweep s(OneRow(8, 0, {"4", "5", "4", "5", "4", "5", "4", "5"}));
    s.board.ActivatePowerup(0, 3, 103, 0, false);
    s.board.ActivatePowerup(0, 5, 305, 0, false);
    s.board.Update(0.0f, s.now);
    for (const auto& d : s.board.destroyers) {
        EXPECT_EQ(d->per[0], 0.0f);
    }
    // Comparisons with NaN are false, so a per that became NaN would not reach its end; such a
    // frame has to finish the destroyers instead.
    s.board.Update(std::numeric_limits<float>::quiet_NaN(), s.now);
    EXPECT_FALSE(s.board.AnyDestroyersActive());
    EXPECT_GT(RunUntilIdle(s.board, s.now), 0);
}

// Holes neither stop a sweep nor take a hit: along a row or a column, fired from a piece or from
// a hole (a bomb and liner pair beside one), every cell of the line beyond them is hit once.
TEST(LineChipDestroyerTest, SweepGoesPastHolesAlongARowOrAColumn)
{
    struct Case {
        const char* name;
        Rows rows;
        int r, c, id;
        std::vector<std::pair<int, int>> hit;
    };
    const Case cases[] = {
        {"row, holes on both sides and two together", OneRow(8, 4, {"4", ".", ".", "101", "5", ".", "4", "5"}), 4, 3, 101,
            {{4, 0}, {4, 3}, {4, 4}, {4, 6}, {4, 7}}},
        {"row, fired from a hole", OneRow(6, 1, {"4", "5", ".", "4", "5", "4"}), 1, 2, 102, {{1, 0}, {1, 1}, {1, 3}, {1, 4}, {1, 5}}},
        {"column, holes on both sides and at the bottom", OneColumn(8, 2, {"4", ".", "203", ".", ".", "5", "4", "."}), 2, 2, 203,
            {{0, 2}, {2, 2}, {5, 2}, {6, 2}}},
        {"column, fired from a hole", OneColumn(6, 3, {"4", "5", ".", "4", ".", "5"}), 2, 3, 204, {{0, 3}, {1, 3}, {3, 3}, {5, 3}}},
    };
    for (const Case& k : cases) {
        Sweep s(k.rows);
        s.board.ActivatePowerup(k.r, k.c, k.id, 0, false);
        ASSERT_EQ(s.board.destroyers.size(), 2u) << k.name;
        ASSERT_GT(RunUntilIdle(s.board, s.now), 0) << k.name;
        std::map<std::pair<int, int>, int> hits;
        for (const auto& caption : s.host.captionsShown) {
            float half = s.board.Dim() / 2.0f;
            // y grows upwards while rows count down from the top: on 8 rows a y of 1.5 gives 4 -
            // 1.5 = 2.5, row 2.
            hits[{static_cast<int>(half - caption.position.y), static_cast<int>(caption.position.x + half)}] += 1;
        }
        std::map<std::pair<int, int>, int> expected;
        for (auto cell : k.hit) {
            expected[cell] = 1;
        }
        // Comparing whole maps catches a missed cell, a second hit and a caption on a hole alike.
        EXPECT_EQ(hits, expected) << k.name;
        for (auto [r, c] : k.hit) {
            EXPECT_FALSE(s.board.GetTile(r, c)->HasChip()) << k.name << " " << r << "," << c;
        }
    }
}

} // namespace
