// The tutorial overlay's pieces as a plain function of the cells, the board frame, the screen and the circle.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/level/OverlayGeometry.h"

namespace {

using Kind = OverlayGeometry::Kind;
using Cells = std::vector<VectorGeneric2<int>>;

// A board of 8 unit cells from (-4, 4) on a screen of -5..5 by -7..7.
const OverlayGeometry::Frame FRAME{-4.0f, 4.0f, 1.0f, -5.0f, 5.0f, 7.0f, -7.0f};

// The piece at the centre of cell (r, c).
const OverlayGeometry::Piece* At(const std::vector<OverlayGeometry::Piece>& pieces, int r, int c)
{
    engine::Vec2 centre = OverlayGeometry::CellCentre(FRAME, r, c);
    for (const auto& p : pieces) {
        // Position alone is not enough, because a large cover can share its centre with a cell.
        // Around the cut-out (3,3), the cover on the left spans x -5..-2 and y -1..2, so its
        // centre (-3.5, 0.5) is also that of cell (3,0). Its scale of 3 by 3 rules it out.
        if (std::fabs(p.centre.x - centre.x) < 1e-4f && std::fabs(p.centre.y - centre.y) < 1e-4f &&
            std::fabs(p.scale.x - 1.0f) < 1e-4f && std::fabs(p.scale.y - 1.0f) < 1e-4f) {
            return &p;
        }
    }
    return nullptr;
}

int Count(const std::vector<OverlayGeometry::Piece>& pieces, Kind kind)
{
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [&](const auto& p) { return p.kind == kind; }));
}

TEST(OverlayGeometryTest, CellPiecesFollowTheirOpenNeighbours)
{
    struct Expect {
        int r, c;
        Kind kind;
        float rotation;
    };
    struct Case {
        const char* what;
        Cells cells;
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        {"single cut-out (3,3)",
         {{3, 3}},
         {{2, 3, Kind::I, 180}, {3, 4, Kind::I, 270}, {4, 3, Kind::I, 0}, {3, 2, Kind::I, 90},
          {2, 2, Kind::CORNER, 180}, {2, 4, Kind::CORNER, 270}, {4, 4, Kind::CORNER, 0}, {4, 2, Kind::CORNER, 90}}},
        {"(3,3) and (5,3): II between", {{3, 3}, {5, 3}}, {{4, 3, Kind::II, 0}, {4, 2, Kind::CORNER, 180}}},
        {"orthogonal wins over diagonal", {{3, 3}, {2, 4}}, {{2, 3, Kind::L, 180}, {3, 4, Kind::L, 0}}},
        {"the last diagonal wins", {{2, 2}, {4, 4}}, {{3, 3, Kind::CORNER, 180}}},
        {"closed on three sides", {{3, 2}, {2, 3}, {4, 3}}, {{3, 3, Kind::C, 0}}},
        {"all four sides", {{2, 3}, {4, 3}, {3, 2}, {3, 4}}, {{3, 3, Kind::O, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pieces = OverlayGeometry::MakeElements(c.cells, FRAME);
        for (const Expect& e : c.expect) {
            const auto* p = At(pieces, e.r, e.c);
            ASSERT_NE(p, nullptr) << e.r << "," << e.c;
            EXPECT_EQ(p->kind, e.kind) << e.r << "," << e.c;
            EXPECT_FLOAT_EQ(p->rotation, e.rotation) << e.r << "," << e.c;
        }
    }
    auto single = OverlayGeometry::MakeElements({{3, 3}}, FRAME);
    EXPECT_EQ(single.size(), 16u) << "8 cell pieces and 8 full squares";
    EXPECT_EQ(At(single, 3, 3), nullptr) << "the cut-out itself stays open";
}

TEST(OverlayGeometryTest, CoversReachTheScreenEdges)
{
    // The ring around (3,3) spans columns 2..4 and rows 2..4: x -2..1, y 2..-1.
    auto pieces = OverlayGeometry::MakeElements({{3, 3}}, FRAME);
    // The eight cell pieces come first in the list, so the covers start at index 8.
    std::vector<OverlayGeometry::Piece> covers(pieces.begin() + 8, pieces.end());
    ASSERT_EQ(covers.size(), 8u);
    // Turns centre and scale into left, right, bottom and top, the order used in the table below.
    auto rect = [](const OverlayGeometry::Piece& p) {
        return std::array<float, 4>{p.centre.x - p.scale.x / 2, p.centre.x + p.scale.x / 2, p.centre.y - p.scale.y / 2,
                                    p.centre.y + p.scale.y / 2};
    };
    // The covers share their edges with the ring and with each other, so together they fill the
    // screen around it without gap or overlap. Their order in the list is part of what is checked.
    const std::array<float, 4> expected[8] = {
        {-5, -2, 2, 7}, {-2, 1, 2, 7}, {1, 5, 2, 7},    // above
        {-5, -2, -7, -1}, {-2, 1, -7, -1}, {1, 5, -7, -1}, // below
        {-5, -2, -1, 2}, {1, 5, -1, 2},                  // beside
    };
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(covers[i].kind, Kind::FULL);
        auto r = rect(covers[i]);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(r[k], expected[i][k], 1e-4f) << "cover " << i << " edge " << k;
        }
    }
}

TEST(OverlayGeometryTest, CircleAndFullCover)
{
    // The third argument is the full width, not the radius: centre (1, 2) and size 2 give a square
    // from x 0 to 2 and y 1 to 3.
    auto circle = OverlayGeometry::MakeCircle(1.0f, 2.0f, 2.0f, FRAME);
    ASSERT_EQ(circle.size(), 9u);
    EXPECT_EQ(circle[0].kind, Kind::CIRCLE);
    EXPECT_FLOAT_EQ(circle[0].scale.x, 2.0f);
    EXPECT_EQ(Count(circle, Kind::FULL), 8);
    // The band above the circle's square runs from its top (3) to the screen's (7), over its width.
    EXPECT_FLOAT_EQ(circle[2].centre.x, 1.0f);
    // Halfway between 3 and 7 is 5, and the height is 7 - 3 = 4. After the circle the covers keep
    // the order of the ring's covers, so index 2 is the middle one above and index 7 the one on
    // the left.
    EXPECT_FLOAT_EQ(circle[2].centre.y, 5.0f);
    EXPECT_FLOAT_EQ(circle[2].scale.y, 4.0f);
    EXPECT_FLOAT_EQ(circle[7].scale.x, 5.0f) << "left of the circle: -5..0";

    auto full = OverlayGeometry::MakeFull(FRAME);
    ASSERT_EQ(full.size(), 1u);
    // A single piece spans the frame: 5 - (-5) = 10 wide and 7 - (-7) = 14 high.
    EXPECT_FLOAT_EQ(full[0].scale.x, 10.0f);
    EXPECT_FLOAT_EQ(full[0].scale.y, 14.0f);
    // Without cut-outs there is no ring to lay covers around, so the result is the one full cover.
    EXPECT_EQ(OverlayGeometry::MakeElements({}, FRAME).size(), 1u) << "no cells: the whole screen";
}

} // namespace
