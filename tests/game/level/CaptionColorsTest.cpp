#include <gtest/gtest.h>

#include "game/level/CaptionColors.h"

namespace {

TEST(CaptionColorsTest, PointsByPieceAndTheCountdownByNumberWithATransparentDefault)
{
    struct Case {
        int points;  // chip id, or 0 for none
        int counter; // number, or 0 for none
        float topG, bottomG;
        float alpha;
    };
    const Case cases[] = {
        {1, 3, 255, 234, 1},   // yellow
        {502, 3, 255, 234, 1}, // the coin scores yellow
        {2, 2, 225, 125, 1},   // orange
        {3, 1, 173, 3, 1},     // red
        {5, 5, 238, 136, 1},   // blue
        {6, 4, 253, 291, 1},   // green, kept above 255 for the drawing to clamp
        {7, 6, 0, 0, 0},       // the hedgehog, a sixth second: transparent
        {103, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        auto [top, bottom] = CaptionColors::ForPoints(c.points);
        EXPECT_NEAR(top.g * 255, c.topG, 1e-3f);
        EXPECT_NEAR(bottom.g * 255, c.bottomG, 1e-3f);
        EXPECT_EQ(top.a, c.alpha);
        auto [ctop, cbottom] = CaptionColors::ForCounter(c.counter);
        EXPECT_NEAR(ctop.g * 255, c.topG, 1e-3f);
        EXPECT_EQ(cbottom.a, c.alpha);
    }
    EXPECT_EQ(CaptionColors::ForPoints(4).second.b * 255, 206); // violet has no countdown number
    EXPECT_EQ(CaptionColors::ForCounter(0).first.a, 0);
    EXPECT_NEAR(CaptionColors::ForPoints(401).first.r * 255, 264, 1e-3f);
}

} // namespace
