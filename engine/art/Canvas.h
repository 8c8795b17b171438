#pragma once
// Draws anti-aliased shapes and scaled pictures into an RGBA32 surface; the art provider's brush.

#include <functional>

#include "engine/art/Rgba.h"
#include "engine/art/Surface.h"

namespace engine::art {

// A colour that may run from top to bottom of the shape's bounds.
struct Fill {
    Rgba top;
    Rgba bottom;

    Fill(Rgba colour) : top(colour), bottom(colour) {} // NOLINT: a plain colour is a fill
    Fill(Rgba topColour, Rgba bottomColour) : top(topColour), bottom(bottomColour) {}
};

struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

class Canvas {
public:
    Canvas(int width, int height);
    explicit Canvas(SurfacePtr surface); // must be RGBA32

    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgba Pixel(int x, int y) const;
    const SurfacePtr& Surface() const { return surface; }

    void Clear(Rgba colour);
    // How the next shapes are laid down: edges softened over `feather` pixels (1: crisp, anti-aliased),
    // and with erase set a shape cuts its coverage out of what is there instead of painting.
    void SetBrush(float feather, bool erase)
    {
        this->feather = feather < 1 ? 1 : feather;
        this->erase = erase;
    }
    // Shapes in pixel coordinates, y down. stroke > 0 draws only an outline of that width, centred on
    // the shape's edge.
    void RoundedRect(RectF rect, float radius, Fill fill, float stroke = 0);
    void Circle(float cx, float cy, float radius, Fill fill, float stroke = 0);
    void Star(float cx, float cy, float outer, float inner, int points, float cornerRadius, Fill fill,
              float stroke = 0);
    // Any shape given by its signed distance (negative inside) over the given bounds.
    void Shape(RectF bounds, const std::function<float(float, float)>& distance, Fill fill, float stroke = 0);

    // Draws a picture scaled into rect, multiplied by tint, composited over what is there. A surface of
    // any format; area-averaged when shrinking so small emoji stay crisp.
    void Picture(SDL_Surface* source, RectF rect, Rgba tint = {255, 255, 255, 255});
    // Recolours every pixel to one colour, keeping coverage (alpha).
    void Silhouette(Rgba colour);

private:
    void Blend(int x, int y, Rgba colour, float coverage);

    SurfacePtr surface;
    float feather = 1;
    bool erase = false;
};

} // namespace engine::art
