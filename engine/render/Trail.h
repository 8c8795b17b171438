#pragma once
// A ribbon behind a moving object: points dropped as it moves live for `time` seconds, the width runs
// from startWidth at the object to endWidth at the tail, colour and alpha from the start to the end
// key. While the object stands still no points are added, so the ribbon shrinks into it and fades.

#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class Trail : public Drawable {
public:
    float time = 0.4f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.05f;
    bool emitting = true;
    // Across the ribbon; empty draws it solid.
    std::string sprite = "trail_soft";

    std::string TypeName() const override { return "Trail"; }
    void SetColors(Color start, Color end)
    {
        startColor = start;
        endColor = end;
    }
    void Clear() { points.clear(); }
    size_t PointCount() const { return points.size(); }

    void Advance(float dt) override;
    void Draw(RenderContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec2 position;
        float age;
    };
    std::vector<Point> points; // oldest first
};

} // namespace engine
