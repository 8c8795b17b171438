/*
 * Checks where UI rectangles land on the screen under anchors, safe areas, canvas scale, aspect
 * fitting and nested canvases. The tests set fields on rectangles from the fixture, run a layout
 * and compare the result in pixels counted from the bottom left. Layout is run by LayoutNow for
 * one rectangle, by the canvas's Layout, or by an engine frame, and results are read only after
 * one of these.
 */
#include <gtest/gtest.h>

#include "engine/render/PresentationSystem.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaContainer.h"
#include "support/PresentationFixture.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using enginetest::PresentationFixture;

namespace {

// Allows for float rounding, and checks all four values even when one fails, so the report shows
// the whole rectangle.
void ExpectNear(Rect a, Rect b, const char* what = "")
{
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.width, b.width, 1e-3) << what;
    EXPECT_NEAR(a.height, b.height, 1e-3) << what;
}

class RectTransformTest : public PresentationFixture {
protected:
    Rect ScreenRectOf(RectTransform* rt)
    {
        // The fields were just changed, so the rectangle is laid out again before it is read.
        rt->LayoutNow();
        return rt->ScreenRect();
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle)
{
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected; // screen pixels on the 400 x 300 screen, inside a parent of (100, 50, 200, 100)
    };
    // The anchors mark out a part of the parent, sizeDelta is added to that part's size, and the
    // pivot is the point of the rectangle that position moves. For the centre case the anchor
    // point is (200, 100) and position makes it (210, 100); with size 40 x 20 and a middle pivot
    // the corner is (210 - 20, 100 - 10) = (190, 90). With margins, 200 - 20 = 180 wide leaves 10
    // on either side.
    const Case cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 180, 90}},
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {40, 20}, {190, 90, 40, 20}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 30}, {250, 120, 50, 30}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 20}, {100, 55, 200, 20}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 50, 100, 100}},
    };
    auto* canvas = MakeCanvas();
    auto* parent = MakeRect("parent", canvas->GetGameObject(), {100, 50, 200, 100});
    for (const Case& c : cases) {
        auto* rt = MakeRect(c.what, parent->GetGameObject(), {});
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        ExpectNear(ScreenRectOf(rt), c.expected, c.what);
    }
    // Each anchor component alone.
    auto* rt = MakeRect("single", parent->GetGameObject(), {});
    // The left edge is 100 + 0.25 * 200 = 150 and the width (0.75 - 0.25) * 200 = 100; each setter
    // must leave the other components alone.
    rt->SetAnchorMinX(0.25f);
    rt->SetAnchorMaxX(0.75f);
    rt->SetAnchorMinY(0);
    rt->SetAnchorMaxY(1);
    rt->sizeDelta = {0, 0};
    EXPECT_EQ(ScreenRectOf(rt), Rect(150, 50, 100, 100));
    engine::Vec3 corners[4];
    // With no camera on the canvas the corners come in screen pixels.
    rt->GetWorldCorners(corners);
    EXPECT_EQ(corners[0].XY(), Vec2(150, 50)); // bottom-left
    EXPECT_EQ(corners[1].XY(), Vec2(150, 150)); // top-left
    EXPECT_EQ(corners[2].XY(), Vec2(250, 150)); // top-right
    EXPECT_EQ(corners[3].XY(), Vec2(250, 50)); // bottom-right
}

TEST_F(RectTransformTest, SafeAreaAndOrientationFollowTheScreen)
{
    auto* canvas = MakeCanvas();
    auto* safe = MakeRect("safe", canvas->GetGameObject(), {});
    safe->GetGameObject()->AddComponent<engine::SafeAreaContainer>();
    auto* hud = MakeRect("hud", safe->GetGameObject(), {});
    // A strip 40 high, hung from the top edge of the safe area and as wide as it.
    hud->anchorMin = {0, 1};
    hud->anchorMax = {1, 1};
    hud->pivot = {0.5f, 1};
    hud->sizeDelta = {0, 40};

    struct Case {
        int width, height;
        int left, top, right, bottom;
        bool portrait;
        Rect safeRect;
    };
    // Insets are taken from each side, and y starts at the bottom one: 600 - 44 - 34 = 522 high
    // from y = 34.
    const Case cases[] = {
        {400, 300, 0, 0, 0, 0, false, {0, 0, 400, 300}},
        {400, 300, 30, 0, 20, 0, false, {30, 0, 350, 300}},
        {300, 600, 0, 44, 0, 34, true, {0, 34, 300, 522}},
        {300, 300, 0, 0, 0, 0, false, {0, 0, 300, 300}}, // square is landscape
    };
    // One tree serves all cases, so each also checks that the layout follows a change from the
    // screen before.
    for (const Case& c : cases) {
        engine->SetScreenSize(c.width, c.height);
        engine::Screen::SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
        engine->Step(); // laid out every frame
        EXPECT_EQ(engine::Screen::IsPortrait(), c.portrait);
        ExpectNear(engine::Screen::SafeArea(), c.safeRect);
        ExpectNear(safe->ScreenRect(), c.safeRect);
        // In the portrait case the safe area ends at y = 34 + 522 = 556, so the strip starts at
        // 516.
        ExpectNear(hud->ScreenRect(), Rect(c.safeRect.x, c.safeRect.YMax() - 40, c.safeRect.width, 40));
    }
    EXPECT_TRUE(engine::Screen::ParseSafeArea("1,2,3,4"));
    EXPECT_FALSE(engine::Screen::ParseSafeArea("1,2,3"));
    EXPECT_FALSE(engine::Screen::ParseSafeArea("1,2,3,-4"));
    EXPECT_FALSE(engine::Screen::ParseSafeArea("1,2,3,4x"));
}

TEST_F(RectTransformTest, WorldCornersComeInWorldUnitsWithACanvasCamera)
{
    auto* canvas = MakeCanvas();
    canvas->camera = camera; // 30 pixels per unit, the screen centre at the world origin
    // The bottom-left corner sits on the screen centre, the world origin; 60 x 30 pixels are 2 x 1
    // units.
    auto* panel = MakeRect("panel", canvas->GetGameObject(), {200, 150, 60, 30});
    panel->LayoutNow();
    engine::Vec3 c[4];
    panel->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, 1e-4);
    EXPECT_NEAR(c[0].y, 0, 1e-4);
    EXPECT_NEAR(c[2].x, 2, 1e-4);
    EXPECT_NEAR(c[2].y, 1, 1e-4);
    EXPECT_NEAR(panel->WorldCenter().x, 1, 1e-4);
}

TEST_F(RectTransformTest, CanvasScaleAndAspectFitter)
{
    auto* canvas = MakeCanvas();
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = 1; // follow the height: 300 / 600
    auto* box = MakeRect("box", canvas->GetGameObject(), {0, 0, 0, 0});
    auto* fitter = box->GetGameObject()->AddComponent<engine::RatioFitter>();
    fitter->aspectRatio = 1;
    box->pivot = {0.5f, 0.5f};
    canvas->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 0.5f);
    // The side is the smaller screen side, 300, centred at (400 - 300) / 2 = 50. ScreenRect is in
    // real pixels, not in units of the 800 x 600 reference.
    EXPECT_EQ(box->ScreenRect(), Rect(50, 0, 300, 300)); // a square fitted in the 400 x 300 screen
    fitter->mode = engine::AspectMode::ENVELOPE_PARENT;
    canvas->Layout();
    // Now the square must cover the parent: side 400, with (300 - 400) / 2 = -50 hanging out below
    // and as much above.
    EXPECT_EQ(box->ScreenRect(), Rect(0, -50, 400, 400));
}

// A canvas inside a canvas belongs to the outer one's tree: its elements take the outer scale and
// rectangle, and are drawn and hit once, in the outer canvas's pass.
TEST_F(RectTransformTest, NestedCanvasIsPartOfItsRootsTree)
{
    // Ends the engine that SetUp started before another is started in its place.
    TearDown();
    Start(true);
    auto* root = MakeCanvas();
    root->scaleFactor = 2;
    auto* inner = MakeRect("inner", root->GetGameObject(), {});
    inner->Stretch();
    inner->GetGameObject()->AddComponent<engine::Canvas>()->sortingOrder = 5;
    auto* panel = MakeRect("panel", inner->GetGameObject(), {});
    panel->Stretch();
    auto* image = panel->GetGameObject()->AddComponent<engine::Image>();
    Record(panel->GetGameObject(), "panel");
    engine->Step();
    ExpectNear(panel->ScreenRect(), {0, 0, 400, 300}, "laid out by the root");
    ExpectNear(ScreenRectOf(panel), {0, 0, 400, 300}, "laid out now");
    // The root's 2 applied once, with no second scaling by the inner canvas.
    EXPECT_FLOAT_EQ(inner->GetTransform().LossyScale().x, 2);
    // There is one image, so a separate pass for the inner canvas would make this 2.
    EXPECT_EQ(engine->GetSystem<engine::PresentationSystem>()->LastDrawCount(), 1);
    // Close to the top-right corner, so it hits only if the panel fills the whole screen. A panel
    // hit in two passes would write its events twice.
    Tap({390, 290});
    EXPECT_EQ(journal, (std::vector<std::string>{"panel:Enter", "panel:Down", "panel:Up", "panel:Click"}));
    (void)image;
}

} // namespace
