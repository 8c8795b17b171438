/*
 * Stateless arithmetic and list picks; the three-argument UpdatePer adds the current frame time
 * and hands over to the explicit form.
 */
#include "game/foundation/Library.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "game/foundation/Constans.h"

float Library::UpdatePer(float per, float dPer, float sPer)
{
    return UpdatePer(per, dPer, sPer, engine::Time::DeltaTime());
}

float Library::UpdatePer(float per, float dPer, float sPer, float deltaTime)
{
    // An infinite step times a zero frame time is NaN, which would never reach the target.
    if (!std::isfinite(sPer))
        return dPer;
    float step = sPer * Constans::frameRate * deltaTime;
    // The min and max stop a large step from passing the target: 0.9 with a step of 0.2 toward 1
    // gives 1, not 1.1.
    if (per < dPer)
        return std::min(per + step, dPer);
    if (per > dPer)
        return std::max(per - step, dPer);
    return per;
}

float Library::TimeToPerStep(int time, float fps)
{
    return 1.0f / (static_cast<float>(time) / 1000.0f * fps);
}

engine::Vec3 Library::MiddleOnCircle(engine::Vec2 a, engine::Vec2 b, float z, float dir)
{
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // A quarter turn from the direction a to b, so with a (0, 0), b (4, 0) and dir 1 the result is
    // (2, 2).
    float angle = std::atan2(dy, dx) + dir * std::numbers::pi_v<float> / 2.0f;
    return {a.x + dx / 2.0f + std::cos(angle) * length / 2.0f, a.y + dy / 2.0f + std::sin(angle) * length / 2.0f, z};
}

float Library::UpdateBezier(float a, float b, float m, float per)
{
    if (per >= 1.0f)
        return b;
    return a + 2.0f * per * (m - a) + per * per * (b - 2.0f * m + a);
}

int Library::RandFromIntListWithout(const std::vector<int>& list, int without)
{
    if (list.empty())
        return 0;
    int value = 0;
    // The cap ends the loop when every element equals `without`: the list {3} with 3 excluded
    // still returns 3.
    for (int draw = 0; draw < 100; ++draw) {
        value = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        if (value != without)
            break;
    }
    return value;
}
