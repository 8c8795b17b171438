#pragma once
// The presentation phase of every frame. After late updates (also headless): animation players
// advance and fire their events, particles and trails advance, canvases lay out, the audio clock runs.
// In the drawing phase (only with a renderer): the main camera's background, the world drawables
// sorted far to near by world depth (more negative is nearer) and then by sorting order (ties by
// hierarchy order), the sepia tone, then every canvas in sorting order, its elements in hierarchy
// order with opacity groups and rectangular masks.

#include <memory>

#include "engine/core/EngineSystem.h"

namespace engine {

class GameObject;
class SoftRaster;
struct RenderContext;

class PresentationSystem : public EngineSystem {
public:
    int Order() const override { return 50; }
    void PostLateUpdate() override;
    void Draw(SDL_Renderer* renderer) override;
    void Shutdown() override;
    bool ClearsSoftwareTarget() const override { return true; }

    // Drawn items in the last frame (benchmarks, tests).
    int LastDrawCount() const { return drawCount; }
    // World drawables skipped in the last frame for lying outside the camera's view.
    int LastCulledCount() const { return culledCount; }
    // The rasteriser drawing for SDL's software renderer (made on the first such frame).
    SoftRaster* Raster() const { return raster.get(); }

    PresentationSystem();
    ~PresentationSystem() override;

private:
    void DrawUI(GameObject& object, RenderContext& context, float alpha);
    int drawCount = 0;
    int culledCount = 0;
    std::unique_ptr<SoftRaster> raster;
};

} // namespace engine
