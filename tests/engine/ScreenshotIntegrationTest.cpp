#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/art/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/ScreenshotSystem.h"
#include "engine/ui/Screen.h"
#include "support/DemoScene.h"
#include "support/QuietLog.h"

using engine::art::Rgba;

namespace {

// A windowed engine on SDL's dummy video driver: the software renderer draws for real, no display needed.
class ScreenshotIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::Screen::SetSafeAreaInsets(0, 24, 0, 0);
        engine::EngineOptions options;
        options.headless = false;
        options.width = 360;
        options.height = 640;
        options.frameTime = 1.0 / 60.0;
        engine = std::make_unique<engine::Engine>(options);
        // Per process: other runs of the suite may share the machine.
        path = std::filesystem::temp_directory_path() / ("presentation_demo_" + std::to_string(getpid()) + ".png");
        std::filesystem::remove(path);
        engine::PresentationOptions p;
        p.screenshotPath = path.string();
        p.screenshotFrame = 30;
        engine::Presentation::Install(*engine, p);
        scene.Build();
    }
    void TearDown() override
    {
        engine.reset();
        // GAME_KEEP_SCREENSHOT=1 keeps the picture for a look.
        if (std::getenv("GAME_KEEP_SCREENSHOT") == nullptr) {
            std::filesystem::remove(path);
        }
        engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    }

    // Declared first: quiet from before the engine starts until after it has gone.
    QuietLog quiet;
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path path;
    enginetest::DemoScene scene;
};

TEST_F(ScreenshotIntegrationTest, DemoSceneDrawsSpritesEmojiTextButtonAndClip)
{
    ASSERT_NE(engine->Renderer(), nullptr);
    engine->RunFrames(30);
    auto* shots = engine->GetSystem<engine::ScreenshotSystem>();
    ASSERT_NE(shots, nullptr);
    EXPECT_TRUE(shots->Written());
    auto surface = engine::image::Png::Load(path);
    ASSERT_TRUE(surface);
    engine::art::Canvas shot(surface);
    ASSERT_EQ(shot.Width(), 360);
    ASSERT_EQ(shot.Height(), 640);

    auto near = [](Rgba a, Rgba b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    };
    // Sky (the camera's background) in a corner left free.
    EXPECT_TRUE(near(shot.Pixel(4, 200), Rgba{120, 196, 244, 255}, 2));
    // The board: a tile's light border between two animals, the cat's orange face in the top-left cell.
    Rgba face = shot.Pixel(180 - 64, 320 - 64 - 6);
    EXPECT_GT(face.r, face.b + 60) << int(face.r) << "," << int(face.g) << "," << int(face.b);
    Rgba tile = shot.Pixel(180 - 64 - 25, 320 - 64 - 25);
    EXPECT_GT(tile.r, 200);
    EXPECT_GT(tile.b, 220);
    // Between two tiles the sky shows through.
    EXPECT_TRUE(near(shot.Pixel(180 - 32, 320 - 64), Rgba{120, 196, 244, 255}, 2));
    // The button: green body at the bottom centre (y from the top: 640 - 40 - 72 .. 640 - 40).
    Rgba button = shot.Pixel(180 - 80, 640 - 40 - 50);
    EXPECT_GT(button.g, button.r + 50);
    EXPECT_GT(button.g, button.b + 50);
    // The HUD panel under the safe-area inset: light panel colour near its left edge.
    Rgba panel = shot.Pixel(24, 24 + 10 + 30);
    EXPECT_GT(panel.r, 220);
    EXPECT_GT(panel.g, 210);
    // Rich text: the red "12" appears somewhere in the HUD band.
    int red = 0;
    for (int y = 34; y < 34 + 70; ++y) {
        for (int x = 10; x < 350; ++x) {
            Rgba p = shot.Pixel(x, y);
            red += (p.r > 200 && p.g < 110 && p.b < 90) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
    // The looping clip has scaled the star; its yellow covers its centre.
    float scale = scene.star->GetTransform().LocalScale().x;
    EXPECT_GT(scale, 1.05f);
    Rgba star = shot.Pixel(180, 320 - static_cast<int>(2.7f * 64) + 3);
    EXPECT_GT(star.r, 220);
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 120);

    // The world caption's gradient: yellow at the top of the glyphs, orange at the bottom.
    int x = 180 + static_cast<int>(1.6f * 64);
    int y = 320 + static_cast<int>(1.9f * 64);
    long topG = 0, bottomG = 0, topN = 0, bottomN = 0;
    for (int dy = -14; dy <= 14; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            Rgba p = shot.Pixel(x + dx, y + dy);
            if (p.r > 240 && p.b < 110) { // glyph body, not outline or sky
                (dy < 0 ? topG : bottomG) += p.g;
                (dy < 0 ? topN : bottomN) += 1;
            }
        }
    }
    ASSERT_GT(topN, 10);
    ASSERT_GT(bottomN, 10);
    EXPECT_GT(topG / topN, bottomG / bottomN + 15);

    // The button works through injected input.
    engine::Input::InjectPress({180, 76});
    engine->Step();
    engine::Input::InjectRelease({180, 76});
    engine->Step();
    EXPECT_EQ(scene.clicks, 1);
}

} // namespace
