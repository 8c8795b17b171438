#pragma once
// Writes one drawn frame as a PNG (--screenshot FILE with --frames N: frame N; without --frames the
// first frame). Works with any renderer, including the software one behind SDL_VIDEODRIVER=dummy and
// the headless off-screen target.

#include <cstdint>
#include <string>

#include "engine/art/Surface.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class ScreenshotSystem : public EngineSystem {
public:
    ScreenshotSystem(std::string path, int64_t frame) : path(std::move(path)), frame(frame < 1 ? 1 : frame) {}

    int Order() const override { return 1000; } // after everything else has drawn
    void Draw(SDL_Renderer* renderer) override;
    bool Written() const { return written; }
    // Set when the picture was due but could not be taken or written (the log line has the reason).
    bool Failed() const { return failed; }

    // The renderer's current picture as an RGBA32 surface; null on failure.
    static art::SurfacePtr Capture(SDL_Renderer* renderer);

private:
    std::string path;
    int64_t frame;
    int64_t drawn = 0;
    bool written = false;
    bool failed = false;
};

} // namespace engine
