/*
 * Renders the demo scene to a PNG at a chosen frame and checks pixels of the picture, once per
 * orientation. Shoot does the whole run: it fixes settings, clock and profile, builds an engine
 * that draws, plays a timed script up to the frame asked for and loads the file back as a canvas.
 * The tests then compare colours at points that are safe from antialiasing or count white pixels
 * in a band. TearDown undoes the settings and clock that Shoot changed, so each test calls Shoot
 * exactly once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/art/Canvas.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/image/Png.h"
#include "engine/render/Presentation.h"
#include "engine/render/ScreenshotSystem.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/support/FlowDemoScene.h"
#include "platform/clock/DateTime.h"
#include "support/QuietLog.h"

namespace {

using engine::art::Rgba;

// Pictures of the demo scene on SDL's dummy video driver (GAME_KEEP_SCREENSHOT=1 keeps them in the
// temporary folder for a look).
class FlowDemoSceneIntegrationTest : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override
    {
        // The engine goes first, while the fixed clock and the case's settings that its scenes
        // were built with still apply.
        engine.reset();
        platform::DateTime::SetNowSource(nullptr);
        engine::Application::Configure(previous);
        if (std::getenv("GAME_KEEP_SCREENSHOT") == nullptr) {
            std::filesystem::remove(path);
        }
    }

    // Runs the flow and takes the picture at `shotFrame`: the demo opens under its curtain, a window
    // opens over the counters, and at frame 80 the curtain starts to close toward the next scene.
    engine::art::Canvas Shoot(const std::string& name, int width, int height, int shotFrame, const std::string& language)
    {
        // SDL reads the variable when its video part starts, so it has to be set before the engine
        // is created below.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Saved before anything is changed, since TearDown configures the application from it.
        previous = engine::Application::Settings();
        engine::ApplicationSettings settings = previous;
        settings.language = language;
        engine::Application::Configure(settings);
        platform::DateTime now = platform::DateTime::FromParts(2026, 3, 14, 12, 0, 0);
        platform::DateTime::SetNowSource([now] { return now; });
        Profile& profile = ProfileManager::instance().profile;
        // The profile is a singleton, so what an earlier test left in it is wiped before the
        // values for the picture are set.
        profile = Profile();
        profile.lives = 3;
        profile.coins = 240;
        profile.tokens = 36;
        // Measured from the fixed time above, so 475 seconds have gone by in every run and the
        // counters draw the same.
        profile.loseLiveTimestamp = now.AddSeconds(-475);
        engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        engine::EngineOptions options;
        options.headless = false;
        options.width = width;
        options.height = height;
        options.frameTime = 1.0 / 60.0;
        engine = std::make_unique<engine::Engine>(options);
        // The process number keeps test processes that run side by side from writing to the same
        // picture.
        path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()) + ".png");
        // An old file must not be there, or the load at the end could read a picture from an
        // earlier run.
        std::filesystem::remove(path);
        engine::PresentationOptions p;
        p.screenshotPath = path.string();
        p.screenshotFrame = shotFrame;
        engine::Presentation::Install(*engine, p);

        // This is static and outlives a scene, so it is set again for each test in the process to
        // start with the first-run curtain.
        Fader::firstRun = true;
        engine::SceneManager::Register("Startup", [](engine::Scene&) {
            engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
            Fader::AddToScene();
        });
        engine::SceneManager::Register("Demo", [this](engine::Scene&) { demo.Build(); });
        engine::SceneManager::LoadScene("Startup");
        engine->Step();
        Fader::instance->LoadScene("Demo");
        // Stops when the frame count reaches the frame of the picture. The script inside acts
        // before the step of its frame.
        while (engine::Time::FrameCount() < shotFrame) {
            int64_t frame = engine::Time::FrameCount();
            if (frame == 50) {
                // The window exists only once Demo is built. A change loads in 22 frames and opens
                // in 25, so frame 50 is late enough for both.
                demo.window->SetActive(true);
            }
            if (frame == 80) {
                // Keeps the curtain closed after its 20 frames, so Startup does not replace Demo
                // before a late picture such as the one at frame 110.
                Fader::instance->locked = true;
                Fader::instance->LoadScene("Startup");
            }
            engine->Step();
        }
        auto* shots = engine->GetSystem<engine::ScreenshotSystem>();
        EXPECT_TRUE(shots != nullptr && shots->Written());
        auto surface = engine::image::Png::Load(path);
        EXPECT_TRUE(surface);
        return engine::art::Canvas(surface);
    }

    QuietLog quiet;
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path path;
    engine::ApplicationSettings previous;
    gametest::FlowDemoScene demo;
};

// Each colour channel may differ by the tolerance on its own; alpha is not compared.
bool Near(Rgba a, Rgba b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_P(FlowDemoSceneIntegrationTest, CurtainSlidesOverTheDimmedCountersAndCoversTheScreen)
{
    bool portrait = GetParam();
    int w = portrait ? 540 : 960;
    int h = portrait ? 960 : 540;
    // Frame 87: seven frames into the close, the curtain covers the right third.
    engine::art::Canvas half = Shoot(portrait ? "flow_demo_portrait" : "flow_demo_landscape", w, h, 87, "en");
    ASSERT_EQ(half.Width(), w);
    EXPECT_TRUE(Near(half.Pixel(w - 10, h / 2), Rgba{12, 127, 217, 255}, 3)) << "curtain blue on the right";
    // The wide tolerance makes this a strong claim: the left side must be clearly another colour,
    // not a slightly different blue. At 7 of 20 frames the curtain has come about 35% of the way.
    EXPECT_FALSE(Near(half.Pixel(10, h / 2), Rgba{12, 127, 217, 255}, 20)) << "the dimmed scene on the left";
}

TEST_P(FlowDemoSceneIntegrationTest, ClosedCurtainShowsThePawAndTheLocalisedText)
{
    bool portrait = GetParam();
    int w = portrait ? 540 : 960;
    int h = portrait ? 960 : 540;
    // Frame 110 is 30 after the close began, ten more than it needs, and the lock still holds the
    // curtain there.
    engine::art::Canvas closed = Shoot(portrait ? "flow_curtain_de_portrait" : "flow_curtain_de_landscape", w, h, 110, "de");
    EXPECT_TRUE(Near(closed.Pixel(5, 5), Rgba{12, 127, 217, 255}, 3));
    EXPECT_TRUE(Near(closed.Pixel(w - 5, h - 5), Rgba{12, 127, 217, 255}, 3));
    // Counts over the full width, from 10 pixels above the middle to 140 below it. The tolerance
    // of 30 lets slightly tinted pixels of the letters count too.
    int white = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = h / 2 - 10; y < h / 2 + 140; ++y) {
            white += Near(closed.Pixel(x, y), Rgba{255, 255, 255, 255}, 30) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 300) << "the white text under the paw";
}

INSTANTIATE_TEST_SUITE_P(Orientations, FlowDemoSceneIntegrationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

} // namespace
