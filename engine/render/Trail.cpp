/*
 * Keeps a list of ageing positions and draws them as a strip with two vertices per point. Advance
 * ages and drops points before adding the current position; Draw appends the object's present
 * position to a copy, leaving the list untouched. Enabling empties the list, so no ribbon
 * stretches from where the object was last disabled.
 */
#include "engine/render/Trail.h"

#include <algorithm>

#include "engine/art/ArtProvider.h"
#include "engine/render/Registry.h"

namespace engine {

void Trail::OnEnable()
{
    Registry<Drawable>::Add(this);
    points.clear();
}

void Trail::OnDisable()
{
    Registry<Drawable>::Remove(this);
}

void Trail::Advance(float dt)
{
    for (Point& p : points) {
        p.age += dt;
    }
    points.erase(std::remove_if(points.begin(), points.end(), [this](const Point& p) { return p.age >= time; }),
                 points.end());
    // Stopping emission only prevents new points; the existing ones have already aged above and
    // still run out.
    if (!emitting) {
        return;
    }
    Vec2 here = GetTransform().Position().XY();
    if (points.empty() || Vec2::Distance(points.back().position, here) >= minVertexDistance) {
        points.push_back({here, 0});
    }
}

void Trail::Draw(RenderContext& context)
{
    // The object itself is the head of the ribbon.
    std::vector<Point> path = points;
    Vec2 head = GetTransform().Position().XY();
    if (path.empty() || Vec2::Distance(path.back().position, head) > 1e-4f) {
        path.push_back({head, 0});
    }
    if (path.size() < 2 || time <= 0) {
        return;
    }
    std::vector<Vec2> strip;
    std::vector<Color> colours;
    for (size_t i = 0; i < path.size(); ++i) {
        // The direction runs from the previous point to the next, so a bend follows both segments;
        // at either end the point itself stands in.
        Vec2 a = path[i > 0 ? i - 1 : 0].position;
        Vec2 b = path[i + 1 < path.size() ? i + 1 : i].position;
        Vec2 dir = (b - a).Normalized();
        Vec2 normal{-dir.y, dir.x};
        // With the default settings, age 0.1 of time 0.4 gives t = 0.25 and width 0.3 - 0.3 * 0.25
        // = 0.225.
        float t = std::clamp(path[i].age / time, 0.0f, 1.0f);
        float width = startWidth + (endWidth - startWidth) * t;
        Color c = Color::Lerp(startColor, endColor, t);
        c.a *= context.groupAlpha;
        Vec2 p = path[i].position;
        strip.push_back(context.WorldToPixels(p + normal * (width * 0.5f)));
        strip.push_back(context.WorldToPixels(p - normal * (width * 0.5f)));
        colours.push_back(c);
        colours.push_back(c);
    }
    SDL_Texture* texture = nullptr;
    if (!sprite.empty()) {
        art::ArtProvider& art = art::ArtProvider::Instance();
        texture = art.Texture(art.Get(sprite));
    }
    context.painter.Strip(strip, colours, texture);
}

} // namespace engine
