/*
 * Renders frames off screen and reads pixels back to check depth order, sprite effects, UI groups
 * and masks, backdrops and label fitting. SetUp starts the fixture and registers two plain
 * coloured sprites; a test places objects, then At or AtScreen runs a frame, captures it and
 * returns one pixel. Each such read therefore advances the engine by a frame, and changes to a
 * component show in the next read. The last test relies on the renderer's counters instead of
 * pixels.
 */
#include <gtest/gtest.h>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/Canvas.h"
#include "engine/render/ScreenshotSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/PresentationSystem.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "support/PresentationFixture.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::art::Rgba;
using enginetest::PresentationFixture;

namespace {

// Draws into the headless off-screen target (400 x 300, 30 pixels per world unit) and reads pixels.
class PresentationSystemTest : public PresentationFixture {
protected:
    void SetUp() override
    {
        // Takes the place of the base SetUp, which is not called here.
        Start(true);
        using engine::art::ArtCatalogue;
        using engine::art::SpriteRecipe;
        ArtCatalogue::Add("test_red", SpriteRecipe::Gradient(30, 30, engine::art::Fill(Rgba{255, 0, 0, 255})));
        ArtCatalogue::Add("test_blue", SpriteRecipe::Gradient(30, 30, engine::art::Fill(Rgba{0, 0, 255, 255})));
        camera->background = Color::Black();
    }
    // Size is in world units: the default 2 covers 60 pixels, centred on the given point.
    SpriteRenderer* Square(const char* sprite, float x, float y, float z, int order = 0, float size = 2)
    {
        GameObject* o = GameObject::Create(sprite);
        o->GetTransform().SetLocalPosition({x, y, z});
        auto* r = o->AddComponent<SpriteRenderer>(sprite);
        r->size = {size, size};
        r->sortingOrder = order;
        return r;
    }
    // Pixel at a world point, after one frame.
    Rgba At(float wx, float wy)
    {
        engine->Step();
        auto shot = engine::ScreenshotSystem::Capture(engine->Renderer());
        engine::Vec3 s = camera->WorldToScreenPoint({wx, wy, 0});
        // Screen y grows upwards but picture rows run downwards, hence the flip: the world origin
        // is screen (200, 150) and is read from row 300 - 1 - 150 = 149.
        return engine::art::Canvas(shot).Pixel(static_cast<int>(s.x), HEIGHT - 1 - static_cast<int>(s.y));
    }
    // Takes screen pixels with y upwards, as UI rectangles do, so (20, 20) is near the bottom
    // left.
    Rgba AtScreen(int x, int y)
    {
        engine->Step();
        auto shot = engine::ScreenshotSystem::Capture(engine->Renderer());
        return engine::art::Canvas(shot).Pixel(x, HEIGHT - 1 - y);
    }
};

TEST_F(PresentationSystemTest, NearerDepthThenSortingOrderDrawsOnTop)
{
    struct Case {
        const char* what;
        float redZ, blueZ;
        int redOrder, blueOrder;
        bool redOnTop;
    };
    // Red spans x from -1 to 1 and blue from -0.5 to 1.5, so the point (0.25, 0) lies in both and
    // shows whichever is drawn last.
    const Case cases[] = {
        {"more negative z is nearer", -96, -1, 0, 0, true},
        {"far blue under near red, order ignored", -1, 0, 0, 50, true},
        {"same depth: higher order on top", 0, 0, 2, 1, true},
        {"same depth and order: later object on top", 0, 0, 0, 0, false},
        {"deep depths still sort", -1000, -999, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case; squares left from the case before would cover the new ones.
        TearDown();
        SetUp();
        // Red is created first, which is why the full tie expects blue on top.
        Square("test_red", 0, 0, c.redZ, c.redOrder);
        Square("test_blue", 0.5f, 0, c.blueZ, c.blueOrder);
        Rgba p = At(0.25f, 0);
        EXPECT_EQ(p.r > 200, c.redOnTop) << int(p.r) << "," << int(p.b);
        EXPECT_EQ(p.b > 200, !c.redOnTop);
    }
}

TEST_F(PresentationSystemTest, WhatIsNearerThanTheCameraIsNotDrawn)
{
    cameraObject->GetTransform().SetLocalPosition({0, 0, -100});
    // Parked nearer than the camera, the red square covers the blue one but is not seen; at the
    // camera's own depth it is.
    Square("test_blue", 0, 0, 0, 0);
    auto* red = Square("test_red", 0, 0, -1000, 0);
    Rgba p = At(0, 0);
    EXPECT_GT(p.b, 200) << int(p.r);
    // A depth equal to the camera's still counts as visible, so the limit is inclusive.
    red->GetGameObject()->GetTransform().SetLocalPosition({0, 0, -100});
    p = At(0, 0);
    EXPECT_GT(p.r, 200) << int(p.b);
}

TEST_F(PresentationSystemTest, FillSilhouetteAlphaAndSepia)
{
    auto* bar = Square("test_red", 0, 0, 0, 0, 4); // x from -2 to 2
    // A quarter of 4 units leaves x from -2 to -1, so -1.5 is painted and -0.5 shows the black
    // background.
    bar->fill = 0.25f;
    EXPECT_GT(At(-1.5f, 0).r, 200);
    EXPECT_LT(At(-0.5f, 0).r, 10); // beyond the shown quarter

    bar->fill = 1;
    bar->silhouette = true;
    // Green tells the two modes apart: as a tint, green times a red sprite would give black, while
    // a silhouette takes the colour itself.
    bar->color = Color(0, 1, 0, 1);
    Rgba s = At(0, 0);
    EXPECT_EQ(s.r, 0);
    EXPECT_GT(s.g, 250);

    bar->silhouette = false;
    bar->color = Color(1, 1, 1, 0.5f);
    // Half of 255 over black.
    EXPECT_NEAR(At(0, 0).r, 128, 3);

    bar->color = Color::White();
    camera->background = Color(0.4f, 0.6f, 1.0f);
    camera->SetSepia(1);
    // The view reaches about 6.7 units sideways and 5 up, so (4, 3) is clear of the bar and shows
    // only the background. Untoned, its red to blue ratio is 0.4; sepia must lift it above 0.5.
    Rgba toned = At(4, 3);
    EXPECT_GT(toned.r * 1.0 / toned.b, 0.5); // blue sky pulled towards brown
    camera->SetSepia(0);
    Rgba plain = At(4, 3);
    EXPECT_NEAR(plain.b, 255, 1);
    // 0.4 * 255 = 102, the clear colour untouched once sepia is back at 0.
    EXPECT_NEAR(plain.r, 102, 1);
}

TEST_F(PresentationSystemTest, UiDrawsOverTheWorldWithGroupsAndMasks)
{
    Square("test_red", 0, 0, -1000, 0, 20); // the whole screen, as near as the world gets
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect("panel", canvas->GetGameObject(), {0, 0, 100, 100});
    auto* image = panel->GetGameObject()->AddComponent<engine::Image>("test_blue");
    EXPECT_GT(AtScreen(50, 50).b, 250);
    EXPECT_GT(AtScreen(150, 50).r, 250);

    auto* group = panel->GetGameObject()->AddComponent<engine::OpacityGroup>();
    group->alpha = 0.5f;
    // Half blue over full red: each channel ends near 127.5.
    Rgba half = AtScreen(50, 50);
    EXPECT_NEAR(half.b, 128, 3);
    EXPECT_NEAR(half.r, 127, 3);
    group->alpha = 1;
    // Half of 100 pixels, filled from the left: x = 25 stays blue and x = 75 lets the red world
    // through.
    image->fillAmount = 0.5f;
    EXPECT_GT(AtScreen(25, 50).b, 250);
    EXPECT_GT(AtScreen(75, 50).r, 250);
    image->fillAmount = 1;

    // A child twice the size of a masked parent shows only inside the parent.
    panel->GetGameObject()->AddComponent<engine::RectMask>();
    auto* child = MakeRect("child", panel->GetGameObject(), {0, 0, 200, 200});
    child->GetGameObject()->AddComponent<engine::Image>("white");
    Rgba inside = AtScreen(50, 50);
    EXPECT_GT(inside.r, 250);
    EXPECT_GT(inside.g, 250);
    Rgba outside = AtScreen(150, 150);
    EXPECT_GT(outside.r, 250);
    // White and red both have full red, so only the missing green shows that the child was cut off
    // here.
    EXPECT_LT(outside.g, 10);
}

TEST_F(PresentationSystemTest, BehindWorldCanvasDrawsAfterTheClearAndUnderTheWorld)
{
    Square("test_red", 0, 0, 0); // two units: screen pixels 170..230 by 120..180
    auto* backdrop = MakeCanvas(50); // a high order does not lift it over the world
    backdrop->behindWorld = true;
    auto* sky = MakeRect("sky", backdrop->GetGameObject(), {0, 0, WIDTH, HEIGHT});
    sky->GetGameObject()->AddComponent<engine::Image>("test_blue");
    EXPECT_GT(AtScreen(200, 150).r, 250); // the world on top
    EXPECT_GT(AtScreen(20, 20).b, 250);   // the backdrop instead of the clear colour
    EXPECT_LT(AtScreen(20, 20).r, 10);

    // An ordinary canvas still covers both.
    auto* hud = MakeCanvas(-5);
    // Order -5 is below the backdrop's 50, yet this canvas ends on top: behindWorld counts before
    // the order. The panel spans 180..220 by 130..170, around the pixel read below.
    auto* panel = MakeRect("panel", hud->GetGameObject(), {180, 130, 40, 40});
    panel->GetGameObject()->AddComponent<engine::Image>("white");
    Rgba top = AtScreen(200, 150);
    EXPECT_GT(top.g, 250);
    EXPECT_GT(top.b, 250);
}

TEST_F(PresentationSystemTest, ShrinkToFitKeepsALongLabelInsideItsBox)
{
    auto* canvas = MakeCanvas();
    auto* box = MakeRect("box", canvas->GetGameObject(), {100, 100, 80, 30});
    auto* label = box->GetGameObject()->AddComponent<engine::TextLabel>("A rather long caption");
    label->fontSize = 24;
    label->wrap = false;
    // Counts lit pixels outside the box over the black background. The box's y from 100 to 130
    // counts upwards, so in the picture it takes rows 170 to 199.
    auto inkOutside = [&] {
        engine->Step();
        engine::art::Canvas shot(engine::ScreenshotSystem::Capture(engine->Renderer()));
        int ink = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                bool inside = x >= 100 && x < 180 && y >= HEIGHT - 130 && y < HEIGHT - 100;
                ink += !inside && shot.Pixel(x, y).r > 60 ? 1 : 0;
            }
        }
        return ink;
    };
    // Shows that the caption does overflow at size 24, so the zero below is the work of
    // shrinkToFit.
    EXPECT_GT(inkOutside(), 50);
    label->shrinkToFit = true;
    EXPECT_EQ(inkOutside(), 0);
}

TEST_F(PresentationSystemTest, AWorldLabelOutOfViewIsNeitherDrawnNorRendered)
{
    GameObject* o = GameObject::Create("label");
    auto* label = o->AddComponent<engine::TextLabel>("Far away 12345");
    label->fontSize = 0.8f;
    label->color = Color(1, 1, 0);
    // The right edge of the view is at about 6.7, far short of 40.
    o->GetTransform().SetLocalPosition({40, 0, 0});
    auto& texts = engine::text::TextRenderer::Instance();
    // The text renderer is shared by the whole process, so only the change in its count means
    // anything.
    uint64_t misses = texts.Misses();
    engine->Step();
    EXPECT_EQ(texts.Misses(), misses);
    auto* presentation = engine->GetSystem<engine::PresentationSystem>();
    ASSERT_NE(presentation, nullptr);
    EXPECT_GE(presentation->LastCulledCount(), 1);
    // Its left part inside the view: drawn, though its centre is outside.
    engine::Rect view = camera->VisibleWorldBounds();
    // The centre is 1.5 units past the edge, but the label is wide enough to reach back into view.
    // Culling by the centre alone would fail here.
    o->GetTransform().SetLocalPosition({view.XMax() + 1.5f, 0, 0});
    engine->Step();
    // The text is rendered now for the first time, which costs exactly one miss.
    EXPECT_EQ(texts.Misses(), misses + 1);
    EXPECT_EQ(presentation->LastCulledCount(), 0);
}

} // namespace
