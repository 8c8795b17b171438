/*
 * Computes the position afresh from the resting values and game time at each update, so no error
 * builds up.
 */
#include "game/level/BackgroundBob.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void BackgroundBob::Awake()
{
    if (auto* rt = GetGameObject()->GetComponent<engine::RectTransform>()) {
        restPosition = rt->anchoredPosition;
        restAnchorMin = rt->anchorMin;
        restAnchorMax = rt->anchorMax;
    }
}

void BackgroundBob::Update()
{
    auto* rt = GetGameObject()->GetComponent<engine::RectTransform>();
    // A period of 0 would divide by zero; this exit stops the drift as well.
    if (rt == nullptr || period <= 0) {
        return;
    }
    float t = engine::Time::GameTime() + phase;
    rt->anchoredPosition = {restPosition.x, restPosition.y + amplitude * std::sin(2 * std::numbers::pi_v<float> * t / period)};
    if (drift != 0) {
        // With rest x 0.85 and drift * t = 0.5, 1.55 wraps to 0.15, which puts the anchor at
        // -0.05.
        float shift = std::fmod(restAnchorMin.x + 0.2f + drift * t, 1.4f);
        // fmod keeps the sign, so a leftward drift needs this.
        if (shift < 0) {
            shift += 1.4f;
        }
        float dx = shift - 0.2f - restAnchorMin.x;
        rt->anchorMin = {restAnchorMin.x + dx, restAnchorMin.y};
        rt->anchorMax = {restAnchorMax.x + dx, restAnchorMax.y};
    }
}
