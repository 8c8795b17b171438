/*
 * Registers the input, presentation and optional screenshot systems with an engine, starts audio
 * and gives the art provider the renderer. The overload for application settings only translates
 * them into options and forwards to the first.
 */
#include "engine/render/Presentation.h"

#include "engine/art/ArtProvider.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/PresentationSystem.h"
#include "engine/render/ScreenshotSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

void Presentation::Install(Engine& engine, const PresentationOptions& options)
{
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<PresentationSystem>());
    if (!options.screenshotPath.empty()) {
        engine.AddSystem(std::make_unique<ScreenshotSystem>(options.screenshotPath, options.screenshotFrame));
    }
    // The flag is inverted here: Start receives true when real audio is not wanted, which is the
    // default.
    audio::AudioSystem::Instance().Start(!options.realAudio);
    // Sound is made on worker threads from here on; pictures on first use (the first frame makes
    // only the ones it shows).
    if (options.buildArt) {
        audio::AudioSystem::Instance().Prepare();
    }
    art::ArtProvider::Instance().SetRenderer(engine.Renderer());
}

void Presentation::Install(Engine& engine, const ApplicationSettings& settings)
{
    if (settings.safeArea) {
        const auto& s = *settings.safeArea;
        Screen::SetSafeAreaInsets(s[0], s[1], s[2], s[3]);
    }
    PresentationOptions options;
    options.realAudio = !settings.headless;
    options.screenshotPath = settings.screenshotPath;
    // The run's frame setting also picks the screenshot frame. buildArt is not set here and keeps
    // its default of true.
    options.screenshotFrame = settings.frames;
    Install(engine, options);
}

void Presentation::AdjustOptions(EngineOptions& options, const ApplicationSettings& settings)
{
    // Windowed runs and headless runs without a screenshot path keep their options unchanged.
    if (options.headless && !settings.screenshotPath.empty()) {
        options.offscreen = true;
    }
}

} // namespace engine
