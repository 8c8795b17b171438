/*
 * Checks the fixed geometry of the level map and the formula that fits it to a screen. The layout
 * tests read one shared MapLayout and walk its sections and its 820 pins, comparing each with its
 * neighbour, so a gap, an overlap or a pin out of order shows up at the level where it occurs. The
 * scale test needs no layout and calls the static MapScale directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/foundation/Constans.h"
#include "game/map/MapController.h"
#include "game/map/MapLayout.h"

namespace {

// Sections have to tile both the levels and the height: expectedFirst and previousTop carry the
// end of one section into the check of the next.
TEST(MapLayoutTest, SectionsFollowTheBackgroundBoundsAndHoldEveryPinOnce)
{
    const MapLayout& layout = MapLayout::Get();
    ASSERT_EQ(layout.Sections().size(), 34u);
    int expectedFirst = 1;
    float previousTop = 0;
    for (const MapLayout::Section& s : layout.Sections()) {
        EXPECT_EQ(s.firstLevel, expectedFirst);
        EXPECT_EQ(s.lastLevel, std::min(820, Constans::backgrounds[static_cast<size_t>(s.index)]));
        EXPECT_FLOAT_EQ(s.yMin, previousTop);
        EXPECT_FALSE(s.theme.empty()) << s.index;
        for (int n = s.firstLevel; n <= s.lastLevel; ++n) {
            EXPECT_EQ(layout.SectionOfLevel(n), s.index);
            float y = layout.PinPosition(n).y;
            EXPECT_GT(y, s.yMin);
            EXPECT_LT(y, s.yMax);
            EXPECT_EQ(layout.SectionAt(y), s.index);
        }
        expectedFirst = s.lastLevel + 1;
        previousTop = s.yMax;
    }
    // The last section is pin 820 alone, under its volcano.
    EXPECT_EQ(layout.Sections().back().firstLevel, 820);
    EXPECT_GT(layout.VolcanoPosition().y, layout.PinPosition(820).y);
    EXPECT_LT(layout.VolcanoPosition().y, layout.Height());
    EXPECT_EQ(layout.SectionOfLevel(0), -1);
    EXPECT_EQ(layout.SectionOfLevel(821), -1);
}

TEST(MapLayoutTest, PinsClimbAWindingPathInsideTheScreenAndStonesKeepOffThem)
{
    const MapLayout& layout = MapLayout::Get();
    // Both start beyond the opposite edge, so the first pin replaces them.
    float minX = 1;
    float maxX = -1;
    for (int n = 1; n <= 820; ++n) {
        engine::Vec2 p = layout.PinPosition(n);
        // x is measured from the middle in screen widths, so the whole disc fits only while its
        // outer edge stays under 0.5.
        EXPECT_LT(std::fabs(p.x) + MapLayout::PIN_RADIUS, 0.5f) << n;
        if (n > 1) {
            EXPECT_GT(p.y, layout.PinPosition(n - 1).y) << n;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_GT(maxX - minX, 0.4f); // it winds
    for (int s = 0; s < MapLayout::SECTIONS; ++s) {
        EXPECT_FALSE(layout.Stones(s).empty()) << s;
        for (engine::Vec2 stone : layout.Stones(s)) {
            for (int n : {layout.Sections()[static_cast<size_t>(s)].firstLevel, layout.Sections()[static_cast<size_t>(s)].lastLevel}) {
                engine::Vec2 p = layout.PinPosition(n);
                EXPECT_GT(std::hypot(p.x - stone.x, p.y - stone.y), MapLayout::PIN_RADIUS);
            }
        }
    }
}

TEST(MapLayoutTest, TheLayoutLeavesTheGlobalRandomSequenceAlone)
{
    // The same seed gives the same first draw, so a draw taken by the layout call in between would
    // shift the second one.
    engine::Random::Seed(77);
    int expected = engine::Random::Range(0, 1000000);
    engine::Random::Seed(77);
    (void)MapLayout::Get().Props(5);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST(MapLayoutTest, MapScaleFollowsTheScreenRatioUpTo1Point4)
{
    // The scale is not monotonic: it climbs to 14 at a ratio of 1.4, drops to 13.33 just above it
    // and stays there.
    struct Case {
        float w, h, scale;
    } cases[] = {
        {540, 960, 10.0f * 540 / 960}, // portrait: the map's width is the screen's
        {1400, 1000, 14.0f},           // exactly 1.4: 2.8 x the camera size
        {1500, 1000, 13.333334f},      // above 1.4: as at 4:3, 2.667 x the size
        {1920, 1080, 13.333334f},
        {0, 960, 0.0f},                // no screen: no layout
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MapController::MapScale(c.w, c.h), c.scale, 1e-4) << c.w << "x" << c.h;
    }
}

} // namespace
