/*
 * Supports tests that draw real frames and save them as PNG files. ShotsFolder sets the data
 * folder and picks where pictures go, DrawingEngine makes an engine that renders, StartLevelScene
 * brings the level up, and SaveShot writes the current picture.
 */
#include "game/support/ScreenshotDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Png.h"
#include "engine/render/Presentation.h"
#include "engine/render/ScreenshotSystem.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"

namespace gametest {

std::filesystem::path ShotsFolder(const std::string& dataFolderName)
{
    engine::ApplicationSettings settings = engine::Application::Settings();
    settings.dataDir = (std::filesystem::temp_directory_path() / dataFolderName).string();
    std::filesystem::create_directories(settings.dataDir);
    engine::Application::Configure(settings);
    const char* env = std::getenv("GAME_SHOTS");
    // GAME_SHOTS chooses the folder for the pictures; when it is unset they go to the system's
    // temporary folder, not to the data folder made above.
    return env != nullptr ? env : std::filesystem::temp_directory_path();
}

std::unique_ptr<engine::Engine> DrawingEngine(int width, int height)
{
    // SDL's dummy driver lets the engine render without a display. It is set before the engine is
    // made and replaces any value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::EngineOptions options;
    options.headless = false;
    options.width = width;
    options.height = height;
    options.frameTime = 1.0 / 60.0;
    auto engine = std::make_unique<engine::Engine>(options);
    engine::Presentation::Install(*engine, engine::PresentationOptions{});
    return engine;
}

void StartLevelScene(engine::Engine& engine, int settle)
{
    LevelScene::Register();
    engine::SceneManager::LoadScene(LevelScene::NAME);
    // The wait ends when the level has started or after 400 frames, and the settle frames run in
    // either case.
    for (int i = 0; i < 400 && !(GameController::instance && GameController::instance->IsLevelStarted()); ++i) {
        engine.Step();
    }
    engine.RunFrames(settle);
}

void SaveShot(engine::Engine& engine, const std::string& name, const std::filesystem::path& folder)
{
    engine::art::SurfacePtr picture = engine::ScreenshotSystem::Capture(engine.Renderer());
    ASSERT_TRUE(picture) << name;
    // A square screen counts as landscape; 540 by 960 gives a name ending in _portrait.png.
    const bool portrait = engine.ScreenWidth() < engine.ScreenHeight();
    std::string file = name + (portrait ? "_portrait.png" : "_landscape.png");
    EXPECT_TRUE(engine::image::Png::Save(picture.get(), folder / file)) << file;
}

} // namespace gametest
