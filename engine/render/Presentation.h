#pragma once
// Wires the presentation layer into an engine: the input system, the presentation system (animation,
// particles, layout, drawing), the screenshot system when asked, the audio backend and the start-up
// art. The game's main calls AdjustOptions before it makes the engine and Install right after.

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

struct PresentationOptions {
    bool realAudio = false;  // SDL_mixer; otherwise the headless mixer that records
    bool buildArt = true;    // make the catalogue's clips on worker threads from now on (else each on first use)
    std::string screenshotPath;
    int64_t screenshotFrame = -1;
};

class Presentation {
public:
    static void Install(Engine& engine, const PresentationOptions& options = {});
    // From the command line's settings: real audio when windowed, the screenshot, the safe area.
    static void Install(Engine& engine, const ApplicationSettings& settings);
    // A headless run that must take a screenshot draws into an off-screen target.
    static void AdjustOptions(EngineOptions& options, const ApplicationSettings& settings);
};

} // namespace engine
