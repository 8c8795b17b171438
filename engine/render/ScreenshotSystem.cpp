/*
 * Counts the drawn frames and, when the count reaches the wanted one, reads the renderer's pixels
 * into a surface and saves it as a PNG. Each outcome is kept in flags, and failures are logged
 * rather than thrown.
 */
#include "engine/render/ScreenshotSystem.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace engine {

art::SurfacePtr ScreenshotSystem::Capture(SDL_Renderer* renderer)
{
    if (renderer == nullptr) {
        return nullptr;
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return nullptr;
    }
    art::SurfacePtr surface = art::MakeSurface(w, h);
    if (!surface) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        log::Error("Screenshot: cannot read the picture: {}", SDL_GetError());
        return nullptr;
    }
    return surface;
}

void ScreenshotSystem::Draw(SDL_Renderer* renderer)
{
    ++drawn;
    if (written || drawn != frame) {
        return;
    }
    // Set before the attempt, so it also holds after a failure and the picture is not tried again;
    // Failed() tells the two apart.
    written = true;
    if (renderer == nullptr) {
        log::Error("Screenshot: no renderer to take {} from", path);
        failed = true;
        return;
    }
    art::SurfacePtr picture = Capture(renderer);
    if (picture && image::Png::Save(picture.get(), path)) {
        log::Info("Screenshot of frame {} written to {}", frame, path);
    } else {
        log::Error("Screenshot: could not write {}", path);
        failed = true;
    }
}

} // namespace engine
